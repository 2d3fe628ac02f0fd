/*
 * Builds documents, writes or prints them to PDF files in a temporary folder, and reads the files
 * back to compare words and positions with the document's own page items. Page words are compared
 * sorted, and places in millimetres with a tolerance of 0.3. One listing with overlay footers
 * serves both the written and the printed path.
 */
#include "print/document.h"
#include "print/output.h"

#include "support/pdf_text.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korvana;

namespace {

QString footer(int page, int count) {
    return QStringLiteral("Strana  %1 / %2").arg(page).arg(count);
}

// The words of the model's texts on a page, and those read back from a PDF page, sorted: the
// same words on the same page whatever order poppler reads them in.
QStringList modelWords(const Document& doc, int page) {
    QStringList words;
    for (const TextItem& item : doc.texts(page))
        words += item.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    words.sort();
    return words;
}

QStringList pdfWords(const PdfText& pdf, int page) {
    // pageText joins the words of a page with blanks, so a plain split here matches the split at
    // white space used for the model.
    QStringList words = pdf.pageText(page).split(u' ', Qt::SkipEmptyParts);
    words.sort();
    return words;
}

// A landscape listing of `rows` rows with a footer drawn as an overlay on every page.
void buildListing(Document& doc, int rows) {
    doc.setOrientation(Orientation::Landscape);
    doc.startDoc();
    doc.setAlignment(Align::CenterTop);
    doc.startTable();
    doc.setTableBorder(TableBorder::AllLines);
    doc.addTable(QStringLiteral("3900|2200"), QStringLiteral("Firma|Ulice"), QColor(255, 255, 0));
    doc.setTableRowCount(rows);
    for (int row = 1; row <= rows; ++row)
        doc.setCellText(row, 1, QStringLiteral("Firma%1").arg(row));
    doc.endTable();
    doc.endDoc();
    // The count goes into each footer, so the overlays can start only after endDoc has fixed the
    // number of pages.
    const int count = doc.pageCount();
    for (int page = 1; page <= count; ++page) {
        doc.startOverlay(page);
        doc.setAlignment(Align::CenterMiddle);
        doc.setFontSize(6);
        doc.setItalic(true);
        const QString text = footer(page, count);
        // Size and slant are set before measuring, as the box is built from the measured text. Its
        // top lies one text height below the edge of the bottom margin, and the 20 twips are spare
        // room.
        const double tw = doc.textWidth(text), th = doc.textHeight(text);
        doc.textBox(text, doc.pageWidth() / 2 - tw / 2,
                    doc.pageHeight() - doc.margins().bottom + th, tw + 20, th + 20);
        doc.endOverlay();
    }
}

} // namespace

TEST(Pdf, TextBoxLandsWhereItWasPlacedWithItsCzechLetters) {
    Document doc;
    doc.setMargins({mm(10), mm(10), mm(10), mm(20)});
    doc.startDoc();
    doc.setFontSize(12);
    doc.setBold(true);
    doc.setItalic(true);
    const QString title = QStringLiteral("DAŇOVÝ DOKLAD č. 00000000007");
    doc.textBox(title, mm(10), mm(21), doc.textWidth(title) + 200, doc.textHeight(title) + 200);
    doc.setFontSize(8);
    doc.setBold(false);
    doc.setItalic(false);
    doc.setUnderline(true);
    doc.textBox(QStringLiteral("ěščřžýáíéůú ĚŠČŘŽÝÁÍÉŮÚ ďťň"), mm(117), mm(83), mm(40), mm(5));
    doc.endDoc();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doklad.pdf"));
    ASSERT_TRUE(writePdf(doc, path));
    const PdfText pdf = readPdf(path);
    ASSERT_EQ(pdf.pageCount, 1);
    EXPECT_EQ(pdf.pageText(1),
              QStringLiteral("DAŇOVÝ DOKLAD č. 00000000007 ěščřžýáíéůú ĚŠČŘŽÝÁÍÉŮÚ ďťň"));
    const struct {
        const char* word;
        double x, y;
    } expected[] = {{"DAŇOVÝ", 10, 21}, {"ěščřžýáíéůú", 117, 83}};
    // The first word of a left-aligned box sits in its top left corner, so the word's place shows
    // where the box landed.
    for (const auto& e : expected) {
        const PdfWord* word = pdf.find(QString::fromUtf8(e.word));
        ASSERT_TRUE(word) << e.word;
        EXPECT_NEAR(word->mm.left(), e.x, 0.3) << e.word;
        EXPECT_NEAR(word->mm.top(), e.y, 0.3) << e.word;
    }
}

TEST(Pdf, OverlayFooterIsOnEveryPage) {
    Document doc;
    buildListing(doc, 100);
    ASSERT_EQ(doc.pageCount(), 3);
    for (int page = 1; page <= 3; ++page) {
        const auto texts = doc.texts(page);
        ASSERT_FALSE(texts.empty());
        // The overlay was drawn after the table, so the footer is the last text of its page.
        EXPECT_EQ(texts.back().text, footer(page, 3));
        EXPECT_EQ(texts.back().font, (FontState{6, false, true, false}));
    }

    QTemporaryDir dir;
    // The name has no extension and the file is read back under the same name, so writePdf must
    // not add one.
    const QString path = dir.filePath(QStringLiteral("firmy"));
    ASSERT_TRUE(writePdf(doc, path));
    const PdfText pdf = readPdf(path);
    ASSERT_EQ(pdf.pageCount, 3);
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(pdfWords(pdf, page), modelWords(doc, page)) << page;
    const PdfWord* strana = pdf.find(QStringLiteral("Strana"));
    ASSERT_TRUE(strana);
    // Landscape A4 is 210 mm high; less the 12.7 mm margin, the footer has to lie between 197.3
    // and 210 mm.
    EXPECT_GT(strana->mm.top(), 210 - toMm(Document::kDefaultMargin)); // in the bottom margin
    EXPECT_LT(strana->mm.bottom(), 210);
}

TEST(Pdf, PrintedPagesMatchTheModel) {
    Document doc;
    buildListing(doc, 100);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir.filePath(QStringLiteral("tisk.pdf"));
    printer.setOutputFileName(path);
    // Pages 2 to 3 are asked for, so the file holds two pages and its page 1 is page 2 of the
    // model. The printer is still alive when the file is read, so printPages must have finished it
    // by the time it returns.
    ASSERT_TRUE(printPages(doc, printer, 2, 3));
    const PdfText pdf = readPdf(path);
    ASSERT_EQ(pdf.pageCount, 2);
    EXPECT_EQ(pdfWords(pdf, 1), modelWords(doc, 2));
    EXPECT_EQ(pdfWords(pdf, 2), modelWords(doc, 3));
    // The same text in the same place as in the written PDF.
    const PdfWord* strana = pdf.find(QStringLiteral("Strana"));
    ASSERT_TRUE(strana);
    EXPECT_NEAR(strana->mm.left(), toMm(doc.texts(2).back().lines[0].origin.x()), 0.3);
}
