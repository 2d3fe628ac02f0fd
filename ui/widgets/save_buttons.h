#pragma once

#include <utility>

class QDialog;
class QPushButton;
class QString;
class QWidget;

namespace korvana {

// The editors' button pair (cmdStorno, cmdUložitP): "Storno" closes without saving; "Uložit" is
// the window's default button, pressed by Enter.
std::pair<QPushButton*, QPushButton*> makeSaveButtons(QWidget* parent);

// Lays out a small dialog of one field: `caption` beside `field` (the caption's buddy), `note`
// word-wrapped under them, and the editors' button pair at the bottom right, "Uložit" first.
// Returns the pair as makeSaveButtons does.
std::pair<QPushButton*, QPushButton*> layOutOneField(QDialog* dialog, const QString& caption,
                                                     QWidget* field, const QString& note);

} // namespace korvana
