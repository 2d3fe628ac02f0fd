// The program's start-up as one process for hyperfine (bench/startup.sh): the same steps as
// app/main.cpp, ending as soon as the main window is shown and the event loop is idle. It ends
// there at once, so the figure holds start-up only, not the tear-down of the window.
#include "core/paths.h"
#include "ui/application.h"
#include "ui/qt_prompts.h"
#include "ui/startup.h"

#include <QLocale>
#include <QTimer>

#include <cstdlib>

int main(int argc, char** argv) {
    korvana::Application app(argc, argv);
    QLocale::setDefault(QLocale::system());
    korvana::QtPrompts prompts;
    std::optional<korvana::Program> program = korvana::startProgram(
        korvana::Paths::fromEnvironment(QCoreApplication::applicationDirPath()), prompts);
    if (!program)
        return 1;
    program->window->show();
    QTimer::singleShot(0, &app, [] { std::_Exit(EXIT_SUCCESS); });
    return app.exec();
}
