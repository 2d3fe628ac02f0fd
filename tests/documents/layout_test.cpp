/*
 * Strains the tax document and the firm listing with long fields, large amounts and many rows,
 * then expects layoutProblems to have nothing to report. For an invoice, the header is stored
 * first, then its items under the same number, and taxDocument builds the pages from that number.
 * One test turns the checker on pages with a deliberate fault, so that an empty report elsewhere
 * means something. The last test goes further and looks for the printed values in a PDF that was
 * written and read back.
 */
#include "document_fixture.h"

#include "core/numbers.h"
#include "core/payment.h"
#include "print/firm_listing.h"
#include "print/output.h"
#include "support/layout_check.h"
#include "support/pdf_text.h"

#include <QDir>

namespace korvana::test {
namespace {

// `n` characters of wide Czech words, a blank between them: a field at its limit.
QString longText(int n, const QString& word = QStringLiteral("ŠVÝCARSKÁ")) {
    // Words are added until the text reaches n, then left cuts it, often inside a word. For n = 40
    // and the 8-letter "Mánesova" that is four words, their blanks and "Máne". When the cut falls
    // right after a blank, trimmed drops it and the result is n - 1 long. The word must not be
    // empty, or the loop never ends.
    QString out;
    while (out.size() < n)
        out += (out.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    return out.left(n).trimmed();
}

struct Item {
    const char* name;
    double count;
    const char* unit;
    double price;
    int rate;
};

struct Fixture {
    const char* name;
    // A plain function pointer: the row is built when the test runs, not while the global table is
    // being initialised. Only a lambda without captures converts to it.
    InvoiceRow (*header)();
    std::vector<Item> items;
    int copies = 1; // the items, this many times over: a table that runs onto further pages
};

InvoiceRow realistic() {
    // RealisticInvoiceNumbersReadBackWholeFromThePdf repeats this number as a literal, once padded
    // to 11 digits, and also looks for the account and DICO set below. Change them together.
    InvoiceRow r = DocumentTest::invoice(2024000117);
    r.FirmaD = QStringLiteral("Stavební a obchodní společnost Beskydy, s.r.o.");
    r.UliceD = QStringLiteral("Frýdlantská 1234/56");
    r.OkresD = QStringLiteral("Frýdek Místek");
    r.BankaD = QStringLiteral("Československá obchodní banka a.s.");
    r.CisloUctuD = QStringLiteral("123456-1234567890");
    r.FirmaO = QStringLiteral("Moravskoslezské strojírny a slévárny, a.s."); // 42 characters
    r.UliceO = QStringLiteral("Třída Svobody 1234/56a");
    r.OkresO = QStringLiteral("Frýdek Místek");
    r.DICO = QStringLiteral("CZ12345678901234567"); // 19 characters
    r.ZpusobPlatby = QStringLiteral("Převodem na bankovní účet");
    r.DatumSplatnosti = QStringLiteral("15.03.2024");
    return r;
}

// A transfer to an account with an IBAN: the tax document carries the payment code.
InvoiceRow withPaymentCode() {
    InvoiceRow r = DocumentTest::invoice(43);
    r.DatumSplatnosti = QStringLiteral("15.03.2024");
    return r;
}

InvoiceRow longest() {
    // Every field at the most the firm editor takes (the invoice copies its firms), the names at
    // 49 characters, dates and the payment method as long as the invoice editor makes them.
    InvoiceRow r = DocumentTest::invoice(99999999);
    r.FirmaD = longText(49);
    r.UliceD = longText(40, QStringLiteral("Mánesova"));
    r.PSCD = QStringLiteral("9999999999");
    r.OkresD = longText(30, QStringLiteral("Frýdek-Místek"));
    r.Tel1D = QStringLiteral("+420 999 999 99");
    r.FaxD = QStringLiteral("+420 999 999 99");
    r.ICOD = QStringLiteral("999999999999999");
    r.DICD = QStringLiteral("CZ9999999999999");
    // The blanks are taken out so that the address is one word with no place to wrap: 12
    // characters, then 26 of the 30 from longText, then ".cz", 41 in all.
    r.WebD = QStringLiteral("https://www.") + longText(30, QStringLiteral("wwwwww")).remove(u' ') +
             QStringLiteral(".cz");
    r.BankaD = longText(40, QStringLiteral("Československá"));
    r.CisloUctuD = QStringLiteral("999999999999999");
    r.KodBankyD = QStringLiteral("9999999999");
    r.FirmaO = longText(49, QStringLiteral("MORAVSKOSLEZSKÉ"));
    r.UliceO = longText(40, QStringLiteral("Mánesova"));
    r.PSCO = QStringLiteral("9999999999");
    r.OkresO = longText(30, QStringLiteral("Frýdek-Místek"));
    r.ICOO = QStringLiteral("999999999999999");
    r.DICO = QStringLiteral("CZ99999999999999999");
    r.ZpusobPlatby = QStringLiteral("Převodem na bankovní účet");
    r.DatumVystaveni = QStringLiteral("31.12.2024");
    r.DatumUZP = QStringLiteral("31.12.2024");
    r.DatumSplatnosti = QStringLiteral("31.12.2024");
    return r;
}

// An entry without a last number keeps copies at 1. In the longest entry the first row multiplies
// 99999.99 by 99999999.99, close to ten million million, while the zero rate and the negative
// count and price bring in the short and signed values beside it.
const Fixture kFixtures[] = {
    {"ordinary",
     [] { return DocumentTest::invoice(42); },
     {{"Šroubky", 2.5, "kg", 100, 12}, {"Matice", 3, "ks", 333.33, 21}}},
    {"realistic long data",
     realistic,
     {{"Cement portlandský CEM I 42,5 R", 1234.25, "balení", 12345678.9, 21},
      {"Sada nářadí", 2, "souprava", 45678901.23, 21},
      {"Doprava", 1, "km", 1250, 12}}},
    {"realistic long data over pages", realistic, {{"Obklad", 1234.25, "balení", 999.9, 21}}, 60},
    {"payment code over pages", withPaymentCode, {{"Obklad", 12, "m2", 999.9, 21}}, 40},
    {"every field at its longest",
     longest,
     {{"Jeřáb", 99999.99, "souprava", 99999999.99, 21},
      {"Dobropis za vrácené zboží", -1, "ks", -0.49, 21},
      {"Ostatní položky ve velkém množství s velmi dlouhým názvem bez konce řádku", 1, "ks", 7,
       0}}},
};

// Names the fixture in the test's output.
[[maybe_unused]] void PrintTo(const Fixture& fixture, std::ostream* out) {
    *out << fixture.name;
}

// DocumentTest is already a test fixture, so only the parameter interface is added. TestWithParam
// would bring in a second ::testing::Test base.
class LayoutTest : public DocumentTest, public ::testing::WithParamInterface<Fixture> {};

TEST_P(LayoutTest, TaxDocumentHoldsItsLayoutOnEveryPage) {
    const Fixture& fixture = GetParam();
    const InvoiceRow header = fixture.header();
    addInvoice(header);
    // The whole item list is repeated in order, so 60 copies of a one-item list make 60 rows.
    for (int copy = 0; copy < fixture.copies; ++copy)
        for (const Item& i : fixture.items)
            addItem(header.IDFaktury, QString::fromUtf8(i.name), i.count, QString::fromUtf8(i.unit),
                    i.price, i.rate);
    const auto doc = taxDocument(header.IDFaktury);
    ASSERT_TRUE(doc);
    // Without this check a fixture meant for several pages could come to fit on one, and the test
    // would still pass with no page break examined.
    if (fixture.copies > 1) {
        EXPECT_GT(doc->pageCount(), 1);
    }
    // The problems are joined into one string and compared with an empty one, so a failure prints
    // the full list instead of just a count.
    EXPECT_EQ(layoutProblems(*doc).join(u'\n').toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LayoutTest, ::testing::ValuesIn(kFixtures),
                         [](const ::testing::TestParamInfo<Fixture>& info) {
                             // GoogleTest takes only ASCII letters, digits and underscores in
                             // these names, and they must be unique. "payment code over pages"
                             // becomes "payment_code_over_pages"; a fixture name with a hyphen or
                             // an accent would need more than this replacement.
                             QString name = QString::fromUtf8(info.param.name);
                             return name.replace(u' ', u'_').toStdString();
                         });

TEST(FirmListingLayout, LongFieldsStayWholeInTheirCells) {
    std::vector<FirmRow> firms;
    for (int i = 0; i < 60; ++i) {
        FirmRow f;
        // The length asked for runs from 40 to 49 and the row number is glued to the end, so names
        // differ and the last word grows. For i = 59 that is 49 characters and "59", 51 in all;
        // for i = 8 the cut falls after a blank, which leaves 47 and "8".
        f.Firma = longText(40 + i % 10, QStringLiteral("Moravskoslezské")) + QString::number(i);
        f.Ulice = longText(40, QStringLiteral("Mánesova"));
        f.PSC = QStringLiteral("9999999999");
        f.Okres = longText(30, QStringLiteral("Frýdek-Místek"));
        f.ICO = QStringLiteral("999999999999999");
        // Odd rows get 19 characters and even rows 10, so long and short values stand next to each
        // other in the column.
        f.DIC = i % 2 ? QStringLiteral("CZ99999999999999999") : QStringLiteral("CZ12345678");
        f.Tel1 = QStringLiteral("+420999999999999");
        firms.push_back(f);
    }
    const auto doc = buildFirmListing(firms, QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    EXPECT_GT(doc->pageCount(), 1);
    EXPECT_EQ(layoutProblems(*doc).join(u'\n').toStdString(), "");
}

// The checker itself: each fault it is there for, on a page made to have it.
TEST(LayoutCheck, FindsEachKindOfFault) {
    // The font size is fixed because the cases count on the size of the text: a smaller one might
    // let the number fit its 5 mm box. The parameter is auto so that both the table's function
    // pointers and a lambda can be passed.
    const auto problemsOf = [](auto draw) {
        Document doc;
        doc.startDoc();
        doc.setFontSize(8);
        draw(doc);
        doc.endDoc();
        return layoutProblems(doc).join(u'\n');
    };
    const struct {
        const char* fault;
        void (*draw)(Document&);
        // A fragment of the checker's message, so rewording a message in layoutProblems means
        // changing it here.
        const char* found;
    } cases[] = {
        {"a number cut in its box",
         [](Document& d) { d.textBox(QStringLiteral("1234,25"), mm(20), mm(20), mm(5), mm(10)); },
         "broken inside a word"},
        {"two texts on one spot",
         [](Document& d) {
             d.textBox(QStringLiteral("Hotově"), mm(20), mm(20), 0, 0);
             d.textBox(QStringLiteral("01.03.2024"), mm(22), mm(20), 0, 0);
         },
         "overlaps"},
        {"a frame through a text",
         [](Document& d) {
             d.textBox(QStringLiteral("-0,49"), mm(20), mm(20), 0, 0);
             d.rectangle(mm(15), mm(21), mm(40), mm(30));
         },
         "runs through"},
        {"a text outside its block",
         [](Document& d) {
             d.setRoom(QRectF(mm(20), mm(20), mm(10), mm(10)));
             d.textBox(QStringLiteral("Převodem na bankovní účet"), mm(20), mm(20), 0, 0);
         },
         "leaves its room"},
        {"a text past the page edge",
         [](Document& d) { d.textBox(QStringLiteral("www.dodavatel.cz"), mm(200), mm(20), 0, 0); },
         "leaves the printable page"},
    };
    // Only the expected fragment is required. A page may report further problems and its case
    // still passes.
    for (const auto& c : cases)
        EXPECT_TRUE(problemsOf(c.draw).contains(QString::fromUtf8(c.found)))
            << c.fault << ": " << problemsOf(c.draw).toStdString();
    // The counterpart to the cases: a checker that complained about any text at all would pass the
    // loop above and fail here.
    EXPECT_EQ(problemsOf([](Document& d) {
                  d.textBox(QStringLiteral("Hotově"), mm(20), mm(20), 0, 0);
              }).toStdString(),
              "");
}

// Read back from the PDF, each number of the realistic invoice is one whole word.
TEST_F(DocumentTest, RealisticInvoiceNumbersReadBackWholeFromThePdf) {
    addInvoice(realistic());
    addItem(2024000117, QStringLiteral("Cement"), 1234.25, QStringLiteral("balení"), 12345678.9,
            21);
    addItem(2024000117, QStringLiteral("Sada nářadí"), 2, QStringLiteral("souprava"), 45678901.23,
            21);
    const auto doc = taxDocument(2024000117);
    const QString path = QDir(root_.path()).filePath(QStringLiteral("realistic.pdf"));
    ASSERT_TRUE(writePdf(*doc, path));
    const PdfText pdf = readPdf(path);
    // The expected amounts come from the stored invoice through the program's own reader and
    // formatters. This checks that they reach the page unbroken, not that the arithmetic is right.
    const std::optional<TaxDocumentData> data =
        readTaxDocument(db(), 2024000117, session().rates());
    ASSERT_TRUE(data);
    QStringList numbers{QStringLiteral("02024000117"),       QStringLiteral("CZ12345678901234567"),
                        QStringLiteral("123456-1234567890"), QStringLiteral("01.03.2024"),
                        QStringLiteral("29.02.2024"),        QStringLiteral("balení"),
                        QStringLiteral("souprava")};
    for (const ItemRow& item : data->items)
        numbers << formatGeneral(item.PocetMJ) << formatMoney(item.CenaZaMJ)
                << formatMoney(item.CelkemBezDPH) << formatMoney(item.CelkemSDPH);
    // Both parts of amountToPay are looked for, the rounding as well as the rounded amount.
    numbers << formatMoney(data->sums.base) << formatMoney(data->sums.basicVat)
            << formatMoney(data->sums.total)
            << formatMoney(amountToPay(data->sums.total, data->invoice.ZpusobPlatby).amount)
            << formatMoney(amountToPay(data->sums.total, data->invoice.ZpusobPlatby).rounding);
    for (const QString& number : numbers)
        EXPECT_NE(pdf.find(number), nullptr)
            << number.toStdString() << " in: " << pdf.pageText(1).toStdString();
}

} // namespace
} // namespace korvana::test
