#include "ui/application.h"

#include "core/product.h"

#include <QMessageBox>

#include <cstdlib>
#include <exception>

namespace korvana {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

void showFatalError(const QString& text) {
    QApplication::restoreOverrideCursor();
    QMessageBox::critical(nullptr, product::name(), text);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showFatalError(QString::fromUtf8(e.what()));
    } catch (...) {
        showFatalError(QStringLiteral("Neznámá chyba"));
    }
    // The database survives an abrupt end: an open transaction rolls back at the next start.
    std::_Exit(EXIT_FAILURE);
}

} // namespace korvana
