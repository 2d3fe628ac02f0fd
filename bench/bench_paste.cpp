// Ten megabytes pasted with Ctrl+V into the firm note, a firm name, an invoice header field and
// the item name: the paste, the field's guard and the redraw of the field.
#include "core/paths.h"
#include "store/invoices.h"
#include "store/session.h"
#include "ui/firms/firm_routines.h"
#include "ui/invoices/invoice_routines.h"
#include "ui/invoices/item_routines.h"
#include "ui/main/main_window.h"

#include "decade.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using namespace korvana;

// An empty data root with one invoice, so the item editor opens; the fields do not care how much
// data there is.
struct SmallWindow {
    QTemporaryDir root, settings;
    std::unique_ptr<Session> session;
    bench::FixedPrompts prompts;
    std::unique_ptr<MainWindow> window;

    SmallWindow() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        session = std::make_unique<Session>(Paths(root.path()));
        InvoiceRow invoice;
        invoice.IDFaktury = 1;
        InvoiceStore(session->database()).insert(invoice);
        window = std::make_unique<MainWindow>(*session, prompts);
        window->show();
        QApplication::processEvents();
    }
};

// Left to the end of the process: the window may not outlive the application object.
SmallWindow& shown() {
    static auto* w = new SmallWindow;
    return *w;
}

const QString& tenMegabytes() {
    static const QString text = [] {
        const QString unit = QStringLiteral("Příliš žluťoučký kůň 😀 úpěl ďábelské ódy\n");
        QString t;
        while (t.size() < 10'000'000)
            t += unit;
        return t;
    }();
    return text;
}

void clear(QWidget* field) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
        memo->clear();
    else if (auto* combo = qobject_cast<QComboBox*>(field))
        combo->clearEditText();
    else
        qobject_cast<QLineEdit*>(field)->clear();
}

// Opens a window with `open` and times Ctrl+V of ten megabytes into its field `name`.
void pasteInto(benchmark::State& state, const std::function<void(MainWindow&)>& open,
               const char* name) {
    MainWindow& window = *shown().window;
    QApplication::clipboard()->setText(tenMegabytes());
    QTimer::singleShot(0, [&state, name] {
        QWidget* editor = QApplication::activeModalWidget();
        auto* field = editor->findChild<QWidget*>(QString::fromUtf8(name));
        QWidget* target = field;
        if (auto* combo = qobject_cast<QComboBox*>(field))
            target = combo->lineEdit();
        field->setFocus();
        qsizetype kept = 0;
        for (auto _ : state) {
            state.PauseTiming();
            clear(field);
            QApplication::processEvents();
            state.ResumeTiming();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
            QApplication::sendEvent(target, &press);
            field->repaint();
            QApplication::processEvents();
        }
        if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
            kept = memo->toPlainText().size();
        else if (auto* combo = qobject_cast<QComboBox*>(field))
            kept = combo->currentText().size();
        else
            kept = qobject_cast<QLineEdit*>(field)->text().size();
        state.counters["kept_units"] = static_cast<double>(kept);
        // The item editor leaves only through its Storno.
        if (auto* storno = editor->findChild<QPushButton*>(QStringLiteral("cmdPFakturyStorno")))
            storno->click();
        else
            editor->close();
    });
    open(window);
}

void BM_PasteFirmNote(benchmark::State& state) {
    pasteInto(state, NovaFirma, "txtPoznamka");
}
BENCHMARK(BM_PasteFirmNote)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PasteFirmName(benchmark::State& state) {
    pasteInto(state, NovaFirma, "txtFirma");
}
BENCHMARK(BM_PasteFirmName)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PasteInvoiceStreet(benchmark::State& state) {
    pasteInto(state, NovaFaktura, "txtUliceO");
}
BENCHMARK(BM_PasteInvoiceStreet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PasteItemName(benchmark::State& state) {
    pasteInto(state, NovaPolozka, "txtPolozka");
}
BENCHMARK(BM_PasteItemName)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return korvana::bench::runWidgetBenchmarks(argc, argv);
}
