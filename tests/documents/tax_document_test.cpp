/*
 * Builds the printed tax document for invoices set up in the test and checks the resulting page
 * items: texts with their fonts, boxes and alignments, and the ruled lines and frames. Each test
 * adds its invoice and items first and calls taxDocument afterwards, because the checks read the
 * finished pages. Positions are compared in millimetres or twips, and sizes that depend on the
 * font are measured in a separate Document instead of being written as numbers. Later tests add up
 * VAT by rate and follow long item lists across page breaks.
 */
#include "document_fixture.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "core/product.h"

#include <algorithm>
#include <cmath>

namespace korvana::test {
namespace {

// The tests compare with == to choose the measured size. That is reliable because -1 is stored
// exactly and no real width or height in the table is negative.
constexpr double kFit = -1; // the text's own size plus 200 twips

// One text the page must hold. Position and size are in millimetres and are converted only at the
// comparison, so a row reads like the layout. Align comes last with a default, so only the
// right-aligned rows have to name it.
struct Expected {
    const char* text;
    double x, y;          // mm
    double width, height; // mm or kFit
    FontState font;
    Align align = Align::LeftTop;
};

FontState f(double points, bool bold = false, bool italic = false, bool underline = false) {
    return {points, bold, italic, underline};
}

// Measures in a fresh Document, so the result depends on the font and text alone and not on the
// state of the document under test. The result is in the document's own units, the same as the
// item rectangles, so it needs no mm().
double measured(const FontState& font, const QString& text, bool width) {
    Document probe;
    probe.setFont(font);
    return width ? probe.textWidth(text) : probe.textHeight(text);
}

class TaxDocumentTest : public DocumentTest {};

TEST_F(TaxDocumentTest, InvoiceWithoutItemsIsOnePageOfTheFrameAndItsFooter) {
    InvoiceRow dated = invoice(7);
    // Gives the due date row a known value to be found by.
    dated.DatumSplatnosti = QStringLiteral("15.03.2024");
    addInvoice(dated);
    const auto doc = taxDocument(7);
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(doc->orientation(), Orientation::Portrait);
    EXPECT_DOUBLE_EQ(doc->margins().bottom, mm(20));

    const Expected expected[] = {
        {"Dodavatel:", 11, 28, kFit, kFit, f(7, false, false, true)},
        {"Odběratel:", 116, 43, kFit, kFit, f(7, false, false, true)},
        {"název položky", 10, 98, kFit, kFit, f(7, true)},
        {"Počet M.J.  M.J.", 105, 98, kFit, kFit, f(7, true)},
        {"Cena za M.J.", 128, 98, kFit, kFit, f(7, true)},
        {"DPH", 146, 98, kFit, kFit, f(7, true)},
        {"Celkem bez DPH", 157, 98, kFit, kFit, f(7, true)},
        {"Celkem s DPH", 183, 98, kFit, kFit, f(7, true)},
        {"DAŇOVÝ DOKLAD č. 00000000007", 10, 21, kFit, kFit, f(12, true, true)},
        {"Dodavatel s.r.o.", 12, 33, kFit, kFit, f(10, true)},
        {"Dlouhá 12", 12, 39, kFit, kFit, f(9, true)},
        {"110 00 Praha", 12, 45, kFit, kFit, f(9, true)},
        {"Telefon:", 12, 56, kFit, kFit, f(8)},
        {"222111000", 24, 56, kFit, kFit, f(8)},
        {"Fax:", 12, 60, kFit, kFit, f(8)},
        {"222111001", 24, 60, kFit, kFit, f(8)},
        {"IČO:", 12, 65, kFit, kFit, f(8)},
        {"12345678", 19, 65, kFit, kFit, f(8, true)},
        {"DIČ:", 12, 69, kFit, kFit, f(8)},
        {"CZ12345678", 19, 69, kFit, kFit, f(8, true)},
        {"Web:", 12, 74, kFit, kFit, f(8)},
        {"www.dodavatel.cz", 20, 74, kFit, kFit, f(8)},
        {"Bank. spoj.:", 12, 80, kFit, kFit, f(8)},
        {"Česká spořitelna", 28, 80, kFit, kFit, f(8)},
        {"Č.účtu:", 12, 84, kFit, kFit, f(8)},
        {"19-2000145399 / 0800", 28, 84, kFit, kFit, f(8, true)},
        {"IBAN:", 12, 88, kFit, kFit, f(8)},
        {"CZ65 0800 0000 1920 0014 5399", 28, 88, kFit, kFit, f(8, true)},
        {"Odběratel a.s.", 117, 48, kFit, kFit, f(10, true)},
        {"Krátká 3", 117, 54, kFit, kFit, f(8, true)},
        {"602 00 Brno", 117, 59, kFit, kFit, f(8, true)},
        {"IČO:", 117, 65, 7, 5, f(8)},
        {"87654321", 124, 65, 25, 5, f(8, true)},
        {"DIČ:", 151, 65, 7, 5, f(8)},
        {"CZ87654321", 158, 65, 35, 5, f(8, true)},
        {"DAŇOVÝ DOKLAD Číslo", 117, 28, kFit, kFit, f(8, true)},
        {"00000000007", 169, 28, 30, kFit, f(12, true), Align::RightTop},
        {"Způsob platby:", 117, 75, kFit, kFit, f(8)},
        {"převodem", 164, 75, 35, kFit, f(8), Align::RightTop},
        {"Datum vystavení:", 117, 79, kFit, kFit, f(8)},
        {"01.03.2024", 164, 79, 35, kFit, f(8), Align::RightTop},
        {"Datum uskutečnění zdanitelného plnění:", 117, 83, kFit, kFit, f(8)},
        {"29.02.2024", 164, 83, 35, kFit, f(8), Align::RightTop},
        {"Datum splatnosti:", 117, 87, kFit, kFit, f(8)},
        {"15.03.2024", 164, 87, 35, kFit, f(8), Align::RightTop},
    };
    const std::vector<TextItem> texts = doc->texts(1);
    // The loop below only looks for expected texts and would not notice an extra one, so the exact
    // total, 45 + 3 = 48, is what rules out anything more on the page.
    ASSERT_EQ(texts.size(), std::size(expected) + 3) << "45 header texts, 3 footer texts";
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        const QString text = QString::fromUtf8(e.text);
        SCOPED_TRACE(QStringLiteral("text %1 %2").arg(i + 1).arg(text).toStdString());
        // The label texts "IČO:" and "DIČ:" are on both sides: each is found by its place.
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const TextItem& t) {
            // The 1 mm window only picks the right candidate; the exact place is checked
            // afterwards to 1e-9. The left label "IČO:" at 12 mm and the right one at 117 mm are
            // too far apart to be confused.
            return t.text == text && std::abs(toMm(t.rect.left()) - e.x) < 1;
        });
        // Must stop here when nothing matched, since the next line dereferences the iterator.
        ASSERT_NE(found, texts.end());
        const TextItem& t = *found;
        EXPECT_NEAR(toMm(t.rect.left()), e.x, 1e-9);
        EXPECT_NEAR(toMm(t.rect.top()), e.y, 1e-9);
        // A fitted box is the measured text plus 200 twips, while a fixed one is converted from
        // millimetres. The buyer's "IČO:" is 7 mm wide and 5 mm high however wide its text is.
        const double width = e.width == kFit ? measured(e.font, text, true) + 200 : mm(e.width);
        const double height = e.height == kFit ? measured(e.font, text, false) + 200 : mm(e.height);
        EXPECT_NEAR(t.rect.width(), width, 1e-6);
        EXPECT_NEAR(t.rect.height(), height, 1e-6);
        EXPECT_EQ(t.font, e.font);
        EXPECT_EQ(t.align, e.align);
    }
    // The right-aligned boxes all end at 199 mm.
    for (const TextItem& t : texts) {
        // Follows from the table: 169 + 30 for the document number and 164 + 35 for the payment
        // and date values. Checking the drawn boxes also covers any right-aligned text in the
        // footer.
        if (t.align == Align::RightTop) {
            EXPECT_NEAR(toMm(t.rect.right()), 199, 1e-9) << t.text.toStdString();
        }
    }

    // The five lines and boxes, in order, with their pens; nothing else is ruled.
    struct Shape {
        bool rect;
        // The expected shapes hold millimetres here. The shapes collected from the page hold twips
        // in the same field, and toMm converts them when the two are compared.
        QRectF mm;
        // In document units on both sides: 1 is a line one twip wide, mm(1) a line one millimetre
        // wide.
        double pen;
    };
    // A line is stored as the rectangle between its end points, so a vertical one has equal left
    // and right and a horizontal one equal top and bottom. This lets lines and boxes share one
    // comparison.
    const Shape shapes[] = {
        {true, QRectF(QPointF(10, 27), QPointF(200, 92)), 1},
        {false, QRectF(QPointF(114.5, 27), QPointF(114.5, 92)), 1},
        {true, QRectF(QPointF(115, 42), QPointF(199.5, 71)), mm(1)},
        {false, QRectF(QPointF(10, 102), QPointF(200, 102)), mm(1)},
        {false, QRectF(QPointF(10, 26), QPointF(200, 26)), mm(1)},
    };
    std::vector<Shape> drawn;
    // Each item is one of several alternatives, and get_if gives null for the others, so texts
    // pass through without being collected. The drawing order is kept because the comparison below
    // goes by index.
    for (const PageItem& item : doc->items(1)) {
        if (const auto* r = std::get_if<RectItem>(&item))
            drawn.push_back({true, r->rect, r->penWidth});
        else if (const auto* l = std::get_if<LineItem>(&item))
            drawn.push_back({false, QRectF(l->line.p1(), l->line.p2()), l->penWidth});
        EXPECT_FALSE(std::holds_alternative<FillItem>(item));
    }
    // Both lists are indexed together below, so a different count has to end the test first.
    ASSERT_EQ(drawn.size(), std::size(shapes));
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_DOUBLE_EQ(drawn[i].pen, shapes[i].pen);
        EXPECT_NEAR(toMm(drawn[i].mm.left()), shapes[i].mm.left(), 1e-9);
        EXPECT_NEAR(toMm(drawn[i].mm.top()), shapes[i].mm.top(), 1e-9);
        EXPECT_NEAR(toMm(drawn[i].mm.right()), shapes[i].mm.right(), 1e-9);
        EXPECT_NEAR(toMm(drawn[i].mm.bottom()), shapes[i].mm.bottom(), 1e-9);
    }
}

