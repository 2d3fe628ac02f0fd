/*
 * Checks the printed list of firms on the document's own items, without a PDF, and the stepwise
 * read that delivers firms in Czech order. One test pins the exact geometry of a single row,
 * others what repeats over many pages and what an almost empty firm draws. Both the read and the
 * build take a progress callback: returning true lets them go on, returning false ends them
 * without a result.
 */
#include "document_fixture.h"

#include "print/firm_listing.h"
#include "store/collation.h"
#include "support/sample_data.h"

namespace korvana::test {
namespace {

// Apart from the constant postcode, each text joins its column's word with the name, so a cell can
// be found by its exact text and a swapped column shows.
FirmRow firm(const QString& name) {
    FirmRow f;
    f.Firma = name;
    f.Ulice = QStringLiteral("Ulice ") + name;
    f.PSC = QStringLiteral("100 00");
    f.Okres = QStringLiteral("Okres ") + name;
    f.ICO = QStringLiteral("IČO ") + name;
    f.DIC = QStringLiteral("DIČ ") + name;
    f.Tel1 = QStringLiteral("Tel ") + name;
    return f;
}

// Measured with the same Document class that lays out the listing, so the expected heights follow
// the font metrics of the machine instead of fixed numbers.
double lineHeight(const FontState& font) {
    Document probe;
    probe.setFont(font);
    return probe.textHeight(QStringLiteral("Test"));
}

// In column order: the first test pairs these by index with the widths and the row's texts.
const QStringList kCaptions{QStringLiteral("Firma"), QStringLiteral("Ulice"), QStringLiteral("PSČ"),
                            QStringLiteral("Okres"), QStringLiteral("IČO"),   QStringLiteral("DIČ"),
                            QStringLiteral("Tel1")};

TEST(FirmListing, OneFirmIsTitleCaptionRowOneRowAndTheFooter) {
    const auto doc = buildFirmListing({firm(QStringLiteral("Alfa"))},
                                      QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(doc->orientation(), Orientation::Landscape);
    // Landscape turns the sheet, so the height of A4 becomes the page's width.
    EXPECT_DOUBLE_EQ(doc->pageWidth(), Document::kA4Height);
    const double left = doc->margins().left;
    const double top = doc->margins().top;

    // Title centred and bold at the default size, then one empty line.
    const TextItem title = textOn(*doc, 1, QStringLiteral("F I R M Y"));
    EXPECT_EQ(title.font, (FontState{10, true, false, false}));
    // Only bold is set, so the measured width matches the title as long as a new Document starts
    // with the title's font and size.
    Document probe;
    probe.setBold(true);
    const double titleWidth = probe.textWidth(QStringLiteral("F I R M Y"));
    EXPECT_NEAR(title.lines[0].origin.x() + titleWidth / 2, doc->pageWidth() / 2, 1e-6);
    EXPECT_NEAR(title.rect.top(), top, 1e-6);
    // One such line for the title and one left empty put the table at top + 2 * titleLine.
    const double titleLine = lineHeight({10, true, false, false});

    // The table centred between the margins, starting under the empty line.
    const double tableLeft = left + (doc->pageWidth() - left - doc->margins().right - 14400) / 2;
    const double rowHeight = 1.2 * lineHeight({10, false, true, false});
    // In twips; they add up to the 14400 used for centring the table.
    const int widths[] = {3900, 2200, 700, 2200, 1800, 1800, 1800};
    const QStringList row{QStringLiteral("Alfa"),     QStringLiteral("Ulice Alfa"),
                          QStringLiteral("100 00"),   QStringLiteral("Okres Alfa"),
                          QStringLiteral("IČO Alfa"), QStringLiteral("DIČ Alfa"),
                          QStringLiteral("Tel Alfa")};
    // Runs along the left edges of the columns: the first at tableLeft, the second 3900 further
    // on, the third another 2200.
    double x = tableLeft;
    for (int column = 0; column < 7; ++column) {
        SCOPED_TRACE(column + 1);
        const TextItem caption = textOn(*doc, 1, kCaptions[column]);
        EXPECT_EQ(caption.font, (FontState{10, false, true, false}));
        EXPECT_EQ(caption.align, Align::LeftMiddle);
        // The text's rectangle is the cell shrunk by the padding on each side, so taking the
        // padding back gives the cell's edge, and adding it twice gives the row's height.
        EXPECT_NEAR(caption.rect.left() - kCellPaddingX, x, 1e-6);
        EXPECT_NEAR(caption.rect.top() - kCellPaddingY, top + 2 * titleLine, 1e-6);
        EXPECT_NEAR(caption.rect.height() + 2 * kCellPaddingY, rowHeight, 1e-6);
        const TextItem cell = textOn(*doc, 1, row[column]);
        EXPECT_EQ(cell.font, (FontState{8, false, true, false}));
        EXPECT_EQ(cell.align, Align::LeftMiddle);
        EXPECT_NEAR(cell.rect.left() - kCellPaddingX, x, 1e-6);
        EXPECT_NEAR(cell.rect.top() - kCellPaddingY, top + 2 * titleLine + rowHeight, 1e-6);
        x += widths[column];
    }

    // The caption row shaded yellow; every line drawn: the box, one row line, six column lines.
    int fills = 0, rects = 0, lines = 0;
    for (const PageItem& item : doc->items(1)) {
        if (const auto* fill = std::get_if<FillItem>(&item)) {
            ++fills;
            EXPECT_EQ(fill->color, QColor(255, 255, 0));
            EXPECT_NEAR(fill->rect.left(), tableLeft, 1e-6);
            EXPECT_NEAR(fill->rect.width(), 14400, 1e-6);
            EXPECT_NEAR(fill->rect.height(), rowHeight, 1e-6);
        }
        // A bool adds 0 or 1, so these sums count the items of each kind.
        rects += std::holds_alternative<RectItem>(item);
        lines += std::holds_alternative<LineItem>(item);
    }
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(rects, 1);
    // One line between the two rows and six between the seven columns; the outer box is the single
    // RectItem.
    EXPECT_EQ(lines, 1 + 6);
    EXPECT_TRUE(findText(*doc, 1, pageText(1, 1)));
    EXPECT_TRUE(findText(*doc, 1, QStringLiteral("05.03.2024 14:30:00")));
}

TEST(FirmListing, AFirmWithOnlyANamePrintsSixEmptyCells) {
    FirmRow bare;
    bare.Firma = QStringLiteral("Jen jméno");
    const auto doc = buildFirmListing({bare}, QDateTime::currentDateTime());
    QStringList body = textsOf(*doc, 1);
    body.removeAll(QStringLiteral("F I R M Y"));
    // Removes one of each caption, so a caption drawn twice would stay behind and raise the count
    // below.
    for (const QString& caption : kCaptions)
        body.removeOne(caption);
    // The name and the three footer texts.
    EXPECT_EQ(body.size(), 4) << body.join(u'|').toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("Jen jméno")));
}

TEST(FirmListing, LongDirectoryRepeatsTheCaptionRowAndKeepsTheTitleOnPageOne) {
    std::vector<FirmRow> firms;
    // Numbers padded to three digits, "Firma 001" to "Firma 200", let the loop below rebuild the
    // expected name from a counter.
    for (int i = 1; i <= 200; ++i)
        firms.push_back(firm(QStringLiteral("Firma %1").arg(i, 3, 10, QLatin1Char('0'))));
    const auto doc = buildFirmListing(firms, QDateTime::currentDateTime());
    const int count = doc->pageCount();
    // Three pages at least, so that there is a page that is neither the first nor the last.
    ASSERT_GE(count, 3);
    int listed = 0;
    for (int page = 1; page <= count; ++page) {
        SCOPED_TRACE(page);
        const QStringList texts = textsOf(*doc, page);
        // The comparison turns into 1 or 0: the title once on page one and not at all later.
        EXPECT_EQ(texts.count(QStringLiteral("F I R M Y")), page == 1);
        EXPECT_TRUE(texts.contains(pageText(page, count)));
        for (const QString& caption : kCaptions)
            EXPECT_EQ(texts.count(caption), 1) << caption.toStdString();
        const TextItem caption = textOn(*doc, page, QStringLiteral("Ulice"));
        if (page > 1) {
            EXPECT_NEAR(caption.rect.top() - kCellPaddingY, doc->margins().top, 1e-6);
        }
        int fills = 0;
        for (const PageItem& item : doc->items(page))
            fills += std::holds_alternative<FillItem>(item);
        EXPECT_EQ(fills, 1);
        for (const TextItem& t : doc->texts(page)) {
            // The space after the word keeps the caption "Firma" out; the other cells of a row
            // begin with their column's word.
            if (t.text.startsWith(QStringLiteral("Firma "))) {
                // The counter runs on across pages, so a firm lost, repeated or out of order at a
                // page break fails here.
                EXPECT_EQ(t.text,
                          QStringLiteral("Firma %1").arg(++listed, 3, 10, QLatin1Char('0')));
            }
            // The small footer text stands in the bottom margin, so it is left out of the check
            // that the table stays above it.
            if (t.font.points > 6) {
                EXPECT_LE(t.rect.bottom(), doc->pageHeight() - doc->margins().bottom + 1e-6);
            }
        }
    }
    EXPECT_EQ(listed, 200);
}

} // namespace
} // namespace korvana::test

