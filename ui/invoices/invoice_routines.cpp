#include "ui/invoices/invoice_routines.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "core/payment.h"
#include "core/prompts.h"
#include "store/error.h"
#include "store/invoices.h"
#include "store/session.h"
#include "ui/application.h"
#include "ui/firms/firm_panel.h"
#include "ui/invoices/due_period.h"
#include "ui/invoices/invoice_editor.h"
#include "ui/invoices/invoice_panel.h"
#include "ui/invoices/paid_date.h"
#include "ui/main/main_window.h"

#include <limits>
#include <optional>

namespace korvana {
namespace {

// The invoice an editor was opened on: its number as the list showed it, and its place there.
struct EditedInvoice {
    QString text;
    int position = 0;
};

// Another program or a tool changed or deleted the invoice: the user is told, the list shows what
// the file now holds, and whatever window is open stays as it was.
void sayChangedElsewhere(MainWindow& main, const RecordChangedElsewhere& e) {
    main.prompts().refuse(e.text());
    main.invoicePanel().NacteniFaktur();
}

// Uložit in frmFaktura: a new number, or a changed one, must be free; the header is written, the
// list refilled on the invoice, and the window closes. `edited` is the invoice the editor was
// opened on; the list may have been refilled since, so its selection no longer says.
void UlozeniFaktury(MainWindow& main, InvoiceEditor& editor, const InvoiceRow& invoice,
                    const std::optional<EditedInvoice>& edited) {
    InvoiceStore store(main.session().database());
    InvoicePanel& panel = main.invoicePanel();
    if (!edited) {
        if (store.exists(invoice.IDFaktury)) {
            editor.refuseDuplicate();
            return;
        }
        store.insert(invoice);
        panel.invoicesWritten({invoice.IDFaktury});
        // The saved invoice, also when the number was typed with leading zeros or trailing text.
        panel.selectText(QString::number(invoice.IDFaktury));
    } else {
        // An unchanged text is the invoice's own number; any other text must be a free number.
        if (editor.numberText() != edited->text && store.exists(invoice.IDFaktury)) {
            editor.refuseDuplicate();
            return;
        }
        const std::int32_t oldNumber = invoiceNumberOfListText(edited->text);
        try {
            store.update(oldNumber, invoice);
        } catch (const RecordChangedElsewhere& e) {
            sayChangedElsewhere(main, e);
            return;
        }
        panel.invoicesWritten({oldNumber, invoice.IDFaktury});
        panel.selectIndex(edited->position);
    }
    editor.accept();
}

void runEditor(MainWindow& main, InvoiceEditor& editor,
               const std::optional<EditedInvoice>& edited = std::nullopt) {
    QObject::connect(&editor, &InvoiceEditor::saveRequested, &editor,
                     guarded([&main, &editor, edited](const InvoiceRow& invoice) {
                         UlozeniFaktury(main, editor, invoice, edited);
                     }));
    editor.exec();
}

} // namespace

void NovaFaktura(MainWindow& main) {
    main.selectTab(1);
    InvoiceEditor editor(main.session(), main.prompts(), InvoiceEditor::Mode::New, &main);
    const InvoiceStore store(main.session().database());
    editor.offerNumber(QString::number(store.nextNumber()));
    // The way the last invoice was paid is the likeliest way for the next one.
    editor.setPaymentMethod(store.lastPaymentMethod().value_or(QString::fromUtf16(kCash)));
    editor.fillFirmLists(main.firmPanel().allNames());
    // Runs on the empty supplier name: finds no firm and remembers the empty name.
    editor.chooseSupplier();
    const QDate today = QDate::currentDate();
    editor.setDates(today, today);
    editor.setDuePeriod(readDuePeriod(main.session().settings()));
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
    runEditor(main, editor, EditedInvoice{panel.currentText(), panel.currentIndex()});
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
    const std::int32_t number = panel.currentNumber();
    try {
        InvoiceStore(main.session().database()).remove(number);
    } catch (const RecordChangedElsewhere& e) {
        sayChangedElsewhere(main, e);
        return;
    }
    panel.invoicesWritten({number});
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
    // Due the number of days the setting gives after its issue, as a new invoice is.
    copy->DatumSplatnosti =
        formatShortDate(today.addDays(readDuePeriod(main.session().settings())));
    store.insertCopy(*copy, from);
    panel.invoicesWritten({copy->IDFaktury});
    panel.selectText(QString::number(copy->IDFaktury));
}

void Uhrazeno(MainWindow& main, QDate today) {
    main.selectTab(1);
    InvoicePanel& panel = main.invoicePanel();
    if (panel.currentText().isEmpty())
        return;
    const std::int32_t number = panel.currentNumber();
    InvoiceStore store(main.session().database());
    PaidDateDialog dialog(number, store.paidDate(number), today, main.prompts(), &main);
    QObject::connect(&dialog, &PaidDateDialog::saveRequested, &dialog,
                     guarded([&](const QString& stored) {
                         try {
                             store.setPaidDate(number, stored);
                         } catch (const RecordChangedElsewhere& e) {
                             dialog.reject();
                             sayChangedElsewhere(main, e);
                             return;
                         }
                         dialog.accept();
                     }));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The list shows paid and unpaid invoices apart: refilled on the same invoice.
    const int position = panel.currentIndex();
    panel.invoicesWritten({number});
    panel.selectIndex(position);
}

void NastaveniSplatnosti(MainWindow& main) {
    Settings& settings = main.session().settings();
    DuePeriodDialog dialog(readDuePeriod(settings), &main);
    QObject::connect(&dialog, &DuePeriodDialog::saveRequested, &dialog,
                     guarded([&main, &settings, &dialog](int days) {
                         // A settings file that does not take it: said, and the window stays.
                         try {
                             settings.write(keys::kDuePeriod, QString::number(days));
                         } catch (const SettingsNotWritten& e) {
                             main.prompts().refuse(e.text());
                             return;
                         }
                         dialog.accept();
                     }));
    dialog.exec();
}

} // namespace korvana
