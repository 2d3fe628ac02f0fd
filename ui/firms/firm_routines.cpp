#include "ui/firms/firm_routines.h"

#include "core/prompts.h"
#include "store/firms.h"
#include "store/session.h"
#include "ui/firms/firm_editor.h"
#include "ui/firms/firm_panel.h"
#include "ui/main/main_window.h"

namespace korvana {

void NovaFirma(MainWindow& window) {
    window.selectTab(0);
    FirmEditor editor(window);
    editor.setWindowTitle(QStringLiteral("Nová firma..."));
    editor.setMode(FirmEditor::Mode::New);
    editor.exec();
}

void UpraveniFirmy(MainWindow& window) {
    window.selectTab(0);
    const QString name = window.firmPanel().currentName();
    if (name.isEmpty())
        return;
    std::optional<FirmRow> firm = FirmStore(window.session().database()).find(name);
    if (!firm)
        return;
    firm->Firma = name;
    FirmEditor editor(window);
    editor.fill(*firm);
    editor.setMode(FirmEditor::Mode::Edit);
    editor.exec();
}

void SmazaniFirmy(MainWindow& window) {
    window.selectTab(0);
    FirmPanel& panel = window.firmPanel();
    const QString name = panel.currentName();
    if (name.isEmpty())
        return;
    if (!window.prompts().confirm(QStringLiteral("Chcete odstranit firmu: - ") + name +
                                      QStringLiteral(" - ?"),
                                  QStringLiteral("Odstranění firmy z adresáře")))
        return;
    const int count = panel.count();
    const int position = panel.currentIndex();
    panel.refreshFirm(FirmStore(window.session().database()).remove(name));
    if (count == 1)
        panel.lstFirma_Click(); // nothing left: blanks the details
    else if (position == count - 1)
        panel.selectIndex(0);
    else
        panel.selectIndex(position); // now the firm that followed the deleted one
}

} // namespace korvana
