/*
 * Checks the functions that turn numbers and dates into text and back, along with rounding, VAT
 * totals, invoice search and character limits. Many tests run a table of inputs through one
 * function and print the failing input. Two kinds of rounding appear: printed money sends halves
 * away from zero, computed money sends them to the even neighbour. Two tests change process-wide
 * locale settings and set them again at their end, as other tests expect the decimal comma.
 */
#include "core/dates.h"
#include "core/numbers.h"
#include "core/search.h"
#include "core/text.h"
#include "core/vat.h"

#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

using namespace korvana;

// 2.675 is stored a hair below its decimal value, so plain binary rounding would print 2,67; the
// expected 2,68 asks for rounding of the decimal form. A value that rounds to zero loses its minus
// sign: -0.001 gives 0,00, while -0.005 still reaches -0,01.
TEST(Numbers, MoneyMaskRoundsHalvesAwayFromZeroWithTheLocaleSeparator) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12.5, "12,50"},
        {0, "0,00"},
        {0.005, "0,01"},
        {-0.005, "-0,01"},
        {2.675, "2,68"},
        {1.5 * 1.65, "2,48"},
        {1234567.891, "1234567,89"},
        {-10.2, "-10,20"},
        {-0.001, "0,00"},
        {0.994999, "0,99"},
        {999.995, "1000,00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatMoney(c.value), QString::fromUtf8(c.text)) << c.value;
}

