#include "ui/main/main_window.h"

namespace korvana {

void MainWindow::connectFirmCommands() {
    markUnbuilt({"NF", "UF", "SF"}, {1, 2, 3});
}

} // namespace korvana
