#include "print/renderer.h"

#include "print/text_layout.h"

#include <QPainter>

#include <cmath>

namespace korvana {

namespace {

struct ItemPainter {
    QPainter& painter;
    double dpi;
    double devicePixelsPerTwip;
    // Table cells mostly share one font: building a QFont per cell would cost more than its text.
    bool fontSet = false;
    FontState font;

    // A line never gets thinner than one device pixel, so a 1-twip frame still shows when the
    // page is scaled down in the preview; width 0 is that thinnest line everywhere.
    QPen penOf(double width) const {
        QPen pen(Qt::black, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        if (width * devicePixelsPerTwip < 1) {
            pen.setWidth(0);
            pen.setCosmetic(true);
        }
        return pen;
    }

    void operator()(const TextItem& item) {
        if (!fontSet || font != item.font) {
            painter.setFont(makeFont(item.font, dpi));
            font = item.font;
            fontSet = true;
        }
        painter.setPen(Qt::black);
        for (const TextLine& line : item.lines)
            if (!line.text.isEmpty())
                painter.drawText(line.origin, line.text);
    }
    void operator()(const LineItem& item) const {
        painter.setPen(penOf(item.penWidth));
        painter.drawLine(item.line);
    }
    void operator()(const RectItem& item) const {
        painter.setPen(penOf(item.penWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item.rect);
    }
    void operator()(const FillItem& item) const { painter.fillRect(item.rect, item.color); }
    void operator()(const ShapeItem& item) const { painter.fillPath(item.path, Qt::black); }
};

} // namespace

void paintItems(const PageItems& items, QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QTransform toDevice = painter.deviceTransform();
    ItemPainter paint{painter,
                      static_cast<double>(painter.device()->logicalDpiY()),
                      std::sqrt(std::abs(toDevice.determinant())),
                      false,
                      {}};
    for (const PageItem& item : items)
        std::visit(paint, item);
    painter.restore();
}

} // namespace korvana
