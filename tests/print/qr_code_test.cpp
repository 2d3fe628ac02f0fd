/*
 * Checks the payment code in two ways: by reading it back from a finished PDF with a separate
 * reader, and by measuring the items that drawing leaves on a page. Both tests stop on an empty
 * encoding before they dereference it, and start the document before they draw. The last test
 * covers a text that fits no code.
 */
#include "print/document.h"
#include "print/output.h"
#include "print/qr_code.h"

#include "support/qr_reader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korvana;

namespace {

// Written out here, not built by the program's own descriptor code.
const QString kDescriptor =
    QStringLiteral("SPD*1.0*ACC:CZ6508000000192000145399*AM:1234.50*CC:CZK*X-VS:7*MSG:FAKTURA 7*");

TEST(QrCode, ReadsBackFromThePrintedPage) {
    const std::optional<QrCode> code = QrCode::encode(kDescriptor);
    ASSERT_TRUE(code);
    Document doc;
    doc.startDoc();
    doc.textBox(QStringLiteral("Text nad kódem"), mm(10), mm(10), mm(60), mm(10));
    code->draw(doc, mm(40), mm(120), mm(30));
    doc.endDoc();

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("qr.pdf"));
    ASSERT_TRUE(writePdf(doc, pdf));
    EXPECT_EQ(test::qrCodesOnPage(pdf, 1), QStringList{kDescriptor});
}

TEST(QrCode, FrameAroundTheQuietZoneAndTheCaptionUnderIt) {
    const std::optional<QrCode> code = QrCode::encode(kDescriptor);
    ASSERT_TRUE(code);
    const double width = mm(30);
    const double module = width / code->size();
    Document doc;
    doc.startDoc();
    // Values unlike the frame's and the caption's own, so the checks at the end can tell that
    // drawing put them back.
    doc.setPenWidth(7);
    doc.setFontSize(12);
    code->draw(doc, mm(20), mm(50), width);

    const PageItems& items = doc.items(1);
    // Modules, frame and caption come in this order; std::get throws if an item is of another
    // kind.
    ASSERT_EQ(items.size(), 3u);
    const QRectF modules = std::get<ShapeItem>(items[0]).path.boundingRect();
    const RectItem frame = std::get<RectItem>(items[1]);
    const TextItem caption = std::get<TextItem>(items[2]);
    EXPECT_NEAR(modules.width(), width, 1e-6);
    EXPECT_NEAR(modules.height(), width, 1e-6);
    // The frame's pen is 1.5 pt, its inner edge four modules from the code.
    EXPECT_DOUBLE_EQ(frame.penWidth, 30);
    // The rectangle runs along the middle of its 30-unit pen, so 15 units lie on either side of
    // it.
    EXPECT_NEAR(modules.left() - (frame.rect.left() + 15), 4 * module, 1e-6);
    EXPECT_NEAR((frame.rect.bottom() - 15) - modules.bottom(), 4 * module, 1e-6);
    // The position given to draw is the frame's outer corner, so the modules start at mm(20) + 30
    // + 4 modules.
    EXPECT_NEAR(frame.rect.left() - 15, mm(20), 1e-6);
    EXPECT_NEAR(frame.rect.top() - 15, mm(50), 1e-6);
    EXPECT_NEAR(frame.rect.width() + 30, code->frameWidth(width), 1e-6);
    EXPECT_GE(code->frameWidth(width), mm(30));
    // "QR platba" in bold two modules under the frame, at its left edge.
    EXPECT_EQ(caption.text, QStringLiteral("QR platba"));
    EXPECT_TRUE(caption.font.bold);
    EXPECT_NEAR(caption.rect.left(), mm(20), 1e-6);
    EXPECT_NEAR(caption.rect.top() - (frame.rect.bottom() + 15), 2 * module, 1e-6);
    EXPECT_NEAR(caption.rect.bottom() - mm(50), code->height(doc, width), 1e-6);
    // What the document had in force is in force again.
    EXPECT_DOUBLE_EQ(doc.penWidth(), 7);
    EXPECT_EQ(doc.font().points, 12);
    EXPECT_FALSE(doc.font().bold);
}

TEST(QrCode, ATextTooLongForAnyCodeGivesNone) {
    // The largest QR code holds 7089 digits and fewer letters, so 8000 letters cannot fit.
    EXPECT_FALSE(QrCode::encode(QString(8000, u'A')).has_value());
}

} // namespace
