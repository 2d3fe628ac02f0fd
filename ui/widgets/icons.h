#pragma once

#include <QIcon>
#include <QString>

namespace korvana {

// The pictures of the commands come from one set, never a mix: the Breeze icon theme (installed
// with the program; the desktop's own Breeze variant where it runs one) when it has a picture for
// every command, otherwise the program's own drawings in the same spirit: a building for a firm,
// a page for an invoice, a list for its items, with a badge for new, edit and delete. Both grey
// out a disabled command.
enum class IconSet { Theme, Drawn };

// The set the program uses on this machine; chosen once.
IconSet commandIconSet();

// The picture of a command by the objectName of its menu item or toolbar button ("NF",
// "tbNFirma", "VZ", "tbZD", ...); a null icon for a name that has none.
QIcon commandIcon(const QString& objectName);
QIcon commandIcon(const QString& objectName, IconSet set);

// The date fields' calendar button, from the same set.
QIcon calendarIcon();

} // namespace korvana
