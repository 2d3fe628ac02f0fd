// What the editors take in and what the stores keep: NUL characters, lone surrogates and pairs.
#include "input_fixture.h"

#include "core/text.h"
#include "store/database.h"
#include "store/firms.h"
#include "store/invoices.h"
#include "store/items.h"

#include <QUtf8StringView>

using namespace korvana;
using korvana::test::DataRootTest;

namespace {

const QChar kNul(0);
// The two halves of one character: 0xD83D gives 0x3D * 0x400 = 0xF400 and 0xDE00 gives 0x200,
// which with 0x10000 make 0x1F600. Either half alone is not valid UTF-16.
const QChar kHigh(0xD83D);
const QChar kLow(0xDE00);
const QString kPair = QString(kHigh) + kLow; // U+1F600

} // namespace

// A limit of -1 means no limit. NULs are dropped and lone halves replaced before the characters
// are counted: "a", two NULs and "bc" with a limit of 2 give "ab", not "a". A pair is one
// character though it takes two QChars, so five pairs cut to 3 leave six QChars.
TEST(CleanInput, DropsNulsReplacesLoneSurrogatesAndCutsOnlyBetweenCharacters) {
    const struct {
        const char* what;
        QString text;
        qsizetype limit;
        QString expected;
    } cases[] = {
        {"plain text stays", QStringLiteral("Nádražní 5"), -1, QStringLiteral("Nádražní 5")},
        {"NULs go", kNul + QStringLiteral("a") + kNul + kNul + QStringLiteral("b") + kNul, -1,
         QStringLiteral("ab")},
        {"a pair stays", QStringLiteral("a") + kPair + QStringLiteral("b"), -1,
         QStringLiteral("a") + kPair + "b"},
        {"lone high", QStringLiteral("a") + kHigh + QStringLiteral("b"), -1,
         QStringLiteral("a\uFFFDb")},
        {"lone high at the end", QStringLiteral("a") + kHigh, -1, QStringLiteral("a\uFFFD")},
        {"lone low first", kLow + QStringLiteral("a"), -1, QStringLiteral("\uFFFDa")},
        {"low before high is two lone halves", QString(kLow) + kHigh, -1,
         QStringLiteral("\uFFFD\uFFFD")},
        {"the limit counts a pair once", kPair.repeated(5), 3, kPair.repeated(3)},
        {"the limit counts after NULs go", QStringLiteral("a") + kNul + kNul + QStringLiteral("bc"),
         2, QStringLiteral("ab")},
        {"a replaced half counts once", QString(kHigh) + QStringLiteral("abc"), 2,
         QStringLiteral("\uFFFDa")},
        {"right-to-left marks are text", QStringLiteral("\u200F\u202Eabc"), -1,
         QStringLiteral("\u200F\u202Eabc")},
    };
    for (const auto& c : cases) {
        const QString cleaned = cleanInput(c.text, c.limit);
        EXPECT_EQ(cleaned, c.expected) << c.what;
        // A cut in the middle of a pair would leave half of it at the end, and this is where it
        // would show.
        EXPECT_TRUE(cleaned.isValidUtf16()) << c.what;
        // Cleaning is final: its result counts as clean and needs no second pass.
        EXPECT_TRUE(isCleanInput(cleaned)) << c.what;
        // A text is clean exactly when cleaning without a limit leaves it as it is. Length plays
        // no part, so the five pairs are clean although their case cuts them to three.
        EXPECT_EQ(isCleanInput(c.text), c.text == cleanInput(c.text)) << c.what;
    }
    // The stores keep NULs; only the broken halves are replaced.
    EXPECT_EQ(withLoneSurrogatesReplaced(QStringLiteral("a") + kNul + kLow + kPair),
              QStringLiteral("a") + kNul + QStringLiteral("\uFFFD") + kPair);
}

class StoredTextTest : public DataRootTest {};

