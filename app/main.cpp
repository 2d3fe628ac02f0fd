#include "core/paths.h"
#include "store/error.h"
#include "store/session.h"
#include "ui/application.h"
#include "ui/main/main_window.h"
#include "ui/qt_prompts.h"

#include <QLocale>

#include <memory>

int main(int argc, char** argv) {
    korvana::Application app(argc, argv);
    QLocale::setDefault(QLocale::system());

    std::unique_ptr<korvana::Session> session;
    try {
        session = std::make_unique<korvana::Session>(
            korvana::Paths::fromEnvironment(QCoreApplication::applicationDirPath()));
    } catch (const std::exception& e) {
        korvana::showFatalError(QString::fromUtf8(e.what()));
        return 1;
    }

    korvana::QtPrompts prompts;
    korvana::MainWindow window(*session, prompts);
    window.show();
    return app.exec();
}
