/*
 * Builds documents in memory and checks the page items they leave behind: texts, lines, rectangles
 * and fills, with positions in twips. A test sets up the page, draws tables or text, then looks
 * items up by page and exact text or collects them by type. Expected places come from millimetres
 * or from measured text, so measuring has to happen in the font the drawing used. A table's items
 * are looked at after endTable.
 */
#include "print/document.h"

#include "support/pdf_text.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace korvana;

namespace {

// The tax document's page frame.
void taxPage(Document& doc) {
    // The frame leaves 297 - 10 - 20 = 267 mm of height for rows and 190 mm of width between the
    // side margins.
    doc.setOrientation(Orientation::Portrait);
    doc.setMargins({mm(10), mm(10), mm(10), mm(20)});
    doc.startDoc();
}

// Returns the first text on the page that matches the whole string, line breaks included, or null.
// The pointer leads into the document's own items, so use it before the document is drawn on or
// restarted.
const TextItem* findText(const Document& doc, int page, const QString& text) {
    for (const PageItem& item : doc.items(page))
        if (const auto* t = std::get_if<TextItem>(&item); t && t->text == text)
            return t;
    return nullptr;
}

template <typename T> std::vector<T> itemsOf(const Document& doc, int page) {
    std::vector<T> out;
    for (const PageItem& item : doc.items(page))
        if (const auto* t = std::get_if<T>(&item))
            out.push_back(*t);
    return out;
}

QString name(int row) {
    return QStringLiteral("Položka %1").arg(row);
}

} // namespace

TEST(Document, PageGeometryAndDefaults) {
    Document doc;
    EXPECT_DOUBLE_EQ(doc.pageWidth(), 11906);
    EXPECT_DOUBLE_EQ(doc.pageHeight(), 16838);
    // 210 mm are 11905.51 twips, so a tolerance of half a twip just covers the rounding to 11906.
    EXPECT_NEAR(mm(210), 11906, 0.5);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_DOUBLE_EQ(doc.currentX(), Document::kDefaultMargin);
    EXPECT_DOUBLE_EQ(doc.currentY(), Document::kDefaultMargin);
    EXPECT_DOUBLE_EQ(doc.font().points, 10);

    doc.setOrientation(Orientation::Landscape);
    doc.startDoc();
    EXPECT_DOUBLE_EQ(doc.pageWidth(), 16838);
    EXPECT_DOUBLE_EQ(doc.pageHeight(), 11906);
    EXPECT_EQ(doc.pageSizeTwips(), QSizeF(16838, 11906));
    EXPECT_TRUE(doc.landscape());

    // A multi-line string measures all its lines; a trailing break adds one.
    doc.setFontSize(8);
    const double line = doc.textHeight(QStringLiteral("Test"));
    EXPECT_GT(line, 160); // 8 pt is 160 twips of em, plus the line gap
    EXPECT_LT(line, 200);
    EXPECT_DOUBLE_EQ(doc.textHeight(QStringLiteral("a\r\nb")), 2 * line);
    EXPECT_DOUBLE_EQ(doc.textHeight(QStringLiteral("a\r\n")), 2 * line);
    EXPECT_DOUBLE_EQ(doc.textWidth(QStringLiteral("ab\r\nabcd")),
                     doc.textWidth(QStringLiteral("abcd")));
    doc.setFontSize(16);
    EXPECT_NEAR(doc.textHeight(QStringLiteral("Test")), 2 * line, 1);
}