TEST_F(TaxDocumentTest, FooterSitsInTheBottomMarginOfEveryPage) {
    addInvoice(invoice(1));
    const auto doc = taxDocument(1);
    const double pw = doc->pageWidth(), ph = doc->pageHeight();
    const FontState footer = f(6, false, true);
    // The expected left edge is passed as a function of the text width, because a right or centred
    // text can only be placed once its width is known.
    const auto check = [&](const QString& text, Align align, auto x) {
        SCOPED_TRACE(text.toStdString());
        const std::optional<TextItem> t = findText(*doc, 1, text);
        // This leaves only the lambda, so a missing footer text does not keep the other two from
        // being checked.
        ASSERT_TRUE(t);
        const double tw = measured(footer, text, true), th = measured(footer, text, false);
        EXPECT_EQ(t->font, footer);
        EXPECT_EQ(t->align, align);
        EXPECT_NEAR(t->rect.left(), x(tw), 1e-6);
        // The footer starts one text height below the upper edge of the 20 mm bottom margin, which
        // keeps it clear of the page's contents.
        EXPECT_NEAR(t->rect.top(), ph - mm(20) + th, 1e-6);
        // Footer boxes are 20 twips larger than their text in each direction, not 200 like the
        // fitted header texts.
        EXPECT_NEAR(t->rect.width(), tw + 20, 1e-6);
        EXPECT_NEAR(t->rect.height(), th + 20, 1e-6);
    };
    // The left edge is set so that the bare text ends 10 mm from the page edge; the 20 spare twips
    // of the box reach beyond that point.
    check(product::publisher() + QStringLiteral(" - Korvana"), Align::RightMiddle,
          [&](double tw) { return pw - mm(10) - tw; });
    check(formatGeneralDateTime(builtAt()), Align::LeftMiddle, [&](double) { return mm(10); });
    check(pageText(1, 1), Align::CenterMiddle, [&](double tw) { return pw / 2 - tw / 2; });
    // The check above formats the moment with the same function as its expectation, so a wrong
    // format could pass there. The literal fixes the format itself.
    EXPECT_EQ(formatGeneralDateTime(builtAt()), QStringLiteral("05.03.2024 14:30:00"));
}

