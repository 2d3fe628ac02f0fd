#include "ui/application.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // Tests run without a display; a test may still override it for a real one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    korvana::Application app(argc, argv);
    // A failure that reaches the main loop ends the test program loudly instead of waiting on a
    // message box nobody can see.
    korvana::Application::setFatalHandler([](const QString& text) {
        std::fprintf(stderr, "uncaught failure in an event handler: %s\n",
                     text.toUtf8().constData());
        std::_Exit(EXIT_FAILURE);
    });
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    return RUN_ALL_TESTS();
}
