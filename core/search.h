#pragma once

#include <QString>
#include <QStringView>

namespace korvana {

// Text as the search boxes compare it: lower case, without diacritics ("Šťastný" -> "stastny"),
// so that a typed "stastny" or "CHRUDIM" finds the name however it is written. Characters
// without a Latin base letter keep their case-folded form.
QString foldForSearch(QStringView text);

} // namespace korvana
