#include "ui/main/main_window.h"

#include "backup/backup.h"
#include "ui/firms/firm_panel.h"
#include "ui/invoices/invoice_panel.h"

#include <QAction>
#include <QDate>

namespace korvana {

void MainWindow::connectDataCommands() {
    const auto zaloha = [this] {
        backup::VytvoreniZalohy(session_, prompts_, QDate::currentDate());
    };
    const auto obnova = [this] {
        backup::VlozeniZalohovanychDat(session_, prompts_, [this] {
            firmPanel_->NacteniFirem();
            invoicePanel_->NacteniFaktur();
            invoicePanel_->NacteniPolozek();
        });
    };
    connect(menuItem(QStringLiteral("VZ")), &QAction::triggered, this, zaloha);
    connect(toolbarButton(9), &QAction::triggered, this, zaloha);
    connect(menuItem(QStringLiteral("VZD")), &QAction::triggered, this, obnova);
    connect(toolbarButton(10), &QAction::triggered, this, obnova);
}

} // namespace korvana
