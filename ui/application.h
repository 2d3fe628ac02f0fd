#pragma once

#include <QApplication>

#include <functional>

namespace korvana {

// The program's QApplication: a failure that no routine traps reaches notify(), is reported with
// its own text and ends the program with a non-zero status.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // What happens to such a failure; by default showFatalError and the end of the program.
    // Returns the handler it replaces, so a caller can put it back.
    using FatalHandler = std::function<void(const QString& text)>;
    static FatalHandler setFatalHandler(FatalHandler handler);
};

// Shows `text` as a critical message titled with the product name.
void showFatalError(const QString& text);

} // namespace korvana
