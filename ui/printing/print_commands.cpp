/*
 * Connects the print actions and the invoice panel's button to NahledFaktury and VypisFirem. Menu
 * item and button share one handler, and the current invoice number or firm name is read when the
 * command runs, not when it is connected.
 */
#include "ui/main/main_window.h"

#include "print/firm_listing.h"
#include "print/tax_document.h"
#include "ui/application.h"
#include "ui/firms/firm_panel.h"
#include "ui/invoices/invoice_panel.h"

#include <QAction>
#include <QPushButton>

namespace korvana {

void MainWindow::connectPrintCommands() {
    const auto nahled = guarded(
        [this] { NahledFaktury(session_, prompts_, invoicePanel_->currentNumber(), this); });
    const auto vypis =
        guarded([this] { VypisFirem(session_, prompts_, firmPanel_->currentName(), this); });
    connect(TiskFaktury_, &QAction::triggered, this, nahled);
    connect(invoicePanel_->cmdfaktura(), &QPushButton::clicked, this, nahled);
    connect(TiskPK_, &QAction::triggered, this, vypis);
    connect(tbTiskFirem_, &QAction::triggered, this, vypis);
}

} // namespace korvana
