/*
 * Counts, cuts and cleans UTF-16 text by character, a surrogate pair being one character of two
 * units. Everything steps through the text with pairAt, so counts and cuts agree on where a
 * character ends. cleaned builds a new text, while clean only tests for what cleaned would change,
 * so their rules must change together.
 */
#include "core/text.h"

#include <algorithm>

namespace korvana {
namespace {

bool pairAt(QStringView text, qsizetype i) {
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
}

enum class Nul { Keep, Drop };

QString cleaned(QStringView text, Nul nul, qsizetype maxCharacters) {
    QString out;
    out.reserve(maxCharacters < 0 ? text.size() : std::min(text.size(), 2 * maxCharacters));
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size() && (maxCharacters < 0 || count < maxCharacters); ++i) {
        const QChar c = text[i];
        // Skipped before the count rises: with a limit of 2, 'a', null, 'b' still gives "ab".
        if (c.isNull() && nul == Nul::Drop)
            continue;
        if (pairAt(text, i)) {
            out.append(c);
            out.append(text[++i]);
        } else {
            // One unit replaces one unit, so a lone surrogate alters neither length nor count.
            out.append(c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c);
        }
        ++count;
    }
    return out;
}

// Whether `cleaned` would leave `text` as it is, apart from its length.
bool clean(QStringView text, Nul nul) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (pairAt(text, i))
            ++i;
        else if (text[i].isSurrogate() || (nul == Nul::Drop && text[i].isNull()))
            return false;
    }
    return true;
}

} // namespace

qsizetype characterCount(QStringView text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count) {
        if (pairAt(text, i))
            ++i;
    }
    return count;
}

qsizetype unitsOfFirstCharacters(QStringView text, qsizetype characters) {
    qsizetype i = 0;
    // Stops only between characters: for a pair followed by "a", 1 character gives 2 units, and 5
    // gives the whole length, 3.
    for (qsizetype count = 0; i < text.size() && count < characters; ++i, ++count) {
        if (pairAt(text, i))
            ++i;
    }
    return i;
}

QString withLoneSurrogatesReplaced(QStringView text) {
    return cleaned(text, Nul::Keep, -1);
}

QString cleanInput(QStringView text, qsizetype maxCharacters) {
    return cleaned(text, Nul::Drop, maxCharacters);
}

bool hasLoneSurrogate(QStringView text) {
    return !clean(text, Nul::Keep);
}

bool isCleanInput(QStringView text) {
    return clean(text, Nul::Drop);
}

} // namespace korvana