TEST(Document, ItemsTableFlowsOverThreePagesUnderTheColumnCaptions) {
    Document doc;
    taxPage(doc);
    doc.startTable();
    // The left alignment below places the table at this X, and the first row starts at this Y.
    doc.setCurrentX(mm(10));
    doc.setCurrentY(mm(104));
    doc.setAlignment(Align::LeftMiddle);
    doc.setFontSize(10);
    doc.setTableBorder(TableBorder::None);
    doc.addTable(QStringLiteral("5400|680|500|980|700|1150|1400"), QString());
    // 16 rows of 600 twips fit from 104 mm to the bottom margin at 277 mm, 25 on a full page.
    const int rows = 16 + 25 + 5;
    // At 600 twips (10.58 mm) a row, 16 rows end at 273.3 mm and a 17th would end at 283.9, past
    // 277. A full page has 267 mm, enough for 25.2 rows.
    doc.setTableRowCount(rows);
    doc.setRowHeight(kAll, 600);
    doc.setFontSize(8);
    for (int row = 1; row <= rows; ++row) {
        doc.setCellText(row, 1, name(row) + QStringLiteral("\r\n"));
        for (int column = 2; column <= 7; ++column)
            doc.setCellText(row, column, QString::number(column));
    }
    doc.setCellAlign(kAll, 2, Align::RightTop);
    doc.endTable();

    ASSERT_EQ(doc.pageCount(), 3);
    const struct {
        int row, page;
        double top;
    } expected[] = {{1, 1, mm(104)}, {16, 1, mm(104) + 15 * 600},
                    {17, 2, mm(10)}, {41, 2, mm(10) + 24 * 600},
                    {42, 3, mm(10)}, {46, 3, mm(10) + 4 * 600}};
    // Rows 16 and 17, and rows 41 and 42, are the two sides of the page breaks. A cell's text
    // rectangle starts kCellPaddingY below the top of its row.
    for (const auto& e : expected) {
        const TextItem* cell = findText(doc, e.page, name(e.row) + QStringLiteral("\r\n"));
        ASSERT_TRUE(cell) << e.row;
        EXPECT_NEAR(cell->rect.top(), e.top + kCellPaddingY, 1e-6) << e.row;
        EXPECT_EQ(cell->font, (FontState{8, false, false, false}));
        EXPECT_EQ(cell->lines.size(), 2u);
    }
    // Five rows land on page 3, so the position ends under the fifth of them, 3000 twips below the
    // top margin.
    EXPECT_NEAR(doc.currentY(), mm(10) + 5 * 600, 1e-6);

    // The columns start where the captions of the tax document expect them.
    const double starts[] = {10, 105.25, 117.24, 126.06, 143.35, 155.70, 175.98};
    // A column starts where the widths before it add up: 10 mm plus 5400 twips (95.25 mm) is
    // 105.25, and 680 twips more (11.99 mm) is 117.24. The number texts recur in the rows, but the
    // rows share their left edges, so the first match will do.
    for (int column = 1; column <= 7; ++column) {
        const QString text =
            column == 1 ? name(1) + QStringLiteral("\r\n") : QString::number(column);
        const TextItem* cell = findText(doc, 1, text);
        ASSERT_TRUE(cell);
        EXPECT_NEAR(toMm(cell->rect.left() - kCellPaddingX), starts[column - 1], 0.01) << column;
    }
    // Right-top: the line ends at the cell's right padding, on the first text line.
    const TextItem* quantity = findText(doc, 1, QStringLiteral("2"));
    // textWidth measures in the document's current font, so the cell's 8 pt is set again before
    // measuring.
    const double lineWidth = [&] {
        doc.setFontSize(8);
        return doc.textWidth(QStringLiteral("2"));
    }();
    EXPECT_NEAR(quantity->lines[0].origin.x() + lineWidth, quantity->rect.right(), 0.01);
}

TEST(Document, RowsAreAsHighAsTheirTextOrTheirSetHeight) {
    Document doc;
    taxPage(doc);
    doc.setFontSize(8);
    const double line = doc.textHeight(QStringLiteral("Test"));
    doc.startTable();
    doc.addTable(QStringLiteral("1500|1000"), QString());
    doc.setTableRowCount(4);
    doc.setCellText(1, 1, QStringLiteral("dva\r\nřádky"));
    doc.setCellText(2, 1, QStringLiteral("jeden"));
    // Wider than its column: wrapped at the blanks.
    doc.setCellText(3, 1, QStringLiteral("slovo slovo slovo slovo slovo slovo"));
    doc.setCellText(4, 1, QStringLiteral("vysoký"));
    // This is 3.9 lines, more than the single line of text needs, so the set height decides.
    doc.setRowHeight(4, 1.3 * line * 3);
    const double top = doc.currentY();
    doc.endTable();

    const TextItem* two = findText(doc, 1, QStringLiteral("dva\r\nřádky"));
    const TextItem* one = findText(doc, 1, QStringLiteral("jeden"));
    const TextItem* wrapped =
        findText(doc, 1, QStringLiteral("slovo slovo slovo slovo slovo slovo"));
    const TextItem* tall = findText(doc, 1, QStringLiteral("vysoký"));
    ASSERT_TRUE(two && one && wrapped && tall);
    // A row without a set height is as high as its lines plus the padding above and below: two
    // lines for the first row, one for the second.
    EXPECT_NEAR(one->rect.top() - two->rect.top(), 2 * line + 2 * kCellPaddingY, 1e-6);
    EXPECT_NEAR(wrapped->rect.top() - one->rect.top(), line + 2 * kCellPaddingY, 1e-6);
    ASSERT_GT(wrapped->lines.size(), 1u);
    for (const TextLine& l : wrapped->lines)
        EXPECT_LE(doc.textWidth(l.text), 1500 - 2 * kCellPaddingX + 0.01) << l.text.toStdString();
    EXPECT_NEAR(tall->rect.height(), 1.3 * line * 3 - 2 * kCellPaddingY, 1e-6);
    // Left-middle: the one line sits in the middle of the tall row.
    EXPECT_NEAR(tall->lines[0].origin.y() - tall->rect.top(),
                one->lines[0].origin.y() - one->rect.top() +
                    (tall->rect.height() - one->rect.height()) / 2,
                1e-6);
    // The text rectangle ends one padding above the row's lower edge, so adding the padding gives
    // the edge where the position must stand.
    EXPECT_NEAR(doc.currentY(), tall->rect.bottom() + kCellPaddingY, 1e-6);
    EXPECT_GT(doc.currentY(), top);
}

