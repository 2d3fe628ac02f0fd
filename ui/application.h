#pragma once

#include <QApplication>

namespace korvana {

// The program's QApplication: a failure that no routine traps reaches notify(), is shown with its
// own text and ends the program with a non-zero status.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows `text` as a critical message titled with the product name.
void showFatalError(const QString& text);

} // namespace korvana
