#include "core/paths.h"
#include "ui/application.h"
#include "ui/qt_prompts.h"
#include "ui/startup.h"

#include <QLocale>

int main(int argc, char** argv) {
    korvana::Application app(argc, argv);
    QLocale::setDefault(QLocale::system());

    korvana::QtPrompts prompts;
    std::optional<korvana::Program> program =
        korvana::startProgram(korvana::Paths::fromEnvironment(QCoreApplication::applicationDirPath()), prompts);
    if (!program)
        return 1;
    program->window->show();
    return app.exec();
}
