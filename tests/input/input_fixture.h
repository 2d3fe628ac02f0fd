#pragma once

#include "support/app_fixture.h"

#include <QString>

#include <functional>
#include <ostream>
#include <vector>

namespace korvana::test {

// A text from outside, and what a field takes in from it (before any length limit).
struct Hostile {
    const char* what;
    QString text;
    QString taken;
};

// Ten million UTF-16 units of Czech words, emoji and line breaks.
const QString& tenMegabytes();
// The hostile texts every kind of field is tried with: ten megabytes, NUL characters,
// right-to-left marks, characters outside the Basic Multilingual Plane, lone surrogates.
const std::vector<Hostile>& hostileTexts();

// The first `count` code points of `text` (all of them when it has fewer), counted with
// QString::toUcs4 rather than the program's own helpers.
QString firstCodePoints(const QString& text, qsizetype count);
qsizetype codePoints(const QString& text);

// Puts `text` on the clipboard and presses Ctrl+V in `widget`, which gets the focus first.
void paste(QWidget* widget, const QString& text);

// The widget's text as the user sees it: line edits, combo boxes and plain text edits.
QString shownText(QWidget* widget);

// The stored bytes of one text column of the first row that `where` picks, as SQLite holds them.
QByteArray storedBytes(Database& db, const char* table, const char* column, const char* where);

// A test with the main window up that runs one routine opening a modal window and acts on it.
class InputTest : public DataRootTest {
protected:
    // Runs `open`, then `act` on the modal window it shows; a window left open is closed after.
    void inModal(const std::function<void()>& open, const std::function<void(QWidget*)>& act);
    // The messages shown since the last clear, by text.
    std::vector<QString> texts() { return prompts().texts(); }
};

} // namespace korvana::test
