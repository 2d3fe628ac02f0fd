#include "print/text_layout.h"

#include <QImage>

#include <algorithm>

namespace korvana {

namespace {

// Wrapping tolerates rounding: a box made exactly as wide as its text keeps it on one line.
constexpr double kFitSlack = 0.01;

} // namespace

QFont makeFont(const FontState& state, double deviceDpi) {
    QFont font(documentTypeface());
    font.setPointSizeF(state.points * kTwipsPerInch / deviceDpi);
    font.setBold(state.bold);
    font.setItalic(state.italic);
    font.setUnderline(state.underline);
    // Unhinted outlines measure the same on every device, so line positions do not drift
    // between the model, the preview and the paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

struct TextMetrics::Private {
    QImage device;
    std::vector<std::pair<FontState, std::unique_ptr<QFontMetricsF>>> cache;
    const QFontMetricsF* last = nullptr;
    FontState lastFont;
};

TextMetrics::TextMetrics() : d(std::make_unique<Private>()) {
    d->device = QImage(1, 1, QImage::Format_RGB32);
    const int dotsPerMetre = qRound(kTwipsPerInch / 0.0254);
    d->device.setDotsPerMeterX(dotsPerMetre);
    d->device.setDotsPerMeterY(dotsPerMetre);
}

TextMetrics::~TextMetrics() = default;

const QFontMetricsF& TextMetrics::metrics(const FontState& font) const {
    if (d->last && d->lastFont == font)
        return *d->last;
    auto found = std::find_if(d->cache.begin(), d->cache.end(),
                              [&](const auto& entry) { return entry.first == font; });
    if (found == d->cache.end()) {
        d->cache.emplace_back(font, std::make_unique<QFontMetricsF>(makeFont(font), &d->device));
        found = std::prev(d->cache.end());
    }
    d->last = found->second.get();
    d->lastFont = font;
    return *d->last;
}

double TextMetrics::width(const QString& text, const FontState& font) const {
    const QFontMetricsF& fm = metrics(font);
    // Most texts are one line: no need to split them.
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return fm.horizontalAdvance(text);
    double widest = 0;
    for (const QString& line : splitLines(text))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

double TextMetrics::height(const QString& text, const FontState& font) const {
    return splitLines(text).size() * lineSpacing(font);
}

double TextMetrics::lineSpacing(const FontState& font) const {
    return metrics(font).lineSpacing();
}

double TextMetrics::widestWord(const QString& text, const FontState& font) const {
    const QFontMetricsF& fm = metrics(font);
    double widest = 0;
    for (const QString& line : splitLines(text))
        for (const QString& word : line.split(u' ', Qt::SkipEmptyParts))
            widest = std::max(widest, fm.horizontalAdvance(word));
    return widest;
}

FontState TextMetrics::shrunk(const QString& text, const FontState& font, double width,
                              bool wordsOnly) const {
    const auto fits = [&](const FontState& f) {
        return (wordsOnly ? widestWord(text, f) : this->width(text, f)) <= width + kFitSlack;
    };
    FontState f = font;
    while (!fits(f) && f.points - kShrinkStep >= kSmallestPoints - 1e-9)
        f.points -= kShrinkStep;
    return f;
}

QStringList TextMetrics::wrap(const QString& text, const FontState& font, double width) const {
    const QFontMetricsF& fm = metrics(font);
    const double limit = width + kFitSlack;
    QStringList out;
    for (const QString& line : splitLines(text)) {
        if (fm.horizontalAdvance(line) <= limit) {
            out.append(line);
            continue;
        }
        // Greedy at single blanks; runs of blanks inside a line are kept as they are.
        QString current;
        bool started = false;
        for (const QString& word : line.split(u' ')) {
            const QString candidate = started ? current + u' ' + word : word;
            if (!started || fm.horizontalAdvance(candidate) <= limit) {
                current = candidate;
                started = true;
            } else {
                out.append(current);
                current = word;
            }
            // A word wider than the box is cut between characters. Only the head being cut is
            // measured and the rest is not copied, so a word of many thousand characters costs
            // its length, not its length squared.
            qsizetype start = 0;
            while (current.size() - start > 1 &&
                   (start > 0 || fm.horizontalAdvance(current) > limit)) {
                qsizetype fits = 1;
                while (start + fits < current.size() &&
                       fm.horizontalAdvance(current.mid(start, fits + 1)) <= limit)
                    ++fits;
                if (start + fits == current.size())
                    break;
                out.append(current.mid(start, fits));
                start += fits;
            }
            if (start > 0)
                current = current.mid(start);
        }
        out.append(current);
    }
    return out;
}

TextItem TextMetrics::place(const QString& text, QStringList lines, const QRectF& box,
                            const FontState& font, Align align) const {
    const QFontMetricsF& fm = metrics(font);
    const double spacing = fm.lineSpacing();
    const double blockHeight = lines.size() * spacing;
    double top = box.top();
    if (isMiddle(align))
        top += (box.height() - blockHeight) / 2;
    // The leading is shared above and below the glyphs, so one line sits centred in its slot.
    const double baseline = fm.leading() / 2 + fm.ascent();

    TextItem item{text, box, font, align, {}, box};
    item.lines.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        double x = box.left();
        if (isCenter(align) || isRight(align)) {
            const double free = box.width() - fm.horizontalAdvance(lines[i]);
            x += isCenter(align) ? free / 2 : free;
        }
        item.lines.push_back({std::move(lines[i]), QPointF(x, top + i * spacing + baseline)});
    }
    return item;
}

} // namespace korvana
