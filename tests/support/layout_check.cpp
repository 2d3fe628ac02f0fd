/*
 * Turns the drawn items of each page into rectangles in twips and reports the ones that collide or
 * stray. A first pass over a page measures the ink of its texts, checks their words and room, and
 * gathers lines, frame edges and pictures as plain areas. The comparisons between items follow
 * once the page is complete, because an item may clash with one drawn later. One ink measurer
 * serves the whole document, so its font cache carries over from page to page.
 */
#include "support/layout_check.h"

#include "print/text_layout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>

#include <map>
#include <memory>
#include <vector>

using namespace korvana;

namespace {

// Glyph outlines measured as the engine measures them: one font pixel is one twip.
class Ink {
public:
    Ink() : device_(1, 1, QImage::Format_RGB32) {
        // An inch is 0.0254 m, so 1440 twips per inch gives 56693 dots per metre. The image is a
        // single pixel because it lends its resolution and is never drawn on.
        const int dotsPerMetre = qRound(kTwipsPerInch / 0.0254);
        device_.setDotsPerMeterX(dotsPerMetre);
        device_.setDotsPerMeterY(dotsPerMetre);
    }
    QRectF of(const TextLine& line, const FontState& font) {
        // Metrics are built once per distinct key. A font property that changes the glyphs must be
        // part of the key, or two different fonts would share one set of metrics.
        auto found = metrics_.find(key(font));
        if (found == metrics_.end())
            found =
                metrics_
                    .emplace(key(font), std::make_unique<QFontMetricsF>(makeFont(font), &device_))
                    .first;
        // The tight rectangle is relative to the start of the baseline, so moving it by the line's
        // origin gives its place on the page.
        return found->second->tightBoundingRect(line.text).translated(line.origin);
    }

private:
    static std::tuple<double, bool, bool, bool> key(const FontState& f) {
        return {f.points, f.bold, f.italic, f.underline};
    }
    QImage device_;
    std::map<std::tuple<double, bool, bool, bool>, std::unique_ptr<QFontMetricsF>> metrics_;
};

struct InkedText {
    // Borrowed, not owned: the page's items must outlive the overlap check, which reads the text
    // through this pointer.
    const TextItem* item;
    std::vector<QRectF> lines; // the ink of each line that has any
};

// A rule as the area its pen covers; the thinnest pen is one twip.
QRectF ruleArea(const QLineF& line, double pen) {
    // A horizontal line has no height, and QRectF::intersects finds nothing for an empty area.
    // Widening by half the pen fixes that: a pen of 0 counts as 1 and adds 0.5 on each side.
    const double half = std::max(pen, 1.0) / 2;
    return QRectF(line.p1(), line.p2()).normalized().adjusted(-half, -half, half, half);
}

QString mmText(const QRectF& r) {
    return QStringLiteral("(%1, %2)-(%3, %4) mm")
        .arg(toMm(r.left()), 0, 'f', 2)
        .arg(toMm(r.top()), 0, 'f', 2)
        .arg(toMm(r.right()), 0, 'f', 2)
        .arg(toMm(r.bottom()), 0, 'f', 2);
}

// Runs of whitespace, line ends included, count as one separator, so a text wrapped at a blank
// yields the same words as the unwrapped one.
QStringList wordsOf(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

bool inside(const QRectF& inner, const QRectF& outer) {
    constexpr double slack = 0.5; // twips: rounding of the metrics
    return inner.left() >= outer.left() - slack && inner.top() >= outer.top() - slack &&
           inner.right() <= outer.right() + slack && inner.bottom() <= outer.bottom() + slack;
}

} // namespace

QStringList layoutProblems(const Document& doc) {
    QStringList problems;
    Ink ink;
    const double edge = mm(kPrintableEdgeMm);
    const QRectF printable(edge, edge, doc.pageWidth() - 2 * edge, doc.pageHeight() - 2 * edge);

    for (int page = 1; page <= doc.pageCount(); ++page) {
        const auto fault = [&](const QString& what) {
            problems.append(QStringLiteral("page %1: %2").arg(page).arg(what));
        };
        std::vector<InkedText> texts;
        std::vector<std::pair<QString, QRectF>> rules; // lines, frame edges, pictures
        for (const PageItem& item : doc.items(page)) {
            if (const auto* text = std::get_if<TextItem>(&item)) {
                InkedText inked{text, {}};
                QStringList drawnWords;
                for (const TextLine& line : text->lines) {
                    drawnWords += wordsOf(line.text);
                    const QRectF r = ink.of(line, text->font);
                    // A blank line has no ink and can neither leave its room nor overlap anything.
                    if (!r.isEmpty())
                        inked.lines.push_back(r);
                }
                const QString quoted = u'"' + text->text + u'"';
                // If "1234" is drawn as "12" and "34", the lists differ in length and the break is
                // reported. Words that were dropped or changed while laying out the text show up
                // here too.
                if (drawnWords != wordsOf(text->text))
                    fault(quoted + QStringLiteral(" is broken inside a word: ") + [&] {
                        QStringList shown;
                        for (const TextLine& line : text->lines)
                            shown.append(u'"' + line.text + u'"');
                        return shown.join(QStringLiteral(" / "));
                    }());
                for (const QRectF& r : inked.lines) {
                    if (!inside(r, text->room))
                        fault(quoted + QStringLiteral(" leaves its room: ink ") + mmText(r) +
                              QStringLiteral(", room ") + mmText(text->room));
                    if (!inside(r, printable))
                        fault(quoted + QStringLiteral(" leaves the printable page: ") + mmText(r));
                }
                texts.push_back(std::move(inked));
            } else if (const auto* line = std::get_if<LineItem>(&item)) {
                rules.emplace_back(QStringLiteral("a line"), ruleArea(line->line, line->penWidth));
            } else if (const auto* rect = std::get_if<RectItem>(&item)) {
                const QRectF r = rect->rect;
                // The four edges are separate areas because text inside a frame is normal; the
                // whole rectangle would clash with its own contents.
                const QLineF edges[] = {{r.topLeft(), r.topRight()},
                                        {r.topRight(), r.bottomRight()},
                                        {r.bottomLeft(), r.bottomRight()},
                                        {r.topLeft(), r.bottomLeft()}};
                for (const QLineF& e : edges)
                    rules.emplace_back(QStringLiteral("a frame ") + mmText(r),
                                       ruleArea(e, rect->penWidth));
            } else if (const auto* fill = std::get_if<FillItem>(&item); fill && !fill->background) {
                // Background fills are left out, since text may lie on them.
                rules.emplace_back(QStringLiteral("a picture"), fill->rect);
            } else if (const auto* shape = std::get_if<ShapeItem>(&item)) {
                rules.emplace_back(QStringLiteral("a picture"), shape->path.boundingRect());
            }
        }
        for (const auto& [what, area] : rules)
            if (!inside(area, printable))
                fault(what + QStringLiteral(" leaves the printable page: ") + mmText(area));

        for (std::size_t i = 0; i < texts.size(); ++i) {
            const QString quoted = u'"' + texts[i].item->text + u'"';
            for (const QRectF& a : texts[i].lines) {
                for (const auto& [what, area] : rules)
                    if (a.intersects(area))
                        fault(what + QStringLiteral(" runs through ") + quoted + u' ' + mmText(a));
                // Starting at i + 1 compares each pair of texts once and never sets the lines of
                // one text against each other.
                for (std::size_t j = i + 1; j < texts.size(); ++j)
                    for (const QRectF& b : texts[j].lines)
                        if (a.intersects(b))
                            fault(quoted + QStringLiteral(" overlaps \"") + texts[j].item->text +
                                  QStringLiteral("\" at ") + mmText(a.intersected(b)));
            }
        }
    }
    // The first faults say enough; a fault on every row would bury them.
    if (problems.size() > 20)
        problems.erase(problems.begin() + 20, problems.end());
    return problems;
}
