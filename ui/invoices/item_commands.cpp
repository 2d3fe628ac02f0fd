/*
 * Routes the item commands of the main window to their routines. Menu actions, panel buttons and a
 * double click on the grid share the same three routines, so a change to one routine reaches each
 * of these routes.
 */
#include "ui/application.h"
#include "ui/invoices/invoice_panel.h"
#include "ui/invoices/item_routines.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QPushButton>
#include <QTableWidget>

namespace korvana {

void MainWindow::connectItemCommands() {
    // The routine pointer is captured by value because the handler outlives this call. The routine
    // gets only the window, so a double click's row and column are not passed on.
    const auto run = [this](void (*routine)(MainWindow&)) {
        return guarded([this, routine] { routine(*this); });
    };
    InvoicePanel& panel = invoicePanel();
    connect(NPolozka_, &QAction::triggered, this, run(NovaPolozka));
    connect(Upolozky_, &QAction::triggered, this, run(UpraveniPolozky));
    connect(SPolozky_, &QAction::triggered, this, run(SmazaniPolozky));
    connect(panel.cmdNP(), &QPushButton::clicked, this, run(NovaPolozka));
    connect(panel.cmdUP(), &QPushButton::clicked, this, run(UpraveniPolozky));
    connect(panel.cmdSP(), &QPushButton::clicked, this, run(SmazaniPolozky));
    connect(panel.GPolozka(), &QTableWidget::cellDoubleClicked, this, run(UpraveniPolozky));
    // The right mouse button on the grid pops up the "Položka" submenu.
    popUpMenuOn(panel.GPolozka(), Polozka_);

    connect(Nastaveni_, &QAction::triggered, this, run(Nastaveni));
}

} // namespace korvana
