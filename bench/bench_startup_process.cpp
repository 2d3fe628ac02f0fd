// The program's start-up as one process for hyperfine (bench/startup.sh): the same steps as
// app/main.cpp, ending as soon as the main window is shown and the event loop is idle.
#include "core/paths.h"
#include "store/session.h"
#include "ui/application.h"
#include "ui/main/main_window.h"
#include "ui/qt_prompts.h"

#include <QTimer>

int main(int argc, char** argv) {
    korvana::Application app(argc, argv);
    korvana::Session session(korvana::Paths::fromEnvironment(QCoreApplication::applicationDirPath()));
    korvana::QtPrompts prompts;
    korvana::MainWindow window(session, prompts);
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
