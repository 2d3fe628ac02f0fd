#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// Czech firm and bank numbers: the checks the firm editor makes and the IBAN the tax document and
// the payment code carry. Every function takes the text as typed; blanks around it are ignored.
namespace korvana {

// The Czech mod-11 check of one part of an account number (prefix or number): with the digits
// left-padded to ten, the sum of digit × 6, 3, 7, 9, 10, 5, 8, 4, 2, 1 is divisible by 11. At
// most ten digits, nothing else.
bool passesMod11(QStringView digits);

// An account written as "prefix-number" or "number": prefix up to 6 digits, number 2 to 10 digits
// and not all zeros, each passing the mod-11 check.
bool isValidAccount(QStringView account);

// A bank code: exactly four digits.
bool isValidBankCode(QStringView code);

// An IČO: eight digits whose last is (11 − Σ digit[i] × (8 − i) over the first seven, mod 11)
// mod 10.
bool isValidIco(QStringView ico);

// A Czech DIČ: "CZ" followed by 8 to 10 digits.
bool isValidDic(QStringView dic);

// The IBAN of a Czech account: "CZ", two check digits (ISO 13616, mod 97), the bank code, the
// prefix to 6 and the number to 10 digits, without blanks ("CZ6508000000192000145399"). Nothing
// when the account or the bank code is not valid.
std::optional<QString> czechIban(QStringView account, QStringView bankCode);

// An IBAN in groups of four, as it is printed ("CZ65 0800 0000 1920 0014 5399").
QString groupedIban(const QString& iban);

// What looks wrong with a firm's numbers, one Czech sentence for each field, in the order of the
// arguments, for the firm editor's question before it saves; an empty field is not checked.
// Empty when all is well.
struct NumberDoubt {
    enum class Field { Ico, Dic, Account, BankCode };
    Field field;
    QString text;
    friend bool operator==(const NumberDoubt&, const NumberDoubt&) = default;
};
std::vector<NumberDoubt> firmNumberDoubts(const QString& ico, const QString& dic,
                                          const QString& account, const QString& bankCode);

} // namespace korvana
