#include "ui/widgets/storno_only_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace korvana {

StornoOnlyDialog::StornoOnlyDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setModal(true);
}

void StornoOnlyDialog::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject on Escape; here only Storno leaves.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void StornoOnlyDialog::closeEvent(QCloseEvent* event) {
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace korvana