// Rounding comes before grouping: 999.995 first becomes 1000.00 and only then gets its separator.
TEST(Numbers, GroupedMoneyPutsTheLocaleSeparatorBetweenThousands) {
    const QString g = QLocale().groupSeparator();
    const struct {
        double value;
        QString text;
    } cases[] = {
        {0, QStringLiteral("0,00")},
        {999.995, "1" + g + "000,00"},
        {-1234567.891, "-1" + g + "234" + g + "567,89"},
        {123456, "123" + g + "456,00"},
        {-0.001, QStringLiteral("0,00")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatMoneyGrouped(c.value), c.text) << c.value;
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 is 0.30000000000000004 and prints as
// 0,3. 1e15 needs sixteen digits and switches to the exponent form, while 123456789012345 just
// fits.
TEST(Numbers, GeneralFormHasFifteenDigitsAndNoTrailingZeros) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {20, "20"},         {1, "1"},
        {2.5, "2,5"},       {0.1 + 0.2, "0,3"},
        {1234.5, "1234,5"}, {-3.25, "-3,25"},
        {1e15, "1E+15"},    {123456789012345.0, "123456789012345"},
        {0, "0"},           {-0.0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatGeneral(c.value), QString::fromUtf8(c.text)) << c.value;
}

// The sign stands in front of the eleven digits and does not use one up, so -5 takes twelve
// characters.
TEST(Numbers, InvoiceMaskHasElevenDigits) {
    EXPECT_EQ(formatInvoiceNumber(7), QStringLiteral("00000000007"));
    EXPECT_EQ(formatInvoiceNumber(42), QStringLiteral("00000000042"));
    EXPECT_EQ(formatInvoiceNumber(2147483647), QStringLiteral("02147483647"));
    EXPECT_EQ(formatInvoiceNumber(-5), QStringLiteral("-00000000005"));
}

// Blanks, tabs and line breaks are skipped even between digits, so "1 2" is 12, and reading stops
// at the first character that cannot continue the number. The decimal sign is the point, so "12,5"
// ends at 12; E and D both start an exponent. The value is then rounded with halves to even. A
// result of zero or one outside 32 bits counts as no number, so ".5" yields none.
TEST(Numbers, InvoiceNumberIsReadLikeBasicVal) {
    const struct {
        const char* text;
        std::optional<std::int32_t> number;
    } cases[] = {
        {"12", 12},
        {"12abc", 12},
        {"1 2", 12},
        {"12,5", 12},
        {"2.5", 2},
        {"3.5", 4},
        {"-5", -5},
        {" +7 ", 7},
        {"1e3", 1000},
        {"1D2", 100},
        {"12e", 12},
        {"\t1\n3", 13},
        {".5", std::nullopt},
        {"1.5", 2},
        {"2.51", 3}, // a 5 with digits behind it is more than a half
        {"abc", std::nullopt},
        {"0", std::nullopt},
        {"0.4", std::nullopt},
        {"-0.5", std::nullopt},
        {"", std::nullopt},
        {"12345678901", std::nullopt},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readInvoiceNumber(QString::fromUtf8(c.text)), c.number) << c.text;
}

TEST(Numbers, ListTextIsReadAsItsLeadingDigits) {
    EXPECT_EQ(invoiceNumberOfListText(u"42"), 42);
    EXPECT_EQ(invoiceNumberOfListText(u""), 0);
    EXPECT_EQ(invoiceNumberOfListText(u"-3"), -3);
}

TEST(Numbers, LocaleNumbersUseTheDecimalComma) {
    EXPECT_EQ(readLocaleNumber(QStringLiteral("12,5")), 12.5);
    EXPECT_EQ(readLocaleNumber(QStringLiteral(" -0,5 ")), -0.5);
    EXPECT_EQ(readLocaleNumber(QStringLiteral("3")), 3.0);
    EXPECT_EQ(readLocaleNumber(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(readLocaleNumber(QStringLiteral("abc")), std::nullopt);
    EXPECT_EQ(readLocaleNumber(QStringLiteral("1.5")), std::nullopt);
}

TEST(Numbers, LocaleNumbersTakeNoGroupSeparator) {
    const struct {
        QLocale locale;
        const char16_t* text;
        std::optional<double> value;
    } cases[] = {
        // Outside a Czech locale a comma is the group separator: "12,345" is refused, not 12345.
        {QLocale::c(), u"12,345", std::nullopt},
        {QLocale::c(), u"1,000.5", std::nullopt},
        {QLocale::c(), u"12.345", 12.345},
        {QLocale(QLocale::English, QLocale::UnitedStates), u"2,5", std::nullopt},
        {QLocale(QLocale::Czech, QLocale::CzechRepublic), u"12\u00a0345", std::nullopt},
        {QLocale(QLocale::Czech, QLocale::CzechRepublic), u"12345,5", 12345.5},
    };
    // A default-constructed QLocale copies the current default, which the loop replaces for the
    // whole process. The checks inside are EXPECT, which does not leave the test, so the old
    // default comes back even after a mismatch.
    const QLocale before;
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(readLocaleNumber(QString::fromUtf16(c.text)), c.value)
            << c.locale.name().toStdString() << " " << QString::fromUtf16(c.text).toStdString();
    }
    QLocale::setDefault(before);
}

TEST(Numbers, MoneyRoundingSendsHalvesToTheEvenNeighbour) {
    const struct {
        double value;
        double rounded;
    } cases[] = {
        {0.125, 0.12},   {0.375, 0.38}, {0.625, 0.62},  {1.5 * 1.65, 2.48},
        {-0.125, -0.12}, {0.126, 0.13}, {2.675, 2.68},  {1234.49, 1234.49},
        {0, 0},          {-0.004, 0},   {0.1251, 0.13}, {-0.1251, -0.13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundMoney(c.value), c.rounded) << c.value;
    EXPECT_EQ(roundWholeHalfEven(2.5), 2);
    EXPECT_EQ(roundWholeHalfEven(3.5), 4);
    EXPECT_EQ(roundWholeHalfEven(-2.5), -2);
    EXPECT_EQ(roundWholeHalfEven(15.9), 16);
}

// On a Czech desktop QApplication sets the C library's numbers to the decimal comma. The C
// locale is built into a temporary folder, so the test needs no locale installed on the machine.
TEST(Numbers, RoundingAndReadingIgnoreTheCLibrarysDecimalComma) {
    QTemporaryDir locales;
    ASSERT_TRUE(locales.isValid());
    const QString path = locales.filePath(QStringLiteral("cs_CZ.UTF-8"));
    QProcess::execute(QStringLiteral("localedef"),
                      {QStringLiteral("-i"), QStringLiteral("cs_CZ"), QStringLiteral("-f"),
                       QStringLiteral("UTF-8"), path});
    // LOCPATH tells glibc where to look for locale folders, so it has to be set before setlocale,
    // and the folder must bear the name of the locale asked for.
    setenv("LOCPATH", locales.path().toLocal8Bit().constData(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "cs_CZ.UTF-8"), nullptr)
        << "localedef could not build cs_CZ.UTF-8";
    char written[16];
    // Proves that the C library now writes a comma; without that the checks below would pass
    // without testing anything.
    std::snprintf(written, sizeof written, "%.1f", 2.5);
    ASSERT_STREQ(written, "2,5");

    EXPECT_EQ(roundMoney(12.345), 12.34);
    EXPECT_EQ(roundMoney(1.5 * 1.65), 2.48);
    EXPECT_EQ(roundWholeHalfEven(3.5), 4);
    EXPECT_EQ(basicVal(u"12.75"), 12.75);
    EXPECT_EQ(readInvoiceNumber(u"7.5"), 8);
    EXPECT_EQ(formatMoney(2.675), QStringLiteral("2,68"));
    EXPECT_EQ(formatGeneral(0.1 + 0.2), QStringLiteral("0,3"));
    EXPECT_EQ(formatGeneral(1e-5), QStringLiteral("1E-05"));
    const ItemTotals totals = computeItemTotals(1.5, 1.65, 20);
    EXPECT_EQ(totals.withoutVat, 2.48);
    EXPECT_EQ(totals.withVat, 2.98);
    std::setlocale(LC_ALL, "C");
}

TEST(VatTotals, AreRoundedFromTheRoundedNetTotal) {
    const struct {
        double count, price;
        int rate;
        double withoutVat, withVat;
    } cases[] = {
        {3, 0.125, 10, 0.38, 0.42},  {1, 0.125, 20, 0.12, 0.14}, {2, 10, 0, 20, 20},
        {-2, 10, 20, -20, -24},      {2, -10.5, 10, -21, -23.1}, {0, 99.99, 20, 0, 0},
        {1.5, 1.65, 20, 2.48, 2.98}, {3, 33.333, 21, 100, 121},
    };
    for (const auto& c : cases) {
        const ItemTotals totals = computeItemTotals(c.count, c.price, c.rate);
        EXPECT_EQ(totals.withoutVat, c.withoutVat) << c.count << " x " << c.price;
        EXPECT_EQ(totals.withVat, c.withVat) << c.count << " x " << c.price;
    }
}

TEST(Dates, ShortDateHasAFourDigitYearAndReadsBack) {
    const QDate date(2024, 3, 5);
    EXPECT_EQ(formatShortDate(date), QStringLiteral("05.03.2024"));
    EXPECT_EQ(readShortDate(QStringLiteral("05.03.2024")), date);
    EXPECT_EQ(readShortDate(QStringLiteral("2024-03-05")), std::nullopt);
    EXPECT_EQ(readShortDate(QStringLiteral("05.03.24")), std::nullopt); // never 1924
    EXPECT_EQ(formatGeneralDateTime(QDateTime(date, QTime(14, 30, 0))),
              QStringLiteral("05.03.2024 14:30:00"));
}

// readShortDate is the reference, so the table holds no expected dates: both must agree on good
// dates, impossible days, wrong widths and digits of other scripts. One reader serves the whole
// list, so a refused text must not affect the next one.
TEST(Dates, TheReaderOfManyDatesReadsAsReadShortDateDoes) {
    const ShortDateReader reader;
    for (const char* text :
         {"05.03.2024", " 31.12.1999 ", "29.02.2024", "29.02.2023", "31.04.2024", "5.3.2024",
          "05.3.2024", "05.03.24", "2024-03-05", "05-03-2024", "0a.03.2024", "05.03.2024x",
          "00.01.2024", "", "٠٥.٠٣.٢٠٢٤", "05.03.20x4", "05.03.２０24", "05.03.-024"}) {
        const QString t = QString::fromUtf8(text);
        EXPECT_EQ(reader.read(t), readShortDate(t)) << text;
    }
}

// Day and month take one or two digits, parted by points or slashes, with blanks allowed around
// them. A year of one or two digits counts from 2000, so 99 is 2099, not 1999; years typed as 202,
// 0999 or 20250 are refused.
TEST(Dates, ATypedDateIsReadTheWayCzechUsersWriteIt) {
    const struct {
        const char* typed;
        QDate date; // invalid: refused
    } cases[] = {
        {"7.4.2025", QDate(2025, 4, 7)},
        {"07.04.2025", QDate(2025, 4, 7)},
        {"7.4.25", QDate(2025, 4, 7)},
        {"7. 4. 2025", QDate(2025, 4, 7)},
        {" 7 .4 . 2025 ", QDate(2025, 4, 7)},
        {"7/4/2025", QDate(2025, 4, 7)},
        {"1.1.0", QDate(2000, 1, 1)},
        {"31.12.99", QDate(2099, 12, 31)},
        {"29.2.2024", QDate(2024, 2, 29)},
        {"29.2.2025", {}},
        {"31.2.2025", {}},
        {"7.13.2025", {}},
        {"0.4.2025", {}},
        {"7.4.202", {}},
        {"7.4.0999", {}},
        {"7.4.20250", {}},
        {"123.4.2025", {}},
        {"7.4", {}},
        {"7.4.2025.", {}},
        {"7,4,2025", {}},
        {"sedmého dubna", {}},
        {"7.dubna 2025", {}},
        {"", {}},
        {"\u0667.4.2025", {}}, // an Arabic-Indic seven
    };
    for (const auto& c : cases) {
        const std::optional<QDate> read = readTypedDate(QString::fromUtf8(c.typed));
        if (c.date.isValid())
            EXPECT_EQ(read, c.date) << c.typed;
        else
            EXPECT_EQ(read, std::nullopt) << c.typed;
    }
    // What the program writes reads back, so a date left as shown is saved unchanged.
    EXPECT_EQ(readTypedDate(formatShortDate(QDate(1999, 12, 31))), QDate(1999, 12, 31));
}

// Day zero is 30 December 1899. 5 March 2024 is day 45356, so 45356 × 86400 plus 52200 seconds for
// 14:30 gives 3918810600. Milliseconds stay as the fraction.
TEST(Dates, CreationMomentCountsSecondsSince1899) {
    EXPECT_EQ(creationMoment(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0))), 3918810600.0);
    EXPECT_EQ(creationMoment(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0, 250))), 3918810600.25);
}

