/*
 * Checks the way from a firm's numbers and an invoice total to a payment. Account and bank code
 * become an IBAN, the total becomes an amount to pay according to the payment method, and the
 * payment text is built from an IBAN, an amount and an invoice number. The validators are tested
 * alone and again beside czechIban, which must agree with them. In the tables a null pointer
 * stands for no result.
 */
#include "core/banking.h"
#include "core/numbers.h"
#include "core/payment.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace korvana;

namespace {

// An empty optional becomes "(none)", so it can be compared with a table's nullptr and a failure
// shows readable text.
std::string text(const std::optional<QString>& value) {
    return value ? value->toStdString() : "(none)";
}

} // namespace

// After the country and two check digits come the bank code, the prefix padded to six digits and
// the number padded to ten: 19-2000145399 at 0800 ends in 0800 000019 2000145399. Leading zeros
// typed in the prefix therefore change nothing.
TEST(Iban, FromAccountAndBankCode) {
    const struct {
        const char* account;
        const char* bank;
        const char* iban; // nullptr: none
    } cases[] = {
        {"19-2000145399", "0800", "CZ6508000000192000145399"},
        {"123457", "0100", "CZ7001000000000000123457"},
        {"35-1000000005", "2010", "CZ5320100000351000000005"},
        {"  19-2000145399 ", " 0800", "CZ6508000000192000145399"},
        {"000019-2000145399", "0800", "CZ6508000000192000145399"},
        {"19-2000145398", "0800", nullptr}, // the number fails mod 11
        {"18-2000145399", "0800", nullptr}, // the prefix fails mod 11
        {"19-", "0800", nullptr},           // a prefix without a number
        {"-2000145399", "0800", nullptr},
        {"1234567-2000145399", "0800", nullptr}, // a prefix of seven digits
        {"12345678901", "0800", nullptr},        // a number of eleven digits
        {"0", "0800", nullptr},                  // a number of one digit
        {"0000000000", "0800", nullptr},         // passes the sum, names no account
        {"19 2000145399", "0800", nullptr},
        {"19-2000145399", "800", nullptr},
        {"19-2000145399", "08000", nullptr},
        {"19-2000145399", "08a0", nullptr},
        {"", "0800", nullptr},
        {"19-2000145399", "", nullptr},
        {"", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.account) + " / " + c.bank);
        const std::optional<QString> iban =
            czechIban(QString::fromUtf8(c.account), QString::fromUtf8(c.bank));
        EXPECT_EQ(text(iban), c.iban ? c.iban : "(none)");
        // Ties the validators to czechIban: a pair gets an IBAN exactly when both its parts are
        // accepted.
        EXPECT_EQ(isValidAccount(QString::fromUtf8(c.account)) &&
                      isValidBankCode(QString::fromUtf8(c.bank)),
                  c.iban != nullptr);
    }
    EXPECT_EQ(groupedIban(QStringLiteral("CZ6508000000192000145399")),
              QStringLiteral("CZ65 0800 0000 1920 0014 5399"));
}

// The weights from the left are 6, 3, 7, 9, 10, 5, 8, 4, 2, 1, and the sum must divide by 11.
// 2000145399 gives 12 + 10 + 20 + 40 + 12 + 18 + 9 = 121. Shorter input counts as padded with
// zeros on the left, so 19 gives 1×2 + 9×1 = 11.
TEST(Iban, Mod11WeighsTheTenDigitFormFromTheLeft) {
    EXPECT_TRUE(passesMod11(u"2000145399"));
    EXPECT_TRUE(passesMod11(u"19"));
    EXPECT_TRUE(passesMod11(u"0000000019"));
    // An empty text sums to zero and passes, so a missing number has to be refused elsewhere, as
    // isValidAccount does.
    EXPECT_TRUE(passesMod11(u""));
    EXPECT_FALSE(passesMod11(u"2000145398"));
    // Weighed from the right instead, 19 would fail: 9×6 + 1×3 = 57.
    EXPECT_FALSE(passesMod11(u"91"));
    EXPECT_FALSE(passesMod11(u"12345678901"));
    EXPECT_FALSE(passesMod11(u"2O00145399"));
}

