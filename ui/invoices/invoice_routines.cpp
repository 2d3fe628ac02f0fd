#include "ui/invoices/invoice_routines.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "core/prompts.h"
#include "store/invoices.h"
#include "store/session.h"
#include "ui/application.h"
#include "ui/firms/firm_panel.h"
#include "ui/invoices/invoice_editor.h"
#include "ui/invoices/invoice_panel.h"
#include "ui/main/main_window.h"

#include <limits>

namespace korvana {
namespace {

// Uložit in frmFaktura: a new number, or a changed one, must be free; the header is written, the
// list refilled on the invoice, and the window closes.
void UlozeniFaktury(MainWindow& main, InvoiceEditor& editor, const InvoiceRow& invoice) {
    InvoiceStore store(main.session().database());
    InvoicePanel& panel = main.invoicePanel();
    if (editor.mode() == InvoiceEditor::Mode::New) {
        if (store.exists(invoice.IDFaktury)) {
            editor.refuseDuplicate();
            return;
        }
        store.insert(invoice);
        panel.NacteniFaktur();
        // The saved invoice, also when the number was typed with leading zeros or trailing text.
        panel.selectText(QString::number(invoice.IDFaktury));
    } else {
        const int position = panel.currentIndex();
        const QString oldText = panel.currentText();
        // An unchanged text is the invoice's own number; any other text must be a free number.
        if (editor.numberText() != oldText && store.exists(invoice.IDFaktury)) {
            editor.refuseDuplicate();
            return;
        }
        store.update(invoiceNumberOfListText(oldText), invoice);
        panel.NacteniFaktur();
        panel.selectIndex(position);
    }
    editor.accept();
}

void runEditor(MainWindow& main, InvoiceEditor& editor) {
    QObject::connect(&editor, &InvoiceEditor::saveRequested, &editor,
                     guarded([&main, &editor](const InvoiceRow& invoice) {
                         UlozeniFaktury(main, editor, invoice);
                     }));
    editor.exec();
}

} // namespace

void NovaFaktura(MainWindow& main) {
    main.selectTab(1);
    InvoiceEditor editor(main.session(), main.prompts(), InvoiceEditor::Mode::New, &main);
    editor.offerNumber(QString::number(InvoiceStore(main.session().database()).nextNumber()));
    editor.fillFirmLists(main.firmPanel().allNames());
    // Runs on the empty supplier name: finds no firm and remembers the empty name.
    editor.chooseSupplier();
    const QDate today = QDate::currentDate();
    editor.setDates(today, today);
    runEditor(main, editor);
}

void UpraveniFaktury(MainWindow& main) {
    main.selectTab(1);
    InvoicePanel& panel = main.invoicePanel();
    if (panel.currentText().isEmpty())
        return;
    const std::optional<InvoiceRow> invoice =
        InvoiceStore(main.session().database()).find(panel.currentNumber());
    if (!invoice)
        return;
    InvoiceEditor editor(main.session(), main.prompts(), InvoiceEditor::Mode::Edit, &main);
    editor.load(*invoice);
    editor.fillFirmLists(main.firmPanel().allNames());
    runEditor(main, editor);
}

void SmazaniFaktury(MainWindow& main) {
    main.selectTab(1);
    InvoicePanel& panel = main.invoicePanel();
    const QString selected = panel.currentText();
    if (selected.isEmpty())
        return;
    if (!main.prompts().confirm(QStringLiteral("Chcete odstranit fakturu č. ") + selected +
                                    QStringLiteral(" - ?"),
                                QStringLiteral("Odstranění faktury")))
        return;
    const int count = panel.count();
    const int position = panel.currentIndex();
    InvoiceStore(main.session().database()).remove(panel.currentNumber());
    panel.NacteniFaktur();
    if (count == 1)
        panel.lstFaktura_Click(); // nothing selected: clears the panel
    else if (position == count - 1)
        panel.selectIndex(0);
    else
        panel.selectIndex(position); // the invoice that followed the deleted one
}

void KopieFaktury(MainWindow& main, QDate today) {
    main.selectTab(1);
    InvoicePanel& panel = main.invoicePanel();
    if (panel.currentText().isEmpty())
        return;
    InvoiceStore store(main.session().database());
    const std::int32_t from = panel.currentNumber();
    std::optional<InvoiceRow> copy = store.find(from);
    if (!copy)
        return;
    const std::int64_t next = store.nextNumber();
    if (next > std::numeric_limits<std::int32_t>::max()) {
        main.prompts().refuse(QStringLiteral("Další číslo faktury už nelze přidělit."));
        return;
    }
    copy->IDFaktury = std::int32_t(next);
    copy->DatumVystaveni = formatShortDate(today);
    copy->DatumUZP = formatShortDate(today);
    store.insertCopy(*copy, from);
    panel.NacteniFaktur();
    panel.selectText(QString::number(copy->IDFaktury));
}

} // namespace korvana
