#pragma once

// Ten years of data (or ten times that) for the in-process benchmarks: a fresh data root opened
// the way start-up opens it, filled by the sample data generator, and the main window on it.

#include "support/sample_data.h"

#include "core/paths.h"
#include "core/prompts.h"
#include "store/database.h"
#include "store/session.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QProgressDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace korvana::bench {

// Chooses the one file it is given and answers every question with its default.
class FixedPrompts final : public Prompts {
public:
    QString file;
    Answer ask(const Message& message) override {
        return message.buttons == Buttons::YesNo ? message.defaultAnswer : Answer::Ok;
    }
    std::optional<QString> chooseFile(const FileRequest&) override { return file; }
    std::optional<PageRange> choosePrinter(QPrinter&, const PrintRequest&) override {
        return std::nullopt;
    }
    void setBusy(bool) override {}
};

// The size the benchmarks run at: the decade, or with KORVANA_BENCH_SCALE=10 ten times it
// (bench/run.sh runs the suite at both).
inline int scale() {
    return qEnvironmentVariableIntValue("KORVANA_BENCH_SCALE") == 10 ? 10 : 1;
}
inline sample::Size scaledSize() {
    return scale() == 10 ? sample::kTenDecades : sample::kDecade;
}
// That size with one more invoice of 1,000 items.
inline sample::Size withLargeInvoice() {
    sample::Size size = scaledSize();
    size.largeInvoiceItems = 1'000;
    return size;
}

// A fresh data root opened the way start-up opens it, holding `size` from the generator. With
// KORVANA_BENCH_DATA naming a folder, each size is generated once and copied from there: ten
// times the decade takes a quarter of a minute to write.
struct DecadeRoot {
    QTemporaryDir root, settings;
    std::unique_ptr<Session> session;
    sample::Summary summary;

    explicit DecadeRoot(const sample::Size& size = withLargeInvoice()) {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        const Paths paths(root.path());
        const QString cacheFolder = qEnvironmentVariable("KORVANA_BENCH_DATA");
        const QString cached = cacheFolder.isEmpty() ? QString()
                                                     : QStringLiteral("%1/sample-%2-%3-%4-%5.mdb")
                                                           .arg(cacheFolder)
                                                           .arg(size.firms)
                                                           .arg(size.invoices)
                                                           .arg(size.itemsPerInvoice)
                                                           .arg(size.largeInvoiceItems);
        if (!cached.isEmpty() && QFile::exists(cached)) {
            QDir().mkpath(paths.dataFolder());
            if (!QFile::copy(cached, paths.databaseFile()))
                qFatal("cannot copy %s", qPrintable(cached));
            session = std::make_unique<Session>(paths);
            summary = summaryOf(size);
            return;
        }
        session = std::make_unique<Session>(paths);
        summary = sample::fill(session->database(), size, 1, session->rates());
        if (!cached.isEmpty()) {
            // A run killed while copying leaves its partial file behind; QFile::copy does not
            // overwrite it, and a failed copy must never be put in place.
            const QString part = cached + QStringLiteral(".part");
            QDir().mkpath(cacheFolder);
            QFile::remove(part);
            if (QFile::copy(paths.databaseFile(), part))
                QFile::rename(part, cached);
        }
    }
    Database& db() { return session->database(); }

    // What sample::fill reports for `size`, read back from a copied file.
    sample::Summary summaryOf(const sample::Size& size) {
        SQLite::Database& sql = db().sql();
        sample::Summary s;
        s.firms = sql.execAndGet("SELECT count(*) FROM Firmy").getInt();
        s.invoices = sql.execAndGet("SELECT count(*) FROM Faktury").getInt();
        s.items = sql.execAndGet("SELECT count(*) FROM Polozky").getInt64();
        s.typicalInvoice = s.invoices > 0 ? 1 : 0;
        s.largeInvoice = size.largeInvoiceItems > 0 ? size.invoices + 1 : 0;
        return s;
    }
};

// The main window shown on the data, as after start-up.
struct DecadeWindow : DecadeRoot {
    FixedPrompts prompts;
    std::unique_ptr<MainWindow> window;

    DecadeWindow() {
        window = std::make_unique<MainWindow>(*session, prompts);
        window->show();
        QApplication::processEvents();
    }
};

// One per program: building it takes a second or two (half a minute at ten times the decade
// without KORVANA_BENCH_DATA).
// Held in a slot that the benchmark main empties while the application object still lives: a
// static window destroyed after it crashes the program on exit.
inline std::unique_ptr<DecadeWindow>& decadeWindowSlot() {
    static std::unique_ptr<DecadeWindow> shown;
    return shown;
}

inline DecadeWindow& decadeWindow() {
    std::unique_ptr<DecadeWindow>& shown = decadeWindowSlot();
    if (!shown)
        shown = std::make_unique<DecadeWindow>();
    return *shown;
}

// Closes the next modal window once it is shown and painted, so a benchmark can time a routine
// that opens one with exec() up to the window shown. A progress dialog on the way is left alone.
inline void closeNextModal() {
    QTimer::singleShot(0, [] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible() || qobject_cast<QProgressDialog*>(modal))
            return closeNextModal();
        modal->repaint();
        modal->reject();
    });
}

// The longest time the window went without its events while `work` ran, in nanoseconds: the
// gaps between the turns of a zero-interval timer, the figure a user feels as a freeze.
template <typename Work> qint64 longestFreeze(const Work& work) {
    QElapsedTimer sinceEvents;
    qint64 longest = 0;
    QTimer beat;
    beat.setInterval(0);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceEvents.nsecsElapsed());
        sinceEvents.restart();
    });
    beat.start();
    sinceEvents.start();
    work();
    return std::max(longest, sinceEvents.nsecsElapsed());
}

// One key typed into `widget`, as the keyboard sends it: press and release.
inline void typeKey(QWidget* widget, QChar c) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
}

// Types `word` into the search box `box` letter by letter, each letter filtering its list, once per
// iteration, and reports the time of one keystroke (with its filter and redraw). The box is
// emptied between iterations, outside the timing. For benchmarks with UseManualTime().
inline void timeKeystrokes(benchmark::State& state, QLineEdit* box, const QString& word) {
    box->setText(QStringLiteral("x"));
    box->clear();
    QApplication::processEvents();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (const QChar c : word) {
            typeKey(box, c);
            QApplication::processEvents();
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9 / double(word.size()));
        state.PauseTiming();
        box->clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// The main of a benchmark program on widgets: offscreen, Czech locale, every benchmark run.
inline int runWidgetBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    decadeWindowSlot().reset();
    return 0;
}

} // namespace korvana::bench
