// Start-up on an empty data root and on ten years of data: the session (folder, settings,
// database file) and the main window with its refills, measured in-process. The whole-process
// figure comes from bench/startup.sh (hyperfine).
#include "decade.h"

#include "core/paths.h"
#include "store/session.h"
#include "ui/application.h"
#include "ui/main/main_window.h"
#include "ui/qt_prompts.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Each pass gets a new data root, made while the clock is stopped, so the session never finds a
// database file from an earlier pass. The locals die in reverse order: the window goes before the
// session it uses, and the session before its folder.
void StartupEmptyDatabase(benchmark::State& state) {
    QTemporaryDir settings;
    // Sends user settings in INI format to a temporary folder, which has to happen before the
    // session and window are built.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    korvana::QtPrompts prompts;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir root;
        state.ResumeTiming();
        korvana::Session session{korvana::Paths(root.path())};
        korvana::MainWindow window(session, prompts);
        window.show();
        // Showing a window only queues work; running the event loop once brings the first events
        // into the measured time.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(StartupEmptyDatabase)->Unit(benchmark::kMillisecond);

// One session is opened and closed before the loop, so the timed ones find the data root already
// set up.
void StartupExistingDatabase(benchmark::State& state) {
    QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QTemporaryDir root;
    { korvana::Session first{korvana::Paths(root.path())}; }
    korvana::QtPrompts prompts;
    for (auto _ : state) {
        korvana::Session session{korvana::Paths(root.path())};
        korvana::MainWindow window(session, prompts);
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(StartupExistingDatabase)->Unit(benchmark::kMillisecond);

// Ten years of data (10,000 firms, 20,000 invoices, 200,000 items), or ten times that.
void StartupFullDatabase(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count; being
    // static, the data is built once.
    static korvana::bench::DecadeRoot decade(korvana::bench::scaledSize());
    korvana::QtPrompts prompts;
    for (auto _ : state) {
        korvana::Session session{korvana::Paths(decade.root.path())};
        korvana::MainWindow window(session, prompts);
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(StartupFullDatabase)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    korvana::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
