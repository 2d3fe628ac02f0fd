/*
 * Checks Czech firm and bank numbers and builds IBANs from them. An account is first split by its
 * form and then tested by its digits; the two steps are separate so that the firm editor's
 * messages can tell a badly written number from one that fails its checksum. The yes-or-no check
 * and the IBAN use both steps together. Nothing here keeps state, and bad input comes back as
 * false, an empty optional or a doubt.
 */
#include "core/banking.h"

#include <algorithm>
#include <array>

namespace korvana {
namespace {

// Accepts ASCII digits only, because the sums subtract '0' from the character code. Empty text
// passes, so callers that need a digit must check the length too.
bool allDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool digitsOfLength(QStringView text, qsizetype shortest, qsizetype longest) {
    return text.size() >= shortest && text.size() <= longest && allDigits(text);
}

// Both parts are views into the caller's text and must not outlive it.
struct Account {
    QStringView prefix; // empty when there is none
    QStringView number;
};

// "prefix-number" or "number" of the right lengths; nothing when the text has another form.
std::optional<Account> accountForm(QStringView account) {
    account = account.trimmed();
    const qsizetype dash = account.indexOf(u'-');
    Account parts{{}, account};
    if (dash >= 0)
        parts = {account.left(dash), account.mid(dash + 1)};
    // A dash demands a prefix, so "-123" is refused. With two dashes the second lands in the
    // number, which then fails the digit test.
    if (dash >= 0 && !digitsOfLength(parts.prefix, 1, 6))
        return std::nullopt;
    if (!digitsOfLength(parts.number, 2, 10))
        return std::nullopt;
    return parts;
}

bool passesChecks(const Account& parts) {
    // An account of zeros only passes the sum but names no account.
    const bool zeros =
        std::all_of(parts.number.begin(), parts.number.end(), [](QChar c) { return c == u'0'; });
    // A missing prefix passes, since it is padded to ten zeros and sums to 0.
    return !zeros && passesMod11(parts.prefix) && passesMod11(parts.number);
}

std::optional<Account> splitAccount(QStringView account) {
    std::optional<Account> parts = accountForm(account);
    if (!parts || !passesChecks(*parts))
        return std::nullopt;
    return parts;
}

// Expects no more digits than the width; longer text is not cut.
QString padded(QStringView digits, qsizetype width) {
    return QString(width - digits.size(), u'0') + digits.toString();
}

// The remainder of a decimal number of any length by 97, digit by digit.
int mod97(const QString& digits) {
    // Reducing at every digit keeps the value below 970, so a number far too long for an integer
    // type cannot overflow.
    int rest = 0;
    for (QChar c : digits)
        rest = (rest * 10 + (c.unicode() - u'0')) % 97;
    return rest;
}

} // namespace

bool passesMod11(QStringView digits) {
    digits = digits.trimmed();
    if (digits.size() > 10 || !allDigits(digits))
        return false;
    // For 19, padded to 0000000019, the sum is 1 × 2 + 9 × 1 = 11, which passes.
    constexpr std::array<int, 10> kWeights{6, 3, 7, 9, 10, 5, 8, 4, 2, 1};
    const QString ten = padded(digits, 10);
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += (ten[i].unicode() - u'0') * kWeights[static_cast<std::size_t>(i)];
    return sum % 11 == 0;
}

bool isValidAccount(QStringView account) {
    return splitAccount(account).has_value();
}

bool isValidBankCode(QStringView code) {
    return digitsOfLength(code.trimmed(), 4, 4);
}

bool isValidIco(QStringView ico) {
    ico = ico.trimmed();
    if (!digitsOfLength(ico, 8, 8))
        return false;
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += (ico[i].unicode() - u'0') * (8 - i);
    // For 12345679 the sum is 112, the remainder 2 and the check digit 9. The outer modulo handles
    // the two-digit results: remainder 0 gives 11 and so 1, remainder 1 gives 10 and so 0.
    return ico[7].unicode() - u'0' == (11 - sum % 11) % 10;
}

bool isValidDic(QStringView dic) {
    dic = dic.trimmed();
    // The letters must be capitals with no blank after them; the digits get no checksum.
    return dic.startsWith(u"CZ") && digitsOfLength(dic.mid(2), 8, 10);
}

std::optional<QString> czechIban(QStringView account, QStringView bankCode) {
    const std::optional<Account> parts = splitAccount(account);
    if (!parts || !isValidBankCode(bankCode))
        return std::nullopt;
    const QString bban =
        bankCode.trimmed().toString() + padded(parts->prefix, 6) + padded(parts->number, 10);
    // The country code moved behind the number, its letters as numbers (C = 12, Z = 35), and
    // the check digits as zeros.
    const int check = 98 - mod97(bban + QStringLiteral("123500"));
    // The remainder is 0 to 96, so the check is 2 to 98 and a single digit needs its leading zero.
    // A remainder of 33 gives "65".
    return QStringLiteral("CZ") + QStringLiteral("%1").arg(check, 2, 10, QLatin1Char('0')) + bban;
}

std::vector<NumberDoubt> firmNumberDoubts(const QString& ico, const QString& dic,
                                          const QString& account, const QString& bankCode) {
    using Field = NumberDoubt::Field;
    std::vector<NumberDoubt> doubts;
    const QString i = ico.trimmed(), d = dic.trimmed(), a = account.trimmed(),
                  b = bankCode.trimmed();
    if (!i.isEmpty() && !digitsOfLength(i, 8, 8))
        doubts.push_back({Field::Ico, QStringLiteral("IČO %1 nemá osm číslic.").arg(i)});
    else if (!i.isEmpty() && !isValidIco(i))
        doubts.push_back(
            {Field::Ico, QStringLiteral("IČO %1 nemá správnou kontrolní číslici.").arg(i)});
    if (!d.isEmpty() && !isValidDic(d))
        doubts.push_back(
            {Field::Dic, QStringLiteral("DIČ %1 není ve tvaru CZ a 8 až 10 číslic.").arg(d)});
    // An empty account also yields no parts, so both branches test for empty text first; the
    // second one can then read the parts without another check.
    if (const std::optional<Account> parts = accountForm(a); !a.isEmpty() && !parts)
        doubts.push_back(
            {Field::Account,
             QStringLiteral("Číslo účtu %1 není ve tvaru předčíslí-číslo ani číslo.").arg(a)});
    else if (!a.isEmpty() && !passesChecks(*parts))
        doubts.push_back(
            {Field::Account, QStringLiteral("Číslo účtu %1 neprošlo kontrolou modulo 11.").arg(a)});
    if (!b.isEmpty() && !isValidBankCode(b))
        doubts.push_back(
            {Field::BankCode, QStringLiteral("Kód banky %1 nemá čtyři číslice.").arg(b)});
    return doubts;
}

QString groupedIban(const QString& iban) {
    QString grouped;
    for (qsizetype i = 0; i < iban.size(); i += 4) {
        if (i > 0)
            grouped += u' ';
        // The last group may be shorter, as mid stops at the end of the text.
        grouped += iban.mid(i, 4);
    }
    return grouped;
}

} // namespace korvana