TEST(Document, TablesArePlacedByTheAlignmentWithBordersAndShading) {
    const struct {
        const char* what;
        Orientation orientation;
        Margins margins;
        Align align;
        const char* format;
        double leftMm, rightMm;
    } cases[] = {
        {"recapitulation right",
         Orientation::Portrait,
         {mm(10), mm(10), mm(10), mm(20)},
         Align::RightTop,
         "3900|1350",
         107.4,
         200},
        {"firm listing centred",
         Orientation::Landscape,
         {},
         Align::CenterTop,
         "3900|2200|700|2200|1800|1800|1800",
         21.5,
         275.5},
        {"left at X",
         Orientation::Portrait,
         {mm(10), mm(10), mm(10), mm(20)},
         Align::LeftMiddle,
         "1000|1000",
         30,
         30 + toMm(2000)},
    };
    // 3900 + 1350 twips are 92.6 mm, so the right-aligned table starts at 200 - 92.6 = 107.4. The
    // seven listing columns make 14400 twips, or 254 mm, and centred on a 297 mm wide page they
    // start at (297 - 254) / 2 = 21.5.
    for (const auto& c : cases) {
        Document doc;
        doc.setOrientation(c.orientation);
        if (c.margins.left > 0)
            doc.setMargins(c.margins);
        doc.startDoc();
        // X is set in the three cases but counts only for the left-aligned one; the right and
        // centred tables ignore it.
        doc.setCurrentX(mm(30));
        doc.setAlignment(c.align);
        doc.setPenWidth(1);
        doc.startTable();
        doc.setTableBorder(TableBorder::Box);
        doc.addTable(QString::fromLatin1(c.format), QString());
        doc.setTableRowCount(3);
        doc.endTable();
        const auto boxes = itemsOf<RectItem>(doc, 1);
        // A Box border is one rectangle around the table with no inner lines, so that rectangle
        // gives the table's edges directly.
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_NEAR(toMm(boxes[0].rect.left()), c.leftMm, 0.05) << c.what;
        EXPECT_NEAR(toMm(boxes[0].rect.right()), c.rightMm, 0.05) << c.what;
        EXPECT_DOUBLE_EQ(boxes[0].penWidth, 1);
        EXPECT_TRUE(itemsOf<LineItem>(doc, 1).empty()) << c.what;
    }

    // All lines, a shaded bold caption row, the caption repeated on the next page.
    Document doc;
    doc.setOrientation(Orientation::Landscape);
    doc.startDoc();
    doc.setAlignment(Align::CenterTop);
    doc.startTable();
    // The order matters: the captions keep the 10 pt in force at addTable, while the row texts set
    // later come out in 8 pt italic.
    doc.setFontSize(10);
    doc.setTableBorder(TableBorder::AllLines);
    doc.addTable(QStringLiteral("3900|2200|700"), QStringLiteral("Firma|Ulice|PSČ"),
                 QColor(255, 255, 0));
    doc.setTableRowCount(60);
    doc.setRowHeight(kAll, 300);
    doc.setCellBold(0, kAll, true);
    doc.setRepeatCaption(true);
    doc.setFontSize(8);
    doc.setItalic(true);
    for (int row = 1; row <= 60; ++row)
        doc.setCellText(row, 1, name(row));
    doc.endTable();
    ASSERT_EQ(doc.pageCount(), 2);
    // The shading belongs to the caption row, so one fill on each page shows that the caption was
    // repeated with its colour.
    for (int page = 1; page <= 2; ++page) {
        const auto fills = itemsOf<FillItem>(doc, page);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].color, QColor(255, 255, 0));
        EXPECT_DOUBLE_EQ(fills[0].rect.top(), 720); // the top margin on both pages
        EXPECT_DOUBLE_EQ(fills[0].rect.height(), 300);
        const TextItem* caption = findText(doc, page, QStringLiteral("PSČ"));
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->font, (FontState{10, true, false, false}));
    }
    const TextItem* first = findText(doc, 1, name(1));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->font, (FontState{8, false, true, false}));
    // Rows on page 1: (11906 − 720 − 720) / 300 = 34 including the caption.
    const auto lines = itemsOf<LineItem>(doc, 1);
    EXPECT_EQ(lines.size(), 33u + 2u); // between 34 rows, between 3 columns
    EXPECT_EQ(itemsOf<RectItem>(doc, 1).size(), 1u);
    // 34 places less the caption leave 33 rows on page 1, so row 34 opens page 2 under the
    // repeated caption.
    EXPECT_TRUE(findText(doc, 1, name(33)));
    EXPECT_TRUE(findText(doc, 2, name(34)));
}