namespace korvana::test {
namespace {

// The read needs a database, unlike the tests above, which hand their rows straight to the
// builder.
class FirmListingReadTest : public DocumentTest {};

TEST_F(FirmListingReadTest, TheStepwiseReadGivesTheDatabaseOrderAndStopsWhenTold) {
    // Several steps of rows, merged; names that only letter case tells apart among them.
    db().transaction([&] {
        // One transaction for thousands of inserts, instead of a commit for each.
        for (const FirmRow& f : sample::firms(5'500, 3))
            FirmStore(db()).insert(f);
        // Czech sorts č after c and ch after h, so Hrad comes before chata; plain byte order would
        // get these wrong.
        for (const char* name : {"abc", "ABC", "Abc", "čáp", "Cáp", "chata", "Hrad"})
            FirmStore(db()).insert(firm(QString::fromUtf8(name)));
    });
    int told = 0;
    // The comma operator counts the call and then returns true, so the read runs to its end.
    const std::optional<std::vector<FirmRow>> read =
        readFirmsInCzechOrder(db(), [&](std::int64_t, std::int64_t) { return ++told, true; });
    ASSERT_TRUE(read.has_value());
    // Several calls show that the rows really came in steps and had to be merged.
    EXPECT_GE(told, 3);
    const std::vector<FirmRow> all = FirmStore(db()).all();
    ASSERT_EQ(read->size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Names equal to the collation may stand in either order; every other name in its place.
        const QByteArray a = (*read)[i].Firma.toUtf8(), b = all[i].Firma.toUtf8();
        EXPECT_EQ(compareCzech(a.constData(), int(a.size()), b.constData(), int(b.size())), 0) << i;
    }
    // Lower-cased because any of the three spellings of abc may come first.
    EXPECT_EQ((*read)[0].Firma.toLower(), QStringLiteral("abc"));

    int calls = 0;
    // Returns true on the first call and false on the second. The count must then stay at 2: after
    // a refusal the callback is not asked again.
    EXPECT_FALSE(readFirmsInCzechOrder(db(), [&](std::int64_t, std::int64_t) {
                     return ++calls < 2;
                 }).has_value());
    EXPECT_EQ(calls, 2);
}

TEST(FirmListing, AListingStoppedByItsProgressIsNoDocumentAndAFinishedOneIsTheSame) {
    std::vector<FirmRow> firms;
    for (int i = 1; i <= 3000; ++i)
        firms.push_back(firm(QStringLiteral("Firma %1").arg(i)));
    // Both full builds get the same moment, so the time in the footer cannot make their texts
    // differ.
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 30));
    EXPECT_EQ(buildFirmListing(firms, at, [](std::int64_t, std::int64_t) { return false; }),
              nullptr);
    int told = 0;
    const auto told_ =
        buildFirmListing(firms, at, [&](std::int64_t, std::int64_t) { return ++told, true; });
    const auto plain = buildFirmListing(firms, at);
    ASSERT_NE(told_, nullptr);
    EXPECT_GT(told, 10);
    // Checked before the loop, which asks both documents for the same page numbers.
    ASSERT_EQ(told_->pageCount(), plain->pageCount());
    for (int page = 1; page <= plain->pageCount(); ++page)
        EXPECT_EQ(textsOf(*told_, page), textsOf(*plain, page)) << page;
}

} // namespace
} // namespace korvana::test
