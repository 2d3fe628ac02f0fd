#pragma once

#include "print/page_items.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace korvana {

// The QFont for a font state on a device of `deviceDpi`, sized so that it is `points` big on
// paper once the painter maps one unit to one twip. At 1440 dpi (the PDF and the measuring
// device) that is simply the point size.
QFont makeFont(const FontState& state, double deviceDpi = kTwipsPerInch);

// Splits at line breaks: CR LF, a lone CR or a lone LF each end a line. A trailing break gives
// an empty last line, so "name\r\n" is two lines; "" is one empty line.
QStringList splitLines(const QString& text);

// Measures and lays out text with the fonts that will be painted: metrics come from
// QFontMetricsF on a 1440-dpi device, so one font pixel is one twip and the model, the PDF and
// the printer agree. Keeps one metrics object per font state it has seen.
class TextMetrics {
public:
    TextMetrics();
    ~TextMetrics();
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    // The widest line's advance, in twips.
    double width(const QString& text, const FontState& font) const;
    // Number of lines × the line spacing, in twips.
    double height(const QString& text, const FontState& font) const;
    double lineSpacing(const FontState& font) const;
    // The advance of the widest word (a run between blanks or line breaks), in twips.
    double widestWord(const QString& text, const FontState& font) const;

    // `font` made smaller in kShrinkStep steps, down to kSmallestPoints, until the text (its
    // widest line, or with `wordsOnly` its widest word) is no wider than `width`; `font` itself
    // when it fits already. At the floor the text may still be too wide.
    FontState shrunk(const QString& text, const FontState& font, double width,
                     bool wordsOnly) const;

    // The lines of `text` broken at its line breaks and then wrapped at blanks to fit `width`
    // (a word wider than `width` is broken between characters).
    QStringList wrap(const QString& text, const FontState& font, double width) const;

    // A text item with `lines` placed in `box` by `align`: stacked one line spacing apart, the
    // block at the top or centred vertically, each line left, centred or right in the box.
    TextItem place(const QString& text, QStringList lines, const QRectF& box, const FontState& font,
                   Align align) const;

private:
    const QFontMetricsF& metrics(const FontState& font) const;

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace korvana