TEST(Document, TextBoxesAndParagraphsKeepTheirAlignment) {
    Document doc;
    doc.setOrientation(Orientation::Landscape);
    doc.startDoc();
    doc.setBold(true);
    doc.setAlignment(Align::CenterTop);
    // The two breaks carry the position down two lines, the title's own and a blank one, and X
    // goes back to the left margin.
    doc.paragraph(QStringLiteral("F I R M Y\r\n\r\n"));
    const auto titles = doc.texts(1);
    ASSERT_EQ(titles.size(), 1u);
    const TextItem& title = titles[0];
    // Measured while bold is still on, since the title was drawn in bold.
    const double line = doc.textHeight(QStringLiteral("F I R M Y"));
    EXPECT_NEAR(title.lines[0].origin.x() + doc.textWidth(title.text) / 2, doc.pageWidth() / 2,
                0.01);
    EXPECT_DOUBLE_EQ(title.rect.top(), 720);
    EXPECT_DOUBLE_EQ(doc.currentY(), 720 + 2 * line);
    EXPECT_DOUBLE_EQ(doc.currentX(), 720);

    doc.setBold(false);
    // A text box has no cell padding: its text ends right on the box's edge, at 164 + 35 = 199 mm.
    const QRectF box(mm(164), mm(75), mm(35), 400);
    doc.setAlignment(Align::RightMiddle);
    doc.textBox(QStringLiteral("Převodem"), box.left(), box.top(), box.width(), box.height());
    const TextItem* right = findText(doc, 1, QStringLiteral("Převodem"));
    ASSERT_TRUE(right);
    EXPECT_EQ(right->rect, box);
    EXPECT_EQ(right->align, Align::RightMiddle);
    EXPECT_NEAR(right->lines[0].origin.x() + doc.textWidth(right->text), mm(199), 0.01);
    EXPECT_DOUBLE_EQ(doc.currentY(), 720 + 2 * line); // a text box does not move the position
    doc.setAlignment(Align::LeftTop);
    doc.setPenWidth(mm(1));
    doc.line(mm(10), mm(102), mm(200), mm(102));
    // The corners come in reversed, bottom right first; the stored rectangle is put in order, from
    // (10, 27) to (200, 92) mm.
    doc.rectangle(mm(200), mm(92), mm(10), mm(27));
    const auto lines = itemsOf<LineItem>(doc, 1);
    const auto rects = itemsOf<RectItem>(doc, 1);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].penWidth, mm(1));
    EXPECT_EQ(rects[0].rect, QRectF(QPointF(mm(10), mm(27)), QPointF(mm(200), mm(92))));

    // Starting again drops the pages drawn so far and leaves one empty page.
    doc.startDoc();
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.items(1).empty());
    EXPECT_FALSE(doc.font().bold);
}