// The first seven digits of an IČO are weighed 8 down to 2. For 25596641 the sum is 176, which
// leaves 0 modulo 11; 11 − 0 = 11 ends in 1, the check digit, so the same number ending in 2
// fails.
TEST(FirmNumbers, IcoDicAndBankCode) {
    const struct {
        const char* value;
        bool ico, dic, bankCode;
    } cases[] = {
        {"25596641", true, false, false},
        {"00006947", true, false, false},
        {"69663963", true, false, false},
        {"25596642", false, false, false},
        {"2559664", false, false, false},
        {"255966410", false, false, false},
        {"CZ25596641", false, true, false},
        {"CZ699001182", false, true, false},
        {"CZ6990011820", false, true, false},
        {"CZ1234567", false, false, false},
        {"CZ12345678901", false, false, false},
        {"cz25596641", false, false, false},
        {"SK2020000000", false, false, false},
        {"0800", false, false, true},
        {" 0300 ", false, false, true},
        {"080", false, false, false},
        {"", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const QString value = QString::fromUtf8(c.value);
        EXPECT_EQ(isValidIco(value), c.ico);
        EXPECT_EQ(isValidDic(value), c.dic);
        EXPECT_EQ(isValidBankCode(value), c.bankCode);
    }
}

// Cash and cash on delivery round halves away from zero, so -10.50 becomes -11, unlike with
// roundWholeHalfEven. The total is first brought to two decimals, and the rounding is the amount
// less that figure: 2.125 in cash counts as 2.13, pays 2 and rounds by -0.13. The method must
// match as a whole, apart from case and outer blanks, so "Hotově a převodem" is not rounded.
TEST(AmountToPay, CashIsRoundedToWholeKorunyAnyOtherWayNot) {
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    const struct {
        const char* method;
        double total, amount, rounding;
    } cases[] = {
        {"Hotově", 1234.49, 1234.00, -0.49},
        {"Hotově", 1234.50, 1235.00, 0.50},
        {"Hotově", 1234.99, 1235.00, 0.01},
        {"Hotově", 100.00, 100.00, 0.00},
        {"Hotově", -10.20, -10.00, 0.20},
        {"Hotově", -10.50, -11.00, -0.50},
        {"Hotově", 0.49, 0.00, -0.49},
        {"Dobírkou", 1234.50, 1235.00, 0.50},
        {"hotově", 1234.49, 1234.00, -0.49},
        {" DOBÍRKOU ", 0.50, 1.00, 0.50},
        // A sum a hair below its two decimals pays what it prints as.
        {"Hotově", 1234.4999999999998, 1235.00, 0.50},
        {"Převodem", 1234.49, 1234.49, 0.00},
        {"Převodem", -10.20, -10.20, 0.00},
        {"Převodem", 1234.4999999999998, 1234.50, 0.00},
        // A half of a haléř (a sum from a file another program wrote) pays the total as printed.
        {"Převodem", 2.125, 2.13, 0.00},
        {"Hotově", 2.125, 2.00, -0.13},
        {"Kartou", 1234.50, 1234.50, 0.00},
        {"", 1234.99, 1234.99, 0.00},
        {"Hotově a převodem", 1234.50, 1234.50, 0.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.total));
        const Payment pay = amountToPay(c.total, QString::fromUtf8(c.method));
        // Compared as printed, since a difference such as 1234 − 1234.49 is not exactly -0.49 in
        // binary.
        EXPECT_EQ(formatMoney(pay.amount), formatMoney(c.amount));
        EXPECT_EQ(formatMoney(pay.rounding), formatMoney(c.rounding));
    }
}

// Case and leading blanks do not matter, but the word must come first and keep its háček:
// "Bankovní převod" and "Prevodem" are no transfers.
TEST(AmountToPay, TransferIsAnyMethodBeginningWithPrevod) {
    for (const char* method : {"Převodem", "převod na účet", "PŘEVODEM", " Převod"})
        EXPECT_TRUE(isTransferPayment(QString::fromUtf8(method))) << method;
    for (const char* method : {"Hotově", "Dobírkou", "", "Bankovní převod", "Prevodem"})
        EXPECT_FALSE(isTransferPayment(QString::fromUtf8(method))) << method;
}

