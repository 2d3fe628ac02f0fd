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

} // namespace korvana
