#pragma once

#include <QDialog>

class QCloseEvent;
class QKeyEvent;

namespace korvana {

// A modal window left only through its own buttons: no close box, Escape does nothing, and the
// window manager's close request (Alt+F4) is ignored. Closing from code still works.
class StornoOnlyDialog : public QDialog {
    Q_OBJECT
public:
    explicit StornoOnlyDialog(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace korvana