TEST(Document, PagesAreAddedOnlyWhileBuildingAndOverlaysStayOnTheirPage) {
    Document doc;
    taxPage(doc);
    doc.setCurrentX(mm(50));
    doc.newPage();
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.currentPage(), 2);
    EXPECT_DOUBLE_EQ(doc.currentX(), mm(10));
    EXPECT_DOUBLE_EQ(doc.currentY(), mm(10));
    // Once endDoc has run the page count is final, and newPage has no effect.
    doc.endDoc();
    doc.newPage();
    EXPECT_EQ(doc.pageCount(), 2);

    doc.startOverlay(1);
    EXPECT_EQ(doc.currentPage(), 1);
    // In an overlay a table does not flow: the 200 rows run past the bottom edge of page 1 without
    // a page break, so page 2 stays empty.
    doc.startTable();
    doc.addTable(QStringLiteral("2000"), QString());
    doc.setTableRowCount(200); // far longer than a page
    doc.setCellText(200, 1, QStringLiteral("poslední"));
    doc.endTable();
    doc.endOverlay();
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(findText(doc, 1, QStringLiteral("poslední")));
    EXPECT_TRUE(doc.items(2).empty());
    doc.startOverlay(3); // no such page: drawing stays on the last
    doc.textBox(QStringLiteral("x"), 0, 0, 100, 100);
    EXPECT_EQ(doc.texts(2).size(), 1u);
}

namespace {

// A text that does not fit its box: the room is used first, then the fit's own way.
TEST(Document, FitTextWidensThenShrinksOrWrapsInsideItsRoom) {
    const QString payment = QStringLiteral("Převodem na bankovní účet");
    const QString number = QStringLiteral("CZ12345678901234567");
    const QString name = QStringLiteral("Moravskoslezské strojírny a slévárny, a.s.");
    const FontState value{8, true, false, false};
    const FontState firm{10, true, false, false};
    struct Case {
        const char* what;
        QString text;
        FontState font;
        Align align;
        Fit fit;
        double boxLeft, boxWidth, roomLeft, roomRight; // mm; box width 0: the text's own + 200
        double points;                                 // the size it is drawn at
        int lines;
    };
    const Case cases[] = {
        {"fits its box", QStringLiteral("Hotově"), value, Align::RightTop, Fit::Wrap, 164, 35, 138,
         199, 8, 1},
        // A right-aligned value grows to the left, to its label: one line, its own size.
        {"grows to the left", payment, value, Align::RightTop, Fit::Wrap, 164, 35, 138, 199, 8, 1},
        // No room: a number shrinks in half points...
        {"shrinks", number, value, Align::LeftTop, Fit::Shrink, 158, 25, 158, 183, 6.5, 1},
        // ...and not below 6 pt; only then is it broken, so nothing is lost.
        {"floor", number, value, Align::LeftTop, Fit::Shrink, 158, 10, 158, 168, 6, 3},
        // A name wraps at blanks and keeps its size.
        {"wraps", name, firm, Align::LeftTop, Fit::Wrap, 117, 0, 117, 170, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc;
        doc.setFont(c.font);
        doc.setAlignment(c.align);
        doc.setRoom(QRectF(QPointF(mm(c.roomLeft), mm(60)), QPointF(mm(c.roomRight), mm(90))));
        // The 200 twips are slack on top of the measured size. In the wrapping case the box asks
        // for the text's full width, so the room, 170 - 117 = 53 mm, is what limits the line.
        const double width = c.boxWidth > 0 ? mm(c.boxWidth) : doc.textWidth(c.text) + 200;
        const double height = doc.textHeight(c.text) + 200;
        const QRectF box = doc.fitText(c.text, mm(c.boxLeft), mm(65), width, height, c.fit);
        const TextItem* drawn = findText(doc, 1, c.text);
        ASSERT_NE(drawn, nullptr);
        EXPECT_DOUBLE_EQ(drawn->font.points, c.points);
        EXPECT_EQ(static_cast<int>(drawn->lines.size()), c.lines);
        QStringList shown;
        for (const TextLine& line : drawn->lines) {
            shown.append(line.text);
            EXPECT_GE(line.origin.x(), doc.room().left() - 1e-6) << line.text.toStdString();
        }
        // Wrapping drops the blank at a break, so a space joins the lines again; breaking inside a
        // number drops nothing. Either way the full text must come back.
        EXPECT_EQ(shown.join(c.fit == Fit::Wrap ? QStringLiteral(" ") : QString()), c.text);
        // textHeight answers for the size the document was set to, so it is scaled to the size
        // drawn: at the floor, 3 lines at 6/8 make 2.25 lines plus 200. A shrunk single line needs
        // less than the original height, which then stays.
        EXPECT_NEAR(box.height(),
                    std::max(height, c.lines * doc.textHeight(QStringLiteral("X")) * c.points /
                                             c.font.points +
                                         200),
                    1);
        EXPECT_EQ(drawn->room, doc.room());
    }
}

} // namespace
