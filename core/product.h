#pragma once

#include <QString>

namespace korvana::product {

// The product name: the main window's caption, the default message title, the settings key.
inline QString name() {
    return QStringLiteral("Korvana");
}
// Set at build time (CMake KORVANA_PUBLISHER); printed in document footers.
inline QString publisher() {
    return QStringLiteral(KORVANA_PUBLISHER);
}
// The comments line of the document footers, empty.
inline QString comments() {
    return QString();
}

} // namespace korvana::product
