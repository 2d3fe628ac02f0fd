/*
 * Connects two actions to the backup routines through guarded(), so an exception from either
 * reaches handleFailure.
 */
#include "ui/main/main_window.h"

#include "backup/backup.h"
#include "ui/application.h"
#include "ui/firms/firm_panel.h"
#include "ui/invoices/invoice_panel.h"

#include <QAction>
#include <QDate>

namespace korvana {

void MainWindow::connectDataCommands() {
    // The date is read at each trigger, so a program left open past midnight passes the new day.
    connect(VZ_, &QAction::triggered, this,
            guarded([this] { backup::VytvoreniZalohy(session_, prompts_, QDate::currentDate()); }));
    connect(VZD_, &QAction::triggered, this, guarded([this] {
                backup::VlozeniZalohovanychDat(session_, prompts_, [this] {
                    firmPanel_->NacteniFirem();
                    invoicePanel_->NacteniFaktur();
                    invoicePanel_->NacteniPolozek();
                });
            }));
}

} // namespace korvana