TEST_F(TaxDocumentTest, EmptyFieldsPrintAsEmptyText) {
    InvoiceRow row;
    // The number is the only field set. It has to survive as an eleven-digit, zero-padded text in
    // both the title and the number box.
    row.IDFaktury = 42;
    addInvoice(row);
    const auto doc = taxDocument(42);
    const QStringList texts = textsOf(*doc, 1);
    // The two address lines come out as one blank each, the account as " / "; nothing else
    // of the invoice's own fields is drawn.
    EXPECT_EQ(texts.count(QStringLiteral(" ")), 2);
    EXPECT_EQ(texts.count(QStringLiteral(" / ")), 1);
    EXPECT_TRUE(texts.contains(QStringLiteral("DAŇOVÝ DOKLAD č. 00000000042")));
    EXPECT_TRUE(texts.contains(QStringLiteral("00000000042")));
}

// The recapitulation rows as printed: label → amount, in order.
std::vector<std::pair<QString, QString>> recapitulation(const Document& doc) {
    // The block may stand on a later page than the first items, so its page is looked up by its
    // first label.
    const int page = pageOf(doc, QStringLiteral("Základ daně"));
    std::vector<std::pair<QString, QString>> rows;
    const std::vector<TextItem> texts = doc.texts(page);
    // Skips texts until the first label, then takes them two at a time. This relies on each label
    // being drawn directly before its amount. The bound i + 1 keeps the amount's index inside the
    // list.
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        if (rows.empty() && texts[i].text != QStringLiteral("Základ daně"))
            continue;
        rows.emplace_back(texts[i].text, texts[i + 1].text);
        // The total is the last row. Without this stop the rounding and payment texts drawn after
        // it would be paired up as further rows.
        if (texts[i].text == QStringLiteral("Celkem včetně DPH"))
            break;
        // Steps over the amount just stored; the loop's own increment then reaches the next label.
        ++i;
    }
    return rows;
}