// The number is searched as its decimal text, so "-1" finds -12 but not 12. The smallest 32-bit
// value needs care: its magnitude does not fit the type, so negating it to get at the digits would
// overflow.
TEST(Search, AnInvoiceNumberIsFoundByAnyRunOfItsDigitsSignIncluded) {
    const struct {
        std::int32_t number;
        const char* typed;
        bool found;
    } cases[] = {
        {std::numeric_limits<std::int32_t>::min(), "-2147483648", true},
        {std::numeric_limits<std::int32_t>::min(), "83648", true},
        {std::numeric_limits<std::int32_t>::max(), "2147483647", true},
        {std::numeric_limits<std::int32_t>::max(), "21474836470", false},
        {-12, "-1", true},
        {12, "-1", false},
        {0, "0", true},
        {20240001, "2400", true},
        {20240001, "0010", false},
    };
    for (const auto& c : cases) {
        const SearchableInvoice invoice{c.number, QString(), QString(), QDate()};
        EXPECT_EQ(matches(readInvoiceSearch(QString::fromUtf8(c.typed)), invoice), c.found)
            << c.number << " " << c.typed;
    }
}

TEST(Text, LimitsCountCharactersAndNeverSplitOne) {
    // The literal is split because a hex escape takes as many hex digits as follow, and b is one
    // of them.
    const QString emoji = QString::fromUtf8("a\xF0\x9F\x98\x80"
                                            "b"); // a, 😀, b
    EXPECT_EQ(emoji.size(), 4);
    EXPECT_EQ(characterCount(emoji), 3);
    EXPECT_EQ(unitsOfFirstCharacters(emoji, 1), 1);
    // The emoji takes two UTF-16 units, so the first two characters span three units; a limit past
    // the end gives the full length of four.
    EXPECT_EQ(unitsOfFirstCharacters(emoji, 2), 3);
    EXPECT_EQ(unitsOfFirstCharacters(emoji, 9), 4);
    EXPECT_EQ(characterCount(u"Čáp"), 3);
}
