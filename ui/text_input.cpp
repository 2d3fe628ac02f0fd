#include "ui/text_input.h"

#include "core/text.h"

#include <QLineEdit>
#include <QMimeData>
#include <QValidator>

namespace korvana {
namespace {

// Cleans the text of its line edit at every change, whatever made it.
class CleanTextValidator final : public QValidator {
public:
    explicit CleanTextValidator(QLineEdit* line) : QValidator(line), line_(line) {}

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
        if (pos > 0 && pos < input.size() && input[pos - 1].isHighSurrogate() && input[pos].isLowSurrogate())
            ++pos; // never split the text inside a pair
        const QString before = cleanInput(QStringView(input).left(pos));
        input = before + cleanInput(QStringView(input).mid(pos));
        pos = static_cast<int>(before.size());
        return Acceptable;
    }

private:
    QLineEdit* line_;
};

} // namespace

void cleanTextInput(QWidget* editor) {
    for (QLineEdit* line : editor->findChildren<QLineEdit*>()) {
        if (!line->validator())
            line->setValidator(new CleanTextValidator(line));
    }
}

PlainTextInput::PlainTextInput(int characterLimit, QWidget* parent) : QPlainTextEdit(parent), limit_(characterLimit) {
    connect(this, &QPlainTextEdit::textChanged, this, &PlainTextInput::cleanAfterChange);
}

QString PlainTextInput::taken(const QString& text) const {
    // One character over the limit is enough for the owner to cut and warn as for the whole
    // text; twice that, since a CR LF pair counts two characters here and becomes one line break.
    return cleanInput(text, 2 * (static_cast<qsizetype>(limit_) + 1));
}

void PlainTextInput::setInputText(const QString& text) { setPlainText(taken(text)); }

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
