/*
 * Routes caught exceptions to one replaceable handler and swaps the translator for Qt's own texts.
 * handleFailure turns the exception into a message for the handler, which setFatalHandler can
 * exchange. The default one shows the message and exits; if a replacement returns, the event loop
 * goes on.
 */
#include "ui/application.h"

#include "core/product.h"
#include "ui/widgets/idle_work.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <cstdlib>
#include <exception>
#include <utility>

namespace korvana {
namespace {

void endProgram(const QString& text) {
    showFatalError(text);
    // The database survives an abrupt end: an open transaction rolls back at the next start.
    std::_Exit(EXIT_FAILURE);
}

Application::FatalHandler& fatalHandler() {
    static Application::FatalHandler handler = endProgram;
    return handler;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::loadQtTranslation(const QLocale& locale) {
    if (qtTranslation_) {
        removeTranslator(qtTranslation_);
        // Dropped before the new load, so a failed load leaves no translation and a null pointer,
        // not a dangling one.
        delete std::exchange(qtTranslation_, nullptr);
    }
    auto* translator = new QTranslator(this);
    // "qtbase_cs.qm" and the like; the locale's other languages are tried in turn.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    installTranslator(translator);
    qtTranslation_ = translator;
    return true;
}

Application::FatalHandler Application::setFatalHandler(FatalHandler handler) {
    // An empty `handler` brings back endProgram: calling an empty std::function would throw inside
    // the noexcept handleFailure and terminate without a message.
    return std::exchange(fatalHandler(), handler ? std::move(handler) : FatalHandler(endProgram));
}

void showFatalError(const QString& text) {
    // Override cursors stack, so a single restore could leave an outer one showing over the
    // message.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    QMessageBox::critical(nullptr, product::name(), text);
}

void handleFailure(const std::exception_ptr& failure) noexcept {
    // Comes first because a message box runs a nested event loop.
    IdleWork::cancelAll();
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        fatalHandler()(QString::fromUtf8(e.what()));
    } catch (...) {
        fatalHandler()(QStringLiteral("Neznámá chyba"));
    }
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleFailure(std::current_exception());
    }
    return true;
}

} // namespace korvana
