#pragma once

// Ten years of data for the in-process benchmarks: a fresh data root opened the way start-up
// opens it, filled by the sample data generator, and the main window on it.

#include "support/sample_data.h"

#include "core/paths.h"
#include "core/prompts.h"
#include "store/session.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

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

// The decade with one more invoice of 1,000 items.
inline constexpr sample::Size kDecadeWithLargeInvoice{
    sample::kDecade.firms, sample::kDecade.invoices, sample::kDecade.itemsPerInvoice, 1'000};

struct DecadeRoot {
    QTemporaryDir root, settings;
    std::unique_ptr<Session> session;
    sample::Summary summary;

    explicit DecadeRoot(const sample::Size& size = kDecadeWithLargeInvoice) {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        session = std::make_unique<Session>(Paths(root.path()));
        summary = sample::fill(session->database(), size, 1, session->rates());
    }
    Database& db() { return session->database(); }
};

// The main window shown on the decade, as after start-up.
struct DecadeWindow : DecadeRoot {
    FixedPrompts prompts;
    std::unique_ptr<MainWindow> window;

    DecadeWindow() {
        window = std::make_unique<MainWindow>(*session, prompts);
        window->show();
        QApplication::processEvents();
    }
};

// One per program: building it takes a second or two.
inline DecadeWindow& decadeWindow() {
    static DecadeWindow shown;
    return shown;
}

// Closes the next modal window once it is shown and painted, so a benchmark can time a routine
// that opens one with exec() up to the window shown.
inline void closeNextModal() {
    QTimer::singleShot(0, [] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible())
            return closeNextModal();
        modal->repaint();
        modal->reject();
    });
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
    return 0;
}

} // namespace korvana::bench
