#include "ui/widgets/text_input.h"

#include "core/text.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QValidator>

namespace korvana {
namespace {

// Cleans the text of its line edit at every change, whatever made it.
//
// A line edit cuts a paste or a drop to its maximum length before the validator sees it, so a
// text that starts with more NULs than that would come in as nothing. Pastes and drops of text
// that is not clean are therefore cleaned first and then taken in as usual; the cut then keeps
// the first real characters, and an over-long text is cut and warned of like any other.
class CleanTextValidator final : public QValidator {
public:
    explicit CleanTextValidator(QLineEdit* line) : QValidator(line), line_(line) {
        line->installEventFilter(this);
        // An editable combo box has the focus and hands its keys to its line edit directly.
        if (auto* combo = qobject_cast<QComboBox*>(line->parentWidget());
            combo && combo->lineEdit() == line)
            combo->installEventFilter(this);
    }

    State validate(QString& input, int& pos) const override {
        // A line edit takes no more of an insert than its maximum length in UTF-16 units, which
        // can cut a character outside the Basic Multilingual Plane in half; the half left before
        // the caret is dropped, not kept as a broken character.
        if (input.size() >= line_->maxLength() && pos > 0 && input[pos - 1].isHighSurrogate() &&
            (pos == input.size() || !input[pos].isLowSurrogate())) {
            input.remove(pos - 1, 1);
            --pos;
        }
        if (isCleanInput(input))
            return Acceptable;
        if (pos > 0 && pos < input.size() && input[pos - 1].isHighSurrogate() &&
            input[pos].isLowSurrogate())
            ++pos; // never split the text inside a pair
        const QString before = cleanInput(QStringView(input).left(pos));
        input = before + cleanInput(QStringView(input).mid(pos));
        pos = static_cast<int>(before.size());
        return Acceptable;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The line edit is looked at only for these events: others still come while it is being
        // destroyed.
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) &&
                !line_->isReadOnly())
                return pasteCleaned();
            break;
        case QEvent::ContextMenu:
            if (watched == line_ && !line_->isReadOnly())
                return showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            break;
        case QEvent::Drop:
            if (watched == line_ && !line_->isReadOnly())
                return dropCleaned(static_cast<QDropEvent*>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The most a paste can bring in: the line edit keeps no more units than its maximum length.
    QString cleaned(const QString& text) const { return cleanInput(text, line_->maxLength()); }

    // False when the clipboard's text is clean: the line edit pastes it itself.
    bool pasteCleaned() {
        const QString text = QGuiApplication::clipboard()->text();
        if (isCleanInput(text))
            return false;
        line_->insert(cleaned(text));
        return true;
    }

    // The line edit's own menu, with Paste going through the cleaning.
    bool showMenu(const QPoint& at) {
        QMenu* menu = line_->createStandardContextMenu();
        if (!menu)
            return false;
        for (QAction* action : menu->actions()) {
            // Paste is the entry that calls the line edit's own paste, connected by name or by
            // member.
            if (disconnect(action, SIGNAL(triggered()), line_, SLOT(paste())) ||
                disconnect(action, &QAction::triggered, line_, &QLineEdit::paste)) {
                action->setObjectName(QStringLiteral("edit-paste"));
                connect(action, &QAction::triggered, line_, [this] {
                    if (!pasteCleaned())
                        line_->paste();
                });
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
        return true;
    }

    // A drop of text that is not clean goes to the line edit again with the text cleaned.
    bool dropCleaned(QDropEvent* drop) {
        if (!drop->mimeData()->hasText() || isCleanInput(drop->mimeData()->text()))
            return false;
        QMimeData clean;
        clean.setText(cleaned(drop->mimeData()->text()));
        QDropEvent again(drop->position(), drop->possibleActions(), &clean, drop->buttons(),
                         drop->modifiers());
        QCoreApplication::sendEvent(line_, &again);
        drop->setDropAction(again.dropAction());
        drop->setAccepted(again.isAccepted());
        return true;
    }

    QLineEdit* line_;
};

} // namespace

void cleanTextInput(QWidget* editor) {
    for (QLineEdit* line : editor->findChildren<QLineEdit*>()) {
        if (!line->validator())
            line->setValidator(new CleanTextValidator(line));
    }
}

PlainTextInput::PlainTextInput(int characterLimit, QWidget* parent)
    : QPlainTextEdit(parent), limit_(characterLimit) {
    connect(this, &QPlainTextEdit::textChanged, this, &PlainTextInput::cleanAfterChange);
}

QString PlainTextInput::taken(const QString& text) const {
    // One character over the limit is enough for the owner to cut and warn as for the whole
    // text; twice that, since a CR LF pair counts two characters here and becomes one line break.
    return cleanInput(text, 2 * (static_cast<qsizetype>(limit_) + 1));
}

void PlainTextInput::setInputText(const QString& text) {
    setPlainText(taken(text));
}

void PlainTextInput::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText())
        return;
    textCursor().insertText(taken(source->text()));
    ensureCursorVisible();
}

void PlainTextInput::cleanAfterChange() {
    // What neither a paste nor the program brought in: an input method's text, say.
    const QString text = toPlainText();
    if (isCleanInput(text))
        return;
    QTextCursor caret = textCursor();
    const int position = caret.position();
    setPlainText(cleanInput(text));
    caret = textCursor();
    caret.setPosition(std::min(position, static_cast<int>(document()->characterCount() - 1)));
    setTextCursor(caret);
}

} // namespace korvana
