#pragma once

#include <QString>
#include <QStringView>

namespace korvana {

// Text limits count characters, not UTF-16 units: a character outside the Basic Multilingual
// Plane (an emoji, say) counts once and is never cut in half.

// The number of characters in `text`.
qsizetype characterCount(QStringView text);

// The number of UTF-16 units that hold the first `characters` characters of `text`.
qsizetype unitsOfFirstCharacters(QStringView text, qsizetype characters);

// `text` with every lone surrogate (half of a pair without its other half) replaced by U+FFFD.
// Qt's own UTF-8 conversion would write "?" instead; either way the stored bytes are valid
// UTF-8, but U+FFFD is what a reader shows for a broken character.
QString withLoneSurrogatesReplaced(QStringView text);
bool hasLoneSurrogate(QStringView text);

// Text as the editors take it in: lone surrogates replaced as above and NUL characters dropped,
// since a NUL shows as nothing (or a blank) in a field but cuts the text short in any reader that
// takes it as a C string. At most the first `maxCharacters` characters are kept (counted after
// the cleaning; a negative number keeps them all).
QString cleanInput(QStringView text, qsizetype maxCharacters = -1);

// Whether cleanInput would leave `text` as it is, apart from its length.
bool isCleanInput(QStringView text);

} // namespace korvana