// The amount is written with a decimal point and two digits. One that would print as 0.00, is
// negative or needs more than ten digits before the point gives no code: 0.004 is refused,
// 9999999999.99 passes. A negative invoice number loses its X-VS field but stays in the message.
TEST(PaymentDescriptor, HoldsAccountAmountSymbolAndMessage) {
    const QString iban = QStringLiteral("CZ6508000000192000145399");
    const struct {
        double amount;
        std::int32_t invoice;
        const char* text; // nullptr: no code
    } cases[] = {
        {1234.5, 7,
         "SPD*1.0*ACC:CZ6508000000192000145399*AM:1234.50*CC:CZK*X-VS:7*"
         "MSG:FAKTURA 7*"},
        {0.01, 2147483647,
         "SPD*1.0*ACC:CZ6508000000192000145399*AM:0.01*CC:CZK*"
         "X-VS:2147483647*MSG:FAKTURA 2147483647*"},
        {9999999999.99, 1,
         "SPD*1.0*ACC:CZ6508000000192000145399*AM:9999999999.99*CC:CZK*"
         "X-VS:1*MSG:FAKTURA 1*"},
        // No variable symbol can be a negative number.
        {10, -5, "SPD*1.0*ACC:CZ6508000000192000145399*AM:10.00*CC:CZK*MSG:FAKTURA -5*"},
        {0, 7, nullptr},
        {0.004, 7, nullptr},
        {-10, 7, nullptr},
        {10000000000.00, 7, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(text(paymentDescriptor(iban, c.amount, c.invoice)), c.text ? c.text : "(none)");
    }
}

// The doubts come in the order of the arguments and quote the trimmed text, so " 1 " is reported
// as 1. A wrong form and a failed checksum have separate messages: account 0 is reported for its
// form, as its zero sum would pass modulo 11.
TEST(FirmNumbers, DoubtsNameEachFieldThatLooksWrongAndSkipEmptyOnes) {
    using Field = NumberDoubt::Field;
    const struct {
        const char *ico, *dic, *account, *bank;
        std::vector<NumberDoubt> doubts;
    } cases[] = {
        {"", "", "", "", {}},
        {"25596641", "CZ25596641", "19-2000145399", "0800", {}},
        {"25596642", "", "", "", {{Field::Ico, "IČO 25596642 nemá správnou kontrolní číslici."}}},
        {"2559664", "", "", "", {{Field::Ico, "IČO 2559664 nemá osm číslic."}}},
        {"", "25596641", "", "", {{Field::Dic, "DIČ 25596641 není ve tvaru CZ a 8 až 10 číslic."}}},
        {"",
         "",
         "19-2000145398",
         "",
         {{Field::Account, "Číslo účtu 19-2000145398 neprošlo kontrolou modulo 11."}}},
        {"",
         "",
         "19/2000145399",
         "",
         {{Field::Account, "Číslo účtu 19/2000145399 není ve tvaru předčíslí-číslo ani číslo."}}},
        {"", "", "", "80", {{Field::BankCode, "Kód banky 80 nemá čtyři číslice."}}},
        {" 1 ",
         "CZ1",
         "0",
         "08000",
         {{Field::Ico, "IČO 1 nemá osm číslic."},
          {Field::Dic, "DIČ CZ1 není ve tvaru CZ a 8 až 10 číslic."},
          {Field::Account, "Číslo účtu 0 není ve tvaru předčíslí-číslo ani číslo."},
          {Field::BankCode, "Kód banky 08000 nemá čtyři číslice."}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ico) + "|" + c.dic + "|" + c.account + "|" + c.bank);
        const std::vector<NumberDoubt> doubts =
            firmNumberDoubts(QString::fromUtf8(c.ico), QString::fromUtf8(c.dic),
                             QString::fromUtf8(c.account), QString::fromUtf8(c.bank));
        // ASSERT ends the test when the counts differ, because the loop uses one index for both
        // lists.
        ASSERT_EQ(doubts.size(), c.doubts.size());
        for (std::size_t i = 0; i < doubts.size(); ++i) {
            EXPECT_EQ(doubts[i].field, c.doubts[i].field);
            EXPECT_EQ(doubts[i].text.toStdString(), c.doubts[i].text.toStdString());
        }
    }
}
