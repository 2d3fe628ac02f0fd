#include "ui/invoices/item_routines.h"

#include "core/dates.h"
#include "core/prompts.h"
#include "store/error.h"
#include "store/invoices.h"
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

// Another program or a tool changed or deleted the item or its invoice: the user is told and the
// grid shows what the file now holds (the invoice list too, when the invoice itself is gone);
// whatever window is open stays as it was.
void sayChangedElsewhere(MainWindow& window, const RecordChangedElsewhere& e,
                         std::int32_t invoice) {
    window.prompts().refuse(e.text());
    InvoicePanel& panel = window.invoicePanel();
    if (InvoiceStore(window.session().database()).exists(invoice) &&
        panel.currentNumber() == invoice)
        panel.NacteniPolozek();
    else
        panel.NacteniFaktur();
}

// Uložit in frmPolozka: a new item joins the invoice the editor was opened on and the window stays
// ready for the next one; an edited item is rewritten and the window closes. The grid is
// refreshed either way. The invoice is the one selected at the opening: a failed save refills
// the lists, and the next item must not land on whatever invoice is selected then.
void UlozeniPolozky(MainWindow& window, ItemEditor& editor, ItemRow item, std::int32_t invoice) {
    InvoicePanel& panel = window.invoicePanel();
    item.IDFaktury = invoice;
    ItemStore store(window.session().database());
    try {
        if (editor.mode() == ItemEditor::Mode::New) {
            item.IDPolozky = creationMoment(QDateTime::currentDateTime());
            store.insert(item);
        } else {
            store.update(item);
        }
    } catch (const RecordChangedElsewhere& e) {
        sayChangedElsewhere(window, e, invoice);
        return;
    }
    panel.NacteniPolozek();
    // An overdue invoice's total is in the status bar.
    panel.itemsWritten(invoice);
    if (editor.mode() == ItemEditor::Mode::New)
        editor.clearForNext();
    else
        editor.accept();
}

void runEditor(MainWindow& window, ItemEditor& editor) {
    const std::int32_t invoice = window.invoicePanel().currentNumber();
    QObject::connect(&editor, &ItemEditor::saveRequested, &editor,
                     guarded([&window, &editor, invoice](const ItemRow& item) {
                         UlozeniPolozky(window, editor, item, invoice);
                     }));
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
    window.session().settings().remember(keys::kEditedItem, item->NazevPolozky);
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
    const std::int32_t invoice = panel.currentNumber();
    try {
        ItemStore(window.session().database()).remove(rowId);
    } catch (const RecordChangedElsewhere& e) {
        sayChangedElsewhere(window, e, invoice);
        return;
    }
    panel.NacteniPolozek();
    panel.itemsWritten(invoice);
}

namespace {

// Uložit in frmNastaveni: both rates stored, then in force. When the settings file does not take
// them, the user is told, the rates in use stay those of the file, and Uložit can be pressed
// again; a reduced rate already written is put back, so the two never half change.
void UlozeniSazeb(MainWindow& window, VatSettings& dialog, const VatRates& rates) {
    Settings& settings = window.session().settings();
    const QString reducedBefore = settings.read(keys::kReducedRate);
    try {
        settings.write(keys::kReducedRate, QString::number(rates.reduced));
        try {
            settings.write(keys::kBasicRate, QString::number(rates.basic));
        } catch (const SettingsNotWritten&) {
            settings.remember(keys::kReducedRate, reducedBefore);
            throw;
        }
    } catch (const SettingsNotWritten& e) {
        window.session().rates() = readVatRates(settings);
        window.prompts().refuse(e.text());
        dialog.saveFailed();
        return;
    }
    window.session().rates() = rates;
}

} // namespace

void Nastaveni(MainWindow& window) {
    VatSettings dialog(window.session().rates(), window.prompts(), &window);
    // Both rates are stored and in force at once for the rest of the run; the window stays open.
    QObject::connect(&dialog, &VatSettings::saveRequested, &dialog,
                     guarded([&window, &dialog](const VatRates& rates) {
                         UlozeniSazeb(window, dialog, rates);
                     }));
    dialog.exec();
}

} // namespace korvana
