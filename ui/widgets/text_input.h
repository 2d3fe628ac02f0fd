#pragma once

#include <QPlainTextEdit>

class QMimeData;

namespace korvana {

// What the editors take in, typed, pasted, dropped or set by the program, is clean text
// (core/text.h: no NUL, no lone surrogate), so what a field shows is what is stored.

// Gives every line edit under `editor` (the edit parts of combo boxes included) a validator that
// cleans its text. Line edits that check their text already are left alone.
void cleanTextInput(QWidget* editor);

// A multi-line field for a text of at most `characterLimit` characters. The field's owner cuts
// the text to the limit; this widget takes in no more of a paste or a drop than the cut can keep,
// so ten megabytes pasted are never laid out only to be thrown away.
class PlainTextInput : public QPlainTextEdit {
    Q_OBJECT
public:
    PlainTextInput(int characterLimit, QWidget* parent);

    // Sets the text as a paste would take it in: cleaned and no longer than needed.
    void setInputText(const QString& text);

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    QString taken(const QString& text) const;
    void cleanAfterChange();

    int limit_;
};

} // namespace korvana
