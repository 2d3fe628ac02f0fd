#include "ui/firms/firm_panel.h"
#include "ui/firms/firm_routines.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QListView>

namespace korvana {

void MainWindow::connectFirmCommands() {
    const auto run = [this](void (*routine)(MainWindow&)) {
        return [this, routine] { routine(*this); };
    };
    connect(menuItem(QStringLiteral("NF")), &QAction::triggered, this, run(NovaFirma));
    connect(menuItem(QStringLiteral("UF")), &QAction::triggered, this, run(UpraveniFirmy));
    connect(menuItem(QStringLiteral("SF")), &QAction::triggered, this, run(SmazaniFirmy));
    connect(toolbarButton(1), &QAction::triggered, this, run(NovaFirma));
    connect(toolbarButton(2), &QAction::triggered, this, run(UpraveniFirmy));
    connect(toolbarButton(3), &QAction::triggered, this, run(SmazaniFirmy));
    connect(firmPanel_, &FirmPanel::editRequested, this, run(UpraveniFirmy));
    // The right button on the list pops up the "&Firmy" menu itself.
    popUpMenuOn(firmPanel_->lstFirma(), "menu");
}

} // namespace korvana
