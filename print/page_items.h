#pragma once

#include <QColor>
#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <variant>
#include <vector>

// The vocabulary of printed pages: units, font state, alignment, and the items a page is made of.
// Everything here is plain data; print/renderer.h paints it, print/document.h produces it.

namespace korvana {

// Twips: 1/1440 inch, the unit of every position and size in a document.
inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerMm = kTwipsPerInch / 25.4;
inline constexpr double kTwipsPerPoint = kTwipsPerInch / 72.0;

// Millimetres to twips: doc.textBox(s, mm(10), mm(21), ...).
constexpr double mm(double millimetres) {
    return millimetres * kTwipsPerMm;
}
// Twips to millimetres, for tests and messages.
constexpr double toMm(double twips) {
    return twips / kTwipsPerMm;
}

// The six alignments: horizontal left/centre/right, each at the top or the vertical middle.
enum class Align { LeftTop, CenterTop, RightTop, LeftMiddle, CenterMiddle, RightMiddle };

constexpr bool isMiddle(Align a) {
    return a == Align::LeftMiddle || a == Align::CenterMiddle || a == Align::RightMiddle;
}
constexpr bool isCenter(Align a) {
    return a == Align::CenterTop || a == Align::CenterMiddle;
}
constexpr bool isRight(Align a) {
    return a == Align::RightTop || a == Align::RightMiddle;
}

// The font of a document is always the one typeface; only these change.
struct FontState {
    double points = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const FontState&, const FontState&) = default;
};

// How a text too wide for its place is made to fit, so that a number, a date or a word is never
// split across lines and nothing leaves its block.
enum class Fit {
    Wrap,   // wraps at blanks and grows downwards; a word wider than the place shrinks the font
    Shrink, // stays on one line: the font steps down until it fits
};
// Shrinking goes in steps of half a point and stops at 6 pt, the smallest size still read
// without effort on paper. Only a word too wide even then is broken, so nothing is lost.
inline constexpr double kShrinkStep = 0.5;
inline constexpr double kSmallestPoints = 6;

// The one typeface of printed documents (Arial metrics).
inline QString documentTypeface() {
    return QStringLiteral("Liberation Sans");
}

// One line of a text item: its text and where its baseline starts, in twips from the page's
// top-left corner. The model places every line, so the renderer only paints.
struct TextLine {
    QString text;
    QPointF origin;
};

// A string drawn in a box: `text` as given, `lines` as laid out (line breaks and word wrap
// applied), `rect` the box, with the font and alignment that were in force. `room` is the block
// the text belongs to (a header block, a table cell, the page): its ink must stay inside it.
struct TextItem {
    QString text;
    QRectF rect;
    FontState font;
    Align align = Align::LeftTop;
    std::vector<TextLine> lines;
    QRectF room;
};

// A straight line; pen width in twips, 0 = the thinnest line the device can draw.
struct LineItem {
    QLineF line;
    double penWidth = 0;
};

// A hollow rectangle drawn with the pen.
struct RectItem {
    QRectF rect;
    double penWidth = 0;
};

// A filled area without outline: the shading under a table's caption row (a background, which
// texts may lie on), or a part of a picture such as a module of a QR code (which they may not).
struct FillItem {
    QRectF rect;
    QColor color;
    bool background = false;
};

// A black shape without outline, filled as one: squares that touch (a QR code's modules) show no
// seam between them, as separate fills would where their edges fall between device pixels.
struct ShapeItem {
    QPainterPath path;
};

using PageItem = std::variant<TextItem, LineItem, RectItem, FillItem, ShapeItem>;
using PageItems = std::vector<PageItem>;

} // namespace korvana
