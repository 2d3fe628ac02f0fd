#include "ui/application.h"
#include "ui/invoices/invoice_panel.h"
#include "ui/invoices/invoice_routines.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QListView>

namespace korvana {

void MainWindow::connectInvoiceCommands() {
    const auto run = [this](void (*routine)(MainWindow&)) {
        return guarded([this, routine] { routine(*this); });
    };
    connect(NFaktura_, &QAction::triggered, this, run(NovaFaktura));
    connect(UFaktury_, &QAction::triggered, this, run(UpraveniFaktury));
    connect(SFaktury_, &QAction::triggered, this, run(SmazaniFaktury));
    connect(KFaktury_, &QAction::triggered, this,
            guarded([this] { KopieFaktury(*this, QDate::currentDate()); }));
    connect(Uhrazeno_, &QAction::triggered, this,
            guarded([this] { Uhrazeno(*this, QDate::currentDate()); }));
    connect(Splatnost_, &QAction::triggered, this, run(NastaveniSplatnosti));
    // A double click on the list or a click on the shown header edits the invoice.
    connect(invoicePanel_, &InvoicePanel::editRequested, this, run(UpraveniFaktury));
    // The right mouse button on the list pops up the "Faktura" submenu.
    popUpMenuOn(invoicePanel_->lstFaktura(), faktura_);
}

} // namespace korvana
