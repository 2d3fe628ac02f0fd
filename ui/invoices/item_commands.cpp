#include "ui/main/main_window.h"

namespace korvana {

void MainWindow::connectItemCommands() {
    markUnbuilt({"NPolozka", "Upolozky", "SPolozky", "Nastaveni"}, {});
}

} // namespace korvana