TEST_F(TaxDocumentTest, ItemsRecapitulationAndAmountToPay) {
    InvoiceRow cash = invoice(3);
    // Cash payment is what brings in the rounding to whole koruny that the end of this test
    // checks.
    cash.ZpusobPlatby = QStringLiteral("Hotově");
    addInvoice(cash);
    // Gives 2,5 × 100 = 250,00 without VAT and 280,00 with 12 %.
    addItem(3, QStringLiteral("Šroubky"), 2.5, QStringLiteral("kg"), 100, 12);
    // Gives 999,99 without VAT. The 21 % is 209,9979, shown as 210,00, so the recapitulation adds
    // up to 1249,99 + 30 + 210 = 1489,99.
    addItem(3, QStringLiteral("Matice"), 3, QStringLiteral("ks"), 333.33, 21);
    const auto doc = taxDocument(3);
    ASSERT_EQ(doc->pageCount(), 1);

    // Items: cell texts, forms and alignments; two 8 pt lines high; columns at their places.
    const double columnStarts[] = {10, 105.25, 117.24, 126.06, 143.35, 155.70, 175.98};
    const struct {
        const char* text;
        int column;
        Align align;
    } cells[] = {
        {"Šroubky\r\n", 1, Align::LeftTop}, {"2,5", 2, Align::RightTop},
        {"kg", 3, Align::LeftTop},          {"100,00", 4, Align::RightTop},
        {"12 %", 5, Align::CenterTop},      {"250,00", 6, Align::RightTop},
        {"280,00", 7, Align::RightTop},
    };
    // The item name ends in a line break, which makes its text two lines high, and the other cells
    // of the row take the same height.
    const double twoLines = 2 * measured(f(8), QStringLiteral("X"), false);
    for (const auto& c : cells) {
        const std::optional<TextItem> t = findText(*doc, 1, QString::fromUtf8(c.text));
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(t->font, f(8)) << c.text;
        EXPECT_EQ(t->align, c.align) << c.text;
        EXPECT_NEAR(toMm(t->rect.left() - kCellPaddingX), columnStarts[c.column - 1], 0.01)
            << c.text;
        // The first row starts 2 mm under the line ruled at 102 mm.
        EXPECT_NEAR(toMm(t->rect.top() - kCellPaddingY), 104, 1e-9) << c.text;
        EXPECT_NEAR(t->rect.height(), twoLines, 1e-6) << c.text;
    }
    // Ordinary data needs no column to widen: the captions stay where the layout puts them.
    const std::pair<const char*, double> captions[] = {
        {"název položky", 10}, {"Počet M.J.  M.J.", 105}, {"Cena za M.J.", 128},
        {"DPH", 146},          {"Celkem bez DPH", 157},   {"Celkem s DPH", 183}};
    for (const auto& [text, x] : captions) {
        const std::optional<TextItem> caption = findText(*doc, 1, QString::fromUtf8(text));
        ASSERT_TRUE(caption) << text;
        EXPECT_NEAR(toMm(caption->rect.left()), x, 1e-9) << text;
        EXPECT_NEAR(toMm(caption->rect.top()), 98, 1e-9) << text;
    }
    const std::optional<TextItem> second = findText(*doc, 1, QStringLiteral("Matice\r\n"));
    ASSERT_TRUE(second);
    // Between the first row's top edge and the second name lie the two text lines and three
    // paddings: above and below the first text, and above the second.
    EXPECT_NEAR(second->rect.top(), mm(104) + twoLines + 3 * kCellPaddingY, 1e-6);

    // Recapitulation: 100 twips under the last row, right on the right margin.
    EXPECT_EQ(recapitulation(*doc),
              (std::vector<std::pair<QString, QString>>{
                  {QStringLiteral("Základ daně"), QStringLiteral("1249,99")},
                  {QStringLiteral("Snížená sazba      12%"), QStringLiteral("30,00")},
                  {QStringLiteral("Základní sazba     21%"), QStringLiteral("210,00")},
                  {QStringLiteral("Celkem včetně DPH"), QStringLiteral("1489,99")},
              }));
    const TextItem base = textOn(*doc, 1, QStringLiteral("Základ daně"));
    // Adding the padding back turns the text's bottom into the bottom of its cell, from which the
    // recapitulation's distance is measured.
    const double lastRowBottom = second->rect.bottom() + kCellPaddingY;
    // Recapitulation rows are 1.3 text heights high, unlike the item rows, which follow their two
    // lines of text.
    const double rowHeight = 1.3 * measured(f(8), QStringLiteral("Test"), false);
    EXPECT_NEAR(base.rect.top() - kCellPaddingY, lastRowBottom + 100, 1e-6);
    EXPECT_NEAR(base.rect.height() + 2 * kCellPaddingY, rowHeight, 1e-6);
    EXPECT_NEAR(toMm(base.rect.left() - kCellPaddingX), 107.4, 0.01);
    EXPECT_EQ(base.align, Align::LeftMiddle);
    EXPECT_EQ(textOn(*doc, 1, QStringLiteral("1249,99")).align, Align::RightMiddle);
    EXPECT_TRUE(textOn(*doc, 1, QStringLiteral("Celkem včetně DPH")).font.bold);
    EXPECT_FALSE(base.font.bold);
    const double recapTop = lastRowBottom + 100;
    // Four rows: the base, the two rates and the total. Another rate among the items would add a
    // row and move everything below.
    const double recapBottom = recapTop + 4 * rowHeight;
    // The expectations in the loop run only for a matching box. Without the flag, a page with no
    // such box would pass unnoticed.
    bool boxed = false;
    for (const PageItem& item : doc->items(1))
        if (const auto* r = std::get_if<RectItem>(&item))
            if (std::abs(r->rect.top() - recapTop) < 1e-6) {
                boxed = true;
                EXPECT_NEAR(r->rect.bottom(), recapBottom, 1e-6);
                // The right margin of A4 in whole twips.
                EXPECT_NEAR(toMm(r->rect.right()), 200, 0.01);
                EXPECT_DOUBLE_EQ(r->penWidth, 1);
            }
    EXPECT_TRUE(boxed) << "the recapitulation's outer box";

    // Rounding and amount to pay under it: in cash, to whole koruny.
    const TextItem rounding = textOn(*doc, 1, QStringLiteral("Zaokrouhlení"));
    EXPECT_NEAR(rounding.rect.top(), recapBottom, 1e-6);
    EXPECT_NEAR(toMm(rounding.rect.left()), 109, 1e-9);
    EXPECT_EQ(rounding.align, Align::LeftMiddle);
    // The difference between 1489,99 and the 1490,00 to pay.
    const TextItem d = textOn(*doc, 1, QStringLiteral("0,01"));
    EXPECT_NEAR(toMm(d.rect.left()), 170, 1e-9);
    EXPECT_NEAR(toMm(d.rect.width()), 29, 1e-9);
    EXPECT_EQ(d.align, Align::RightMiddle);
    const TextItem toPay = textOn(*doc, 1, QStringLiteral("Celkem k úhradě včetně DPH v Kč"));
    // The frame, the label and the amount drop by the least that takes the frame's top edge
    // under the rounding row's line (the layout's T + 200 twips runs through it), and the label
    // ends 1 mm left of the frame instead of under its edge.
    const double u = toPay.rect.top();
    // The text is centred vertically in its box, so its line ends half a text height below the
    // box's centre, not at the box's bottom edge.
    const double roundingLineBottom =
        d.rect.center().y() + measured(f(8), QStringLiteral("0,01"), false) / 2;
    // The frame's pen is 0.5 mm wide and reaches 0.25 mm above the rectangle's edge. Adding that
    // half and 20 twips keeps the stroke itself, not just the edge, below the rounding text.
    EXPECT_NEAR(u, roundingLineBottom + mm(0.25) + 20, 1e-6);
    EXPECT_GT(u, recapBottom + 200);
    EXPECT_EQ(toPay.font, f(10, true));
    // The text has to end at 163.75 mm: the frame's edge at 165, less 0.25 for half the pen and 1
    // for the gap.
    EXPECT_NEAR(toPay.rect.left() + measured(f(10, true), toPay.text, true), mm(165 - 0.25 - 1),
                1e-6);
    const TextItem p = textOn(*doc, 1, QStringLiteral("1490,00"));
    EXPECT_EQ(p.font, f(16, true));
    EXPECT_EQ(p.align, Align::RightMiddle);
    // The amount's box starts 50 twips above the frame's edge, so the two tops are not expected to
    // be equal.
    EXPECT_NEAR(p.rect.top(), u - 50, 1e-6);
    EXPECT_NEAR(toMm(p.rect.left()), 166, 1e-9);
    EXPECT_NEAR(toMm(p.rect.width()), 33, 1e-9);
    bool framed = false;
    for (const PageItem& item : doc->items(1))
        if (const auto* r = std::get_if<RectItem>(&item))
            if (std::abs(r->rect.top() - u) < 1e-6) {
                framed = true;
                EXPECT_NEAR(toMm(r->rect.left()), 165, 1e-9);
                EXPECT_NEAR(toMm(r->rect.right()), 200, 1e-9);
                EXPECT_NEAR(r->rect.bottom(), u + 450, 1e-6);
                EXPECT_NEAR(r->penWidth, mm(0.5), 1e-9);
            }
    EXPECT_TRUE(framed);
}

