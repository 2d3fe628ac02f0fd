#pragma once

#include <QApplication>

#include <functional>

class QTranslator;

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

    // Qt's own texts (the buttons of a question, the file and print dialogs) in the language of
    // `locale`, from Qt's installed translations. False when there is none for it: the dialogs
    // then stay in English and the program runs all the same. Replaces an earlier one.
    bool loadQtTranslation(const QLocale& locale);

private:
    QTranslator* qtTranslation_ = nullptr;
};

// Shows `text` as a critical message titled with the product name.
void showFatalError(const QString& text);

} // namespace korvana
