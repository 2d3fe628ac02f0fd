/*
 * Writes a document to a real PDF file, reads its words back with their rectangles in millimetres
 * and compares those with the places the layout promises. Unlike checks on the document's own
 * items, this also covers the conversion from twips and the PDF writer. A text of several words
 * comes back in pieces, so the tests look for one word of it or unite the rectangles of its outer
 * words.
 */
#include "document_fixture.h"

#include "print/firm_listing.h"
#include "print/output.h"
#include "support/pdf_text.h"

#include <QDir>

namespace korvana::test {
namespace {

class DocumentPdfTest : public DocumentTest {
protected:
    // A failed write is recorded but does not end the test; reading is still tried. The file lies
    // in the test's data root under one fixed name.
    PdfText written(const Document& doc) {
        const QString path = QDir(root_.path()).filePath(QStringLiteral("doc.pdf"));
        EXPECT_TRUE(writePdf(doc, path));
        return readPdf(path);
    }
    // The last of the words `text` in reading order.
    static QRectF lastWord(const PdfText& pdf, const QString& text) {
        QRectF found;
        for (const PdfWord& w : pdf.words)
            if (w.text == text)
                found = w.mm;
        // A default QRectF is null, so the rectangle is still null here when no word matched.
        EXPECT_FALSE(found.isNull()) << text.toStdString();
        return found;
    }
    // A missing word fails the expectation and gives an empty rectangle, so the test goes on and
    // the position checks that follow may fail as well.
    static QRectF word(const PdfText& pdf, const QString& text) {
        const PdfWord* found = pdf.find(text);
        EXPECT_NE(found, nullptr) << text.toStdString();
        return found ? found->mm : QRectF();
    }
};

constexpr double kTolerance = 0.3; // mm
// Text stands this far inside its cell: left minus padding, or right plus padding, gives the
// column's edge.
const double kPadding = toMm(kCellPaddingX);

TEST_F(DocumentPdfTest, ItemColumnsAndHeaderLandWhereTheLayoutPutsThem) {
    InvoiceRow cash = invoice(7);
    cash.ZpusobPlatby = QStringLiteral("Hotově");
    addInvoice(cash);
    addItem(7, QStringLiteral("Položka"), 4, QStringLiteral("kg"), 111.11, 21);
    // Adds 1.21 with VAT to the first item's 537.77. The sum 538.98 is not whole, so the cash
    // invoice shows a rounding of 0.02 and 539.00 to pay.
    addItem(7, QStringLiteral("Drobnost"), 1, QStringLiteral("ks"), 1, 21);
    const PdfText pdf = written(*taxDocument(7));
    ASSERT_EQ(pdf.pageCount, 1);

    // Column starts 10, 105.25, 117.24, 126.06, 143.35, 155.70, 175.98 mm, the table ends at
    // 200.68 mm; text keeps the cell padding from the side it is aligned to.
    EXPECT_NEAR(word(pdf, QStringLiteral("Položka")).left() - kPadding, 10, kTolerance);
    EXPECT_NEAR(word(pdf, QStringLiteral("4")).right() + kPadding, 117.24, kTolerance);
    EXPECT_NEAR(word(pdf, QStringLiteral("kg")).left() - kPadding, 117.24, kTolerance);
    EXPECT_NEAR(word(pdf, QStringLiteral("111,11")).right() + kPadding, 143.35, kTolerance);
    // The rate is read as two words, so their rectangles are united before the centre is taken; it
    // belongs in the middle of its column, at 149.525 mm.
    const QRectF rate = word(pdf, QStringLiteral("21")).united(word(pdf, QStringLiteral("%")));
    EXPECT_NEAR(rate.center().x(), (143.35 + 155.70) / 2, kTolerance);
    EXPECT_NEAR(word(pdf, QStringLiteral("444,44")).right() + kPadding, 175.98, kTolerance);
    EXPECT_NEAR(word(pdf, QStringLiteral("537,77")).right() + kPadding, 200.68, kTolerance);
    const double itemTop = word(pdf, QStringLiteral("Položka")).top();
    EXPECT_NEAR(itemTop, 104 + toMm(kCellPaddingY), 0.6);

    // Header texts: left-aligned at their X, the right-aligned number ending at 199 mm.
    EXPECT_NEAR(word(pdf, QStringLiteral("Dodavatel:")).left(), 11, kTolerance);
    EXPECT_NEAR(word(pdf, QStringLiteral("Odběratel:")).left(), 116, kTolerance);
    EXPECT_NEAR(word(pdf, QStringLiteral("DAŇOVÝ")).left(), 10, kTolerance);
    EXPECT_NEAR(lastWord(pdf, QStringLiteral("00000000007")).right(), 199, kTolerance);
    EXPECT_NEAR(word(pdf, QStringLiteral("29.02.2024")).right(), 199, kTolerance);
    EXPECT_NEAR(word(pdf, QStringLiteral("Cena")).left(), 128, kTolerance);
    EXPECT_NEAR(word(pdf, QStringLiteral("Cena")).top(), 98, 0.6);
    // Amount to pay in its frame, right-aligned at 199 mm.
    EXPECT_NEAR(word(pdf, QStringLiteral("539,00")).right(), 199, kTolerance);
    EXPECT_NEAR(word(pdf, QStringLiteral("Zaokrouhlení")).left(), 109, kTolerance);
    EXPECT_NEAR(word(pdf, QStringLiteral("0,02")).right(), 199, kTolerance);
    // Footer in the bottom margin, centred.
    const QRectF strana = word(pdf, QStringLiteral("Strana"));
    EXPECT_GT(strana.top(), 297 - 20);
    EXPECT_LT(strana.bottom(), 297 - 10);
    // The text read back has one space after the word, where the fixture's pageText has two.
    EXPECT_EQ(pdf.pageText(1).count(QStringLiteral("Strana 1 / 1")), 1);
}

TEST_F(DocumentPdfTest, FirmListingIsALandscapeTableCentredOnThePage) {
    FirmRow firm;
    firm.Firma = QStringLiteral("Žlutý kůň");
    firm.Tel1 = QStringLiteral("777000111");
    const PdfText pdf = written(*buildFirmListing({firm}, builtAt()));
    ASSERT_EQ(pdf.pageCount, 1);
    // 14400 twips centred on 297 mm: 21.5 to 275.5 mm.
    EXPECT_NEAR(word(pdf, QStringLiteral("Firma")).left() - kPadding, 21.5, kTolerance);
    EXPECT_NEAR(word(pdf, QStringLiteral("Žlutý")).left() - kPadding, 21.5, kTolerance);
    // Tel1 is the last column, 1800 twips or 31.75 mm wide, so it starts at 275.5 − 31.75 = 243.75
    // mm.
    EXPECT_NEAR(word(pdf, QStringLiteral("Tel1")).left() - kPadding, 275.5 - toMm(1800),
                kTolerance);
    EXPECT_NEAR(word(pdf, QStringLiteral("777000111")).left() - kPadding, 275.5 - toMm(1800),
                kTolerance);
    // The title's spaced letters are read as separate words; the first and the last together span
    // the whole title.
    const QRectF title = word(pdf, QStringLiteral("F")).united(word(pdf, QStringLiteral("Y")));
    EXPECT_NEAR(title.center().x(), 297.0 / 2, kTolerance);
    EXPECT_GT(word(pdf, QStringLiteral("Strana")).top(), 210 - 12.7);
}

} // namespace
} // namespace korvana::test