TEST_F(TaxDocumentTest, ARateWithoutItemsShowsZeroInItsRow) {
    addInvoice(invoice(1));
    addItem(1, QStringLiteral("Chléb"), 2, QStringLiteral("ks"), 30, 12);
    addItem(1, QStringLiteral("Máslo"), 1, QStringLiteral("ks"), 50, 12);
    // A second invoice in the same books also shows that each document adds up only its own items.
    addInvoice(invoice(2));
    addItem(2, QStringLiteral("Víno"), 1, QStringLiteral("l"), 100, 21);
    auto rows = recapitulation(*taxDocument(1));
    // The rows are read by index below: 0 is the base, 1 the reduced rate, 2 the basic rate and 3
    // the total.
    ASSERT_EQ(rows.size(), 4u);
    // Two items share the rate: (2 × 30 + 50) × 12 % = 13,20.
    EXPECT_EQ(rows[1].second, QStringLiteral("13,20"));
    EXPECT_EQ(rows[2].second, QStringLiteral("0,00"));
    rows = recapitulation(*taxDocument(2));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].second, QStringLiteral("0,00"));
    EXPECT_EQ(rows[2].second, QStringLiteral("21,00"));
}

TEST_F(TaxDocumentTest, AnOldRateGetsItsOwnRowSoTheVatRowsAddUp) {
    addInvoice(invoice(1));
    addItem(1, QStringLiteral("Staré"), 1, QStringLiteral("ks"), 100, 15);
    addItem(1, QStringLiteral("Snížené"), 1, QStringLiteral("ks"), 100, 10);
    addItem(1, QStringLiteral("Základní"), 1, QStringLiteral("ks"), 100, 21);
    addItem(1, QStringLiteral("Ještě starší"), 1, QStringLiteral("ks"), 200, 5);
    // Must be in place before the document is built. With 10 and 21 as the current rates, the
    // items at 15 and 5 belong to neither named row.
    session().rates() = {10, 21};
    const auto rows = recapitulation(*taxDocument(1));
    // The two current rates come first, then the others in ascending order: 5 % stands before 15 %
    // although its item was added last.
    EXPECT_EQ(rows, (std::vector<std::pair<QString, QString>>{
                        {QStringLiteral("Základ daně"), QStringLiteral("500,00")},
                        {QStringLiteral("Snížená sazba      10%"), QStringLiteral("10,00")},
                        {QStringLiteral("Základní sazba     21%"), QStringLiteral("21,00")},
                        {QStringLiteral("Sazba              5%"), QStringLiteral("10,00")},
                        {QStringLiteral("Sazba              15%"), QStringLiteral("15,00")},
                        {QStringLiteral("Celkem včetně DPH"), QStringLiteral("556,00")},
                    }));
    double vat = 0;
    // Leaves out the first row, the base, and the last, the total, so only VAT amounts are summed:
    // 10 + 21 + 10 + 15 = 56.
    for (std::size_t i = 1; i + 1 < rows.size(); ++i)
        vat += readLocaleNumber(rows[i].second).value();
    EXPECT_NEAR(vat, 556 - 500, 1e-9);
}

