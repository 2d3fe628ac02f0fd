#include "ui/invoices/item_routines.h"

#include "core/dates.h"
#include "core/prompts.h"
#include "store/items.h"
#include "store/session.h"
#include "ui/application.h"
#include "ui/invoices/invoice_panel.h"
#include "ui/invoices/item_editor.h"
#include "ui/invoices/vat_settings.h"
#include "ui/main/main_window.h"

#include <QDateTime>

namespace korvana {
namespace {

// Uložit in frmPolozka: a new item joins the selected invoice and the window stays ready for the
// next one; an edited item is rewritten and the window closes. The grid is refreshed either way.
void UlozeniPolozky(MainWindow& window, ItemEditor& editor, ItemRow item) {
    InvoicePanel& panel = window.invoicePanel();
    if (panel.currentText().isEmpty())
        return;
    item.IDFaktury = panel.currentNumber();
    ItemStore store(window.session().database());
    if (editor.mode() == ItemEditor::Mode::New) {
        item.IDPolozky = creationMoment(QDateTime::currentDateTime());
        store.insert(item);
        panel.NacteniPolozek();
        editor.clearForNext();
    } else {
        store.update(item);
        panel.NacteniPolozek();
        editor.accept();
    }
}

void runEditor(MainWindow& window, ItemEditor& editor) {
    QObject::connect(
        &editor, &ItemEditor::saveRequested, &editor,
        guarded([&window, &editor](const ItemRow& item) { UlozeniPolozky(window, editor, item); }));
    editor.exec();
}

} // namespace

void NovaPolozka(MainWindow& window) {
    InvoicePanel& panel = window.invoicePanel();
    if (panel.currentText().isEmpty())
        return;
    ItemEditor editor(window.session().rates(), window.prompts(), &window);
    editor.prepareNew();
    panel.setItemMode(InvoicePanel::ItemMode::New);
    runEditor(window, editor);
}

void UpraveniPolozky(MainWindow& window) {
    InvoicePanel& panel = window.invoicePanel();
    panel.makeFirstColumnCurrent();
    // The grid row's own database row: two items may share a name.
    const std::int64_t rowId = panel.currentItemRowId();
    if (rowId == 0)
        return;
    const std::optional<ItemRow> item = ItemStore(window.session().database()).find(rowId);
    if (!item)
        return;
    ItemEditor editor(window.session().rates(), window.prompts(), &window);
    editor.prepareEdit(*item);
    window.session().settings().write(keys::kEditedItem, item->NazevPolozky);
    panel.setItemMode(InvoicePanel::ItemMode::Edit);
    runEditor(window, editor);
}

void SmazaniPolozky(MainWindow& window) {
    InvoicePanel& panel = window.invoicePanel();
    panel.makeFirstColumnCurrent();
    const std::int64_t rowId = panel.currentItemRowId();
    if (rowId == 0)
        return;
    const QString name = panel.currentCellText();
    if (!window.prompts().confirm(QStringLiteral("Chcete odstranit položku - ") + name +
                                      QStringLiteral(" - ?"),
                                  QStringLiteral("Odstranění položky")))
        return;
    panel.setItemMode(InvoicePanel::ItemMode::Delete);
    ItemStore(window.session().database()).remove(rowId);
    panel.NacteniPolozek();
}

void Nastaveni(MainWindow& window) {
    VatSettings dialog(window.session().rates(), window.prompts(), &window);
    // Both rates are stored and in force at once for the rest of the run; the window stays open.
    QObject::connect(&dialog, &VatSettings::saveRequested, &dialog,
                     guarded([&window](const VatRates& rates) {
                         Settings& settings = window.session().settings();
                         settings.write(keys::kReducedRate, QString::number(rates.reduced));
                         settings.write(keys::kBasicRate, QString::number(rates.basic));
                         window.session().rates() = rates;
                     }));
    dialog.exec();
}

} // namespace korvana
