/*
 * Starts the Qt application, chooses between message boxes and standard error output for prompts,
 * then builds the program on that choice and runs the event loop.
 */
#include "core/paths.h"
#include "ui/application.h"
#include "ui/qt_prompts.h"
#include "ui/startup.h"
#include "ui/unattended_prompts.h"

#include <QLocale>

#include <cstdlib>

int main(int argc, char** argv) {
    korvana::Application app(argc, argv);
    QLocale::setDefault(QLocale::system());
    app.loadQtTranslation(QLocale::system());

    // KORVANA_UNATTENDED=1: messages go to the standard error output instead of boxes.
    korvana::QtPrompts shown;
    korvana::UnattendedPrompts unattended;
    const bool nobodyThere = korvana::UnattendedPrompts::wanted();
    if (nobodyThere) {
        korvana::Application::setFatalHandler([](const QString& text) {
            korvana::writeUnattended(QString(), text);
            // Ends the process at once, running no destructors or exit handlers.
            std::_Exit(EXIT_FAILURE);
        });
    }
    korvana::Prompts& prompts = nobodyThere ? static_cast<korvana::Prompts&>(unattended) : shown;

    // Declared last, so it is destroyed before the prompts and the application it was built on.
    std::optional<korvana::Program> program = korvana::startProgram(
        korvana::Paths::fromEnvironment(QCoreApplication::applicationDirPath()), prompts);
    if (!program)
        return 1;
    program->window->show();
    return app.exec();
}
