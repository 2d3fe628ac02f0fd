// The floor for the whole-process start-up (bench/startup.sh): a Qt Widgets program that only
// shows an empty window of the main window's size and ends at once when its event loop is idle.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    // 11370 × 8325 twips at 96 dpi, as the main window.
    window.setFixedSize(11370 / 15, 8325 / 15);
    window.show();
    QTimer::singleShot(0, &app, [] { std::_Exit(EXIT_SUCCESS); });
    return app.exec();
}
