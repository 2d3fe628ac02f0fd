/*
 * Turns text into a square grid of modules and draws it with its quiet zone, frame and caption.
 * encode() copies the library's modules into a plain grid, and the other methods work from that
 * alone. Their measures derive from one module, codeWidth / size_, so the picture scales with
 * codeWidth except for the pen and the caption text. height() and draw() must keep to the same
 * sums, or the space a caller reserves would not match the picture.
 */
#include "print/qr_code.h"

#include "print/document.h"

#include <QPainterPath>

#include <qrcodegen.hpp>

namespace korvana {
namespace {

const FontState kCaptionFont{9, true, false, false};

} // namespace

const QString& QrCode::caption() {
    static const QString text = QStringLiteral("QR platba");
    return text;
}

std::optional<QrCode> QrCode::encode(const QString& text) {
    using qrcodegen::QrSegment;
    try {
        const QByteArray utf8 = text.toUtf8();
        // makeSegments() reads a C string, so the text ends at its first NUL character.
        const std::vector<QrSegment> segments = QrSegment::makeSegments(utf8.constData());
        const qrcodegen::QrCode code = qrcodegen::QrCode::encodeSegments(
            segments, qrcodegen::QrCode::Ecc::MEDIUM, qrcodegen::QrCode::MIN_VERSION,
            qrcodegen::QrCode::MAX_VERSION, -1, false);
        const int size = code.getSize();
        std::vector<bool> dark;
        dark.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
        // Rows outside, columns inside, as dark() expects: in a code of 21 modules, (3, 2) is
        // entry 2 * 21 + 3 = 45.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                dark.push_back(code.getModule(x, y));
        return QrCode(size, std::move(dark));
    } catch (const qrcodegen::data_too_long&) {
        return std::nullopt;
    }
}

double QrCode::frameWidth(double codeWidth) const {
    // With 25 modules in 1000 twips a module is 40, so the frame measures 1000 + 320 + 60 = 1380.
    const double module = codeWidth / size_;
    return codeWidth + 2 * kQuietModules * module + 2 * kFramePen;
}

double QrCode::height(Document& doc, double codeWidth) const {
    // Text is measured in the document's font in force, so the caption font is set for the
    // measuring and the caller's put back.
    const FontState inForce = doc.font();
    doc.setFont(kCaptionFont);
    const double captionHeight = doc.textHeight(caption());
    doc.setFont(inForce);
    return frameWidth(codeWidth) + kCaptionGapModules * codeWidth / size_ + captionHeight;
}

void QrCode::draw(Document& doc, double left, double top, double codeWidth) const {
    const double module = codeWidth / size_;
    const double outer = frameWidth(codeWidth);
    const double codeLeft = left + kFramePen + kQuietModules * module;
    const double codeTop = top + kFramePen + kQuietModules * module;

    // One rectangle per run of dark modules in a row, all in one shape.
    QPainterPath modules;
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_;) {
            if (!dark(x, y)) {
                ++x;
                continue;
            }
            const int from = x;
            // Stops at a light module or at the row's end, leaving x there for the outer loop.
            // Merged runs have no inner edges where antialiasing could show a thin light line.
            while (x < size_ && dark(x, y))
                ++x;
            modules.addRect(codeLeft + from * module, codeTop + y * module, (x - from) * module,
                            module);
        }
    }
    doc.shape(modules);

    // The pen is centred on the rectangle's edges: its inner edge lies on the quiet zone.
    const double pen = doc.penWidth();
    doc.setPenWidth(kFramePen);
    // For left 0 and outer 1380 the rectangle runs from 15 to 1365, so the 30-twip pen covers
    // exactly 0 to 30 and 1350 to 1380.
    const double half = kFramePen / 2;
    doc.rectangle(left + half, top + half, left + outer - half, top + outer - half);
    doc.setPenWidth(pen);

    const FontState inForce = doc.font();
    const Align align = doc.alignment();
    doc.setFont(kCaptionFont);
    doc.setAlignment(Align::LeftTop);
    doc.textBox(caption(), left, top + outer + kCaptionGapModules * module,
                doc.textWidth(caption()) + 200, doc.textHeight(caption()));
    doc.setFont(inForce);
    doc.setAlignment(align);
}

} // namespace korvana
