#include "ui/firms/firm_routines.h"

#include "core/prompts.h"
#include "store/firms.h"
#include "store/session.h"
#include "ui/application.h"
#include "ui/firms/firm_editor.h"
#include "ui/firms/firm_panel.h"
#include "ui/main/main_window.h"

namespace korvana {
namespace {

// Uložit in frmFirma: a new name, or a changed one, must be free of any other firm's; the row is
// written, the list follows that one firm (it moves to its place in Czech order), and the window
// closes.
void UlozeniFirmy(MainWindow& window, FirmEditor& editor, const FirmRow& firm) {
    FirmPanel& panel = window.firmPanel();
    FirmStore store(window.session().database());
    if (editor.mode() == FirmEditor::Mode::New) {
        if (store.exists(firm.Firma)) {
            editor.refuseDuplicate(false);
            return;
        }
        panel.refreshFirm(store.insert(firm));
        panel.selectName(firm.Firma);
    } else {
        const int position = panel.currentIndex();
        const QString oldName = panel.currentName();
        // Letter case counts here: a name whose case alone changed is looked up and finds the
        // firm itself.
        if (firm.Firma != oldName && store.exists(firm.Firma)) {
            editor.refuseDuplicate(true);
            return;
        }
        panel.refreshFirm(store.update(oldName, firm));
        panel.selectIndex(position);
    }
    editor.accept();
}

void runEditor(MainWindow& window, FirmEditor& editor) {
    QObject::connect(
        &editor, &FirmEditor::saveRequested, &editor,
        guarded([&window, &editor](const FirmRow& firm) { UlozeniFirmy(window, editor, firm); }));
    editor.exec();
}

} // namespace

void NovaFirma(MainWindow& window) {
    window.selectTab(0);
    FirmEditor editor(window.prompts(), &window);
    editor.setWindowTitle(QStringLiteral("Nová firma..."));
    editor.setMode(FirmEditor::Mode::New);
    runEditor(window, editor);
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
    FirmEditor editor(window.prompts(), &window);
    editor.fill(*firm);
    editor.setMode(FirmEditor::Mode::Edit);
    runEditor(window, editor);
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
