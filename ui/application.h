#pragma once

#include <QApplication>

#include <concepts>
#include <exception>
#include <functional>
#include <utility>

class QTranslator;

namespace korvana {

// The program's QApplication. Every command runs behind guarded() (below), so a failure that no
// routine traps stops at the command's entry; notify() catches only what slips past that, as a
// last resort. Either way it is reported with its own text and ends the program with a non-zero
// status.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // What happens to such a failure; by default showFatalError and the end of the program.
    // Returns the handler it replaces, so a caller can put it back.
    using FatalHandler = std::function<void(const QString& text)>;
    static FatalHandler setFatalHandler(FatalHandler handler);

    // Qt's own texts (the buttons of a question, the file and print dialogs) in the language of
    // `locale`, from Qt's installed translations. False when there is none for it: the dialogs
    // then stay in English and the program runs all the same. Replaces an earlier one.
    bool loadQtTranslation(const QLocale& locale);

private:
    QTranslator* qtTranslation_ = nullptr;
};

// Shows `text` as a critical message titled with the product name.
void showFatalError(const QString& text);

// Hands `failure` to the one failure handler (Application::setFatalHandler): the store's and the
// engine's errors with their own text.
void handleFailure(const std::exception_ptr& failure) noexcept;

// `work` made fit for connect(): it takes what it needs of the signal's arguments, and a failure
// stops here and goes to handleFailure instead of unwinding through Qt's event loop, which does
// not support exceptions. Every command's connect runs its routine through this.
template <typename Work> auto guarded(Work work) {
    return [work = std::move(work)]<typename... Args>(
               const Args&... args) -> void requires std::invocable<const Work&, const Args&...> {
        try {
            work(args...);
        } catch (...) {
            handleFailure(std::current_exception());
        }
    };
}

} // namespace korvana
