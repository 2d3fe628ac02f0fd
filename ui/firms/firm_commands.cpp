#include "ui/application.h"
#include "ui/firms/firm_panel.h"
#include "ui/firms/firm_routines.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QListView>

namespace korvana {

void MainWindow::connectFirmCommands() {
    const auto run = [this](void (*routine)(MainWindow&)) {
        return guarded([this, routine] { routine(*this); });
    };
    connect(NF_, &QAction::triggered, this, run(NovaFirma));
    connect(UF_, &QAction::triggered, this, run(UpraveniFirmy));
    connect(SF_, &QAction::triggered, this, run(SmazaniFirmy));
    connect(firmPanel_, &FirmPanel::editRequested, this, run(UpraveniFirmy));
    // The right button on the list pops up the "&Firmy" menu itself.
    popUpMenuOn(firmPanel_->lstFirma(), menu_);
}

} // namespace korvana
