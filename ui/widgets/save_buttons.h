#pragma once

#include <utility>

class QPushButton;
class QWidget;

namespace korvana {

// The editors' button pair (cmdStorno, cmdUložitP): "Storno" closes without saving; "Uložit" is
// the window's default button, pressed by Enter.
std::pair<QPushButton*, QPushButton*> makeSaveButtons(QWidget* parent);

} // namespace korvana