// Every text reads back exactly as bound, NULs and megabyte texts included, and what SQLite holds
// is valid UTF-8; a lone surrogate comes back as U+FFFD.
TEST_F(StoredTextTest, TextsReadBackAsBoundAndAreValidUtf8InTheFile) {
    openSession();
    // One line takes 13 bytes in UTF-8, so the whole is 1,560,000 bytes, with characters of one,
    // two and four bytes mixed throughout.
    const QString megabyte = QStringLiteral("řádek 😀\n").repeated(120'000);
    // The two texts differ just where a lone half was bound; NULs, marks and pairs must come back
    // unchanged.
    const struct {
        const char* what;
        QString bound;
        QString readBack;
    } cases[] = {
        {"NULs inside and at the end", QStringLiteral("a") + kNul + QStringLiteral("b") + kNul,
         QStringLiteral("a") + kNul + QStringLiteral("b") + kNul},
        {"right-to-left marks and emoji", QStringLiteral("\u200Fשלום\u202E😀"),
         QStringLiteral("\u200Fשלום\u202E😀")},
        {"a lone high surrogate", QStringLiteral("x") + kHigh + QStringLiteral("y"),
         QStringLiteral("x\uFFFDy")},
        {"a lone low surrogate at the end", QStringLiteral("x") + kLow, QStringLiteral("x\uFFFD")},
        {"a megabyte", megabyte, megabyte},
    };
    // Numbers the cases from 1 and serves as the firm's name, the invoice's key and the item's
    // link to its invoice. In the end it is also the number of rows expected in each table.
    int serial = 0;
    for (const auto& c : cases) {
        const QString key = QStringLiteral("firma %1").arg(++serial);
        FirmRow firm;
        firm.Firma = key;
        firm.Poznamka = c.bound;
        FirmStore(db()).insert(firm);
        // The next line looks inside the optional, so the test has to stop here if the firm was
        // not found.
        ASSERT_TRUE(FirmStore(db()).find(key).has_value()) << c.what;
        EXPECT_EQ(FirmStore(db()).find(key)->Poznamka, c.readBack) << c.what;

        InvoiceRow invoice;
        invoice.IDFaktury = serial;
        invoice.UliceO = c.bound;
        InvoiceStore(db()).insert(invoice);
        EXPECT_EQ(InvoiceStore(db()).find(serial)->UliceO, c.readBack) << c.what;

        ItemRow item;
        item.IDFaktury = serial;
        item.NazevPolozky = c.bound;
        item.MJ = c.bound;
        const std::int64_t id = ItemStore(db()).insert(item);
        EXPECT_EQ(ItemStore(db()).find(id)->NazevPolozky, c.readBack) << c.what;
        // Each invoice gets a single item, so the first one is the row just inserted, now read by
        // a second query.
        EXPECT_EQ(ItemStore(db()).ofInvoice(serial).at(0).MJ, c.readBack) << c.what;
    }
    // Looks at the stored bytes themselves. Reading through QString would not do, because the
    // conversion replaces invalid bytes and so hides them.
    for (const auto& [table, column] :
         {std::pair{"Firmy", "Poznamka"}, std::pair{"Faktury", "UliceO"},
          std::pair{"Polozky", "NazevPolozky"}, std::pair{"Polozky", "MJ"}}) {
        // Names of tables and columns cannot be bound as parameters, so they are put into the
        // statement text.
        SQLite::Statement q(db().sql(),
                            std::string("SELECT CAST(") + column + " AS BLOB) FROM " + table);
        int rows = 0;
        while (q.executeStep()) {
            ++rows;
            const SQLite::Column bytes = q.getColumn(0);
            // The length is passed along with the pointer, so a NUL inside the text does not end
            // the check early.
            EXPECT_TRUE(QUtf8StringView(static_cast<const char*>(bytes.getBlob()), bytes.getBytes())
                            .isValidUtf8())
                << table << "." << column;
        }
        // Without this a table with no rows would pass the loop unchecked.
        EXPECT_EQ(rows, serial) << table;
    }
}