TEST_F(TaxDocumentTest, ManyItemsFlowOntoPagesThatCarryOnlyTheRestAndTheFooter) {
    addInvoice(invoice(5));
    for (int i = 1; i <= 120; ++i)
        addItem(5, QStringLiteral("Položka %1").arg(i), 1, QStringLiteral("ks"), 10, 20);
    const auto doc = taxDocument(5);
    const int count = doc->pageCount();
    ASSERT_GE(count, 3);

    int rows = 0;
    for (int page = 1; page <= count; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(findText(*doc, page, pageText(page, count)));
        // The comparison gives 1 on the first page and 0 on the others, so this asks for exactly
        // one header there and none later.
        EXPECT_EQ(textsOf(*doc, page).count(QStringLiteral("DAŇOVÝ DOKLAD Číslo")), page == 1);
        // Starts at the page height as a mark for no row found. A last page that holds only the
        // summary keeps this value and skips the top margin check below.
        double top = doc->pageHeight();
        for (const TextItem& t : doc->texts(page)) {
            if (!t.text.startsWith(QStringLiteral("Položka ")))
                continue;
            // The counter runs on across pages, so a row that is lost, repeated or out of order
            // breaks the match at once.
            EXPECT_EQ(t.text, QStringLiteral("Položka %1\r\n").arg(++rows));
            top = std::min(top, t.rect.top() - kCellPaddingY);
            // No row reaches into the bottom margin.
            EXPECT_LE(t.rect.bottom() + kCellPaddingY, doc->pageHeight() - mm(20) + 1e-6);
        }
        if (page > 1 && top < doc->pageHeight()) {
            EXPECT_NEAR(top, mm(10), 1e-6) << "continues at the top margin";
        }
    }
    EXPECT_EQ(rows, 120);
    EXPECT_EQ(pageOf(*doc, QStringLiteral("Základ daně")), count);
    // 120 items at 10 with 20 % VAT come to 120 × 12.
    EXPECT_EQ(pageOf(*doc, QStringLiteral("1440,00")), count);
}

