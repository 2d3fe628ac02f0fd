/*
 * Passes two names and two numbers to markUnbuilt in one call.
 */
#include "ui/main/main_window.h"

namespace korvana {

void MainWindow::connectDataCommands() {
    markUnbuilt({"VZ", "VZD"}, {9, 10});
}

} // namespace korvana
