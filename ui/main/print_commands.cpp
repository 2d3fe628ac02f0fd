/*
 * Passes two print command names and a number to markUnbuilt.
 */
#include "ui/main/main_window.h"

namespace korvana {

void MainWindow::connectPrintCommands() {
    markUnbuilt({"TiskFaktury", "TiskPK"}, {12});
}

} // namespace korvana
