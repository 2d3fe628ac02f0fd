#include "ui/firms/firm_routines.h"

#include "core/prompts.h"
#include "store/error.h"
#include "store/firms.h"
#include "store/session.h"
#include "ui/application.h"
#include "ui/firms/firm_editor.h"
#include "ui/firms/firm_panel.h"
#include "ui/main/main_window.h"

#include <optional>

namespace korvana {
namespace {

// The firm an editor was opened on: its name then and its place in the list.
struct EditedFirm {
    QString name;
    int position = 0;
};

// Another program or a tool changed or deleted the row: the user is told, the list shows what the
// file now holds, and whatever window is open stays as it was.
void sayChangedElsewhere(MainWindow& window, const RecordChangedElsewhere& e) {
    window.prompts().refuse(e.text());
    window.firmPanel().NacteniFirem();
}

// Uložit in frmFirma: a new name, or a changed one, must be free of any other firm's; the row is
// written, the list follows that one firm (it moves to its place in Czech order), and the window
// closes. `edited` is the firm the editor
// was opened on; the list may have been refilled since, so its selection no longer says.
void UlozeniFirmy(MainWindow& window, FirmEditor& editor, const FirmRow& firm,
                  const std::optional<EditedFirm>& edited) {
    FirmPanel& panel = window.firmPanel();
    FirmStore store(window.session().database());
    if (!edited) {
        if (store.exists(firm.Firma)) {
            editor.refuseDuplicate(false);
            return;
        }
        panel.refreshFirm(store.insert(firm));
        panel.selectName(firm.Firma);
    } else {
        // Letter case counts here: a name whose case alone changed is looked up and finds the
        // firm itself.
        if (firm.Firma != edited->name && store.exists(firm.Firma)) {
            editor.refuseDuplicate(true);
            return;
        }
        try {
            panel.refreshFirm(store.update(edited->name, firm));
        } catch (const RecordChangedElsewhere& e) {
            sayChangedElsewhere(window, e);
            return;
        }
        panel.selectIndex(edited->position);
    }
    editor.accept();
}

void runEditor(MainWindow& window, FirmEditor& editor,
               const std::optional<EditedFirm>& edited = std::nullopt) {
    QObject::connect(&editor, &FirmEditor::saveRequested, &editor,
                     guarded([&window, &editor, edited](const FirmRow& firm) {
                         UlozeniFirmy(window, editor, firm, edited);
                     }));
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
    runEditor(window, editor, EditedFirm{name, window.firmPanel().currentIndex()});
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
    try {
        panel.refreshFirm(FirmStore(window.session().database()).remove(name));
    } catch (const RecordChangedElsewhere& e) {
        sayChangedElsewhere(window, e);
        return;
    }
    if (count == 1)
        panel.lstFirma_Click(); // nothing left: blanks the details
    else if (position == count - 1)
        panel.selectIndex(0);
    else
        panel.selectIndex(position); // now the firm that followed the deleted one
}

} // namespace korvana