TEST_F(TaxDocumentTest, RecapitulationAndAmountRowsStayTogetherAboveTheFooter) {
    // Every item count from one that nearly fills the first page to one that fills the second:
    // at some of them the summary would not fit under the last row and moves as one block.
    const QString first = QStringLiteral("Základ daně");
    const QString names[] = {QStringLiteral("Celkem včetně DPH"), QStringLiteral("Zaokrouhlení"),
                             QStringLiteral("Celkem k úhradě včetně DPH v Kč")};
    int moved = 0;
    addInvoice(invoice(1));
    for (int n = 1; n <= 70; ++n) {
        addItem(1, QStringLiteral("Položka %1").arg(n), 1, QStringLiteral("ks"), 10, 20);
        // Smaller counts only fill the invoice. From 15 on the document is built again after each
        // added item.
        if (n < 15)
            continue;
        SCOPED_TRACE(n);
        const auto doc = taxDocument(1);
        const int page = pageOf(*doc, first);
        for (const QString& name : names)
            EXPECT_EQ(pageOf(*doc, name), page) << name.toStdString();
        // Nothing may follow the summary, so its page has to be the last one.
        EXPECT_EQ(page, doc->pageCount());
        double bottom = 0;
        for (const PageItem& item : doc->items(page)) {
            if (const auto* r = std::get_if<RectItem>(&item))
                bottom = std::max(bottom, r->rect.bottom());
            // The footer is set in 6 points and stands inside the bottom margin, so it must not
            // count towards the lowest edge of the contents.
            if (const auto* t = std::get_if<TextItem>(&item); t && t->font.points > 6)
                bottom = std::max(bottom, t->rect.bottom());
        }
        EXPECT_LE(bottom, doc->pageHeight() - mm(20) + 1e-6);
        // When the last item is not on the summary's page, the summary has moved. The item must
        // then be on the page directly before, and the block starts 100 twips under the top
        // margin, the same gap it keeps below a row.
        if (!findText(*doc, page, QStringLiteral("Položka %1\r\n").arg(n))) {
            ++moved;
            EXPECT_TRUE(findText(*doc, page - 1, QStringLiteral("Položka %1\r\n").arg(n)));
            EXPECT_NEAR(textOn(*doc, page, first).rect.top() - kCellPaddingY, mm(10) + 100, 1e-6);
        }
    }
    // Without a single move the branch above would never have run and the test would have shown
    // nothing about it.
    EXPECT_GT(moved, 0) << "no item count moved the summary to a page of its own";
}

} // namespace
} // namespace korvana::test
