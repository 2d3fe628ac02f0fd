/*
 * Shows messages, file choices and the printer choice as Qt dialogs and turns their results into
 * the program's own types. A cancelled file or printer dialog comes back as std::nullopt. Message
 * boxes and setBusy both use Qt's stack of override cursors, so each cursor pushed there has to be
 * popped once.
 */
#include "ui/qt_prompts.h"

#include "core/product.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace korvana {
namespace {

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// An open modal dialog goes first, so that a message raised from it appears above it. The result
// is nullptr when no window of the program is active.
QWidget* parentWindow() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

// Turns pairs of description and pattern into Qt's form: "Text|*.txt|All|*.*" becomes "Text
// (*.txt);;All (*.*)". A description that already has a parenthesis is kept as it is, and a last
// part without a partner is dropped.
QString qtNameFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        if (!description.contains(QLatin1Char('(')))
            description += QStringLiteral(" (%1)").arg(parts[i + 1]);
        filters.append(description);
    }
    return filters.join(QStringLiteral(";;"));
}

Answer QtPrompts::ask(const Message& message) {
    QMessageBox box(qtIcon(message.icon), message.title.isEmpty() ? product::name() : message.title,
                    message.text, QMessageBox::NoButton, parentWindow());
    if (message.buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(message.defaultAnswer == Answer::No ? QMessageBox::No
                                                                 : QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    // The arrow over a message, whatever the routine behind it is doing.
    const bool busy = QApplication::overrideCursor() != nullptr;
    // The state is read once before the box opens, so the arrow is popped exactly when it was
    // pushed, even if the cursor changes meanwhile.
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    switch (result) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // A question closed without a choice counts as No, whatever its default button.
    default:
        return message.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
}

std::optional<QString> QtPrompts::chooseFile(const FileRequest& request) {
    QFileDialog dialog(parentWindow(), request.title, request.folder, qtNameFilter(request.filter));
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (request.mode == FileRequest::Mode::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else if (request.mode == FileRequest::Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The routines ask about an existing file themselves.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<PageRange> QtPrompts::choosePrinter(QPrinter& printer, const PrintRequest& request) {
    printer.setDocName(request.documentName);
    printer.setFromTo(1, request.pageCount);
    QPrintDialog dialog(&printer, parentWindow());
    dialog.setMinMax(1, request.pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // With 5 pages, a chosen range of 2 to 3 returns {2, 3}, and any other choice returns {1, 5}.
    // A first page of 0 means that no range was set.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        return PageRange{printer.fromPage(), printer.toPage()};
    return PageRange{1, request.pageCount};
}

// Calls nest: two with true need two with false before the wait cursor is gone. A surplus false
// does nothing, so it cannot pop a cursor set elsewhere.
void QtPrompts::setBusy(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++busyDepth_;
    } else if (busyDepth_ > 0) {
        QApplication::restoreOverrideCursor();
        --busyDepth_;
    }
}

} // namespace korvana
