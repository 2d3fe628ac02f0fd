#include "ui/invoices/invoice_panel.h"
#include "ui/invoices/item_editor.h"
#include "ui/invoices/vat_settings.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QPushButton>
#include <QTableWidget>

namespace korvana {

void MainWindow::connectItemCommands() {
    InvoicePanel& panel = invoicePanel();
    auto wire = [this](const char* menuName, QPushButton* button, void (*routine)(MainWindow&)) {
        connect(menuItem(QString::fromUtf8(menuName)), &QAction::triggered, this,
                [this, routine] { routine(*this); });
        if (button)
            connect(button, &QPushButton::clicked, this, [this, routine] { routine(*this); });
    };
    wire("NPolozka", panel.cmdNP(), &NovaPolozka);
    wire("Upolozky", panel.cmdUP(), &UpraveniPolozky);
    wire("SPolozky", panel.cmdSP(), &SmazaniPolozky);
    connect(panel.GPolozka(), &QTableWidget::cellDoubleClicked, this,
            [this] { UpraveniPolozky(*this); });

    // The right mouse button on the grid pops up the "Položka" submenu.
    popUpMenuOn(panel.GPolozka(), "Polozka");

    connect(menuItem(QStringLiteral("Nastaveni")), &QAction::triggered, this, [this] {
        VatSettings dialog(*this);
        dialog.exec();
    });
}

} // namespace korvana
