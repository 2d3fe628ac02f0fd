#include "ui/main/main_window.h"

namespace korvana {

void MainWindow::connectInvoiceCommands() {
    markUnbuilt({"NFaktura", "UFaktury", "SFaktury"}, {6, 7});
}

} // namespace korvana
