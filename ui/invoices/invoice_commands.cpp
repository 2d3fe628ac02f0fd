#include "ui/invoices/invoice_editor.h"
#include "ui/invoices/invoice_panel.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QListView>

namespace korvana {

void MainWindow::connectInvoiceCommands() {
    const struct {
        const char* menuItem;
        int toolbarPosition;
        void (*routine)(MainWindow&);
    } commands[] = {{"NFaktura", 5, NovaFaktura},
                    {"UFaktury", 6, UpraveniFaktury},
                    {"SFaktury", 7, SmazaniFaktury}};
    for (const auto& command : commands) {
        const auto run = [this, routine = command.routine] { routine(*this); };
        connect(menuItem(QString::fromUtf8(command.menuItem)), &QAction::triggered, this, run);
        connect(toolbarButton(command.toolbarPosition), &QAction::triggered, this, run);
    }
    // A double click on the list or a click on the shown header edits the invoice.
    connect(invoicePanel_, &InvoicePanel::editRequested, this, [this] { UpraveniFaktury(*this); });
    // The right mouse button on the list pops up the "Faktura" submenu.
    popUpMenuOn(invoicePanel_->lstFaktura(), "faktura");
}

} // namespace korvana
