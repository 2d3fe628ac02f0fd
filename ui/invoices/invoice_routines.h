#pragma once

namespace korvana {

class MainWindow;

// The invoice routines of the main window. Each brings the invoice tab to the front first and
// acts on the invoice selected in its list.

// Opens frmFaktura for a new invoice numbered one above the highest.
void NovaFaktura(MainWindow& main);
// Opens frmFaktura on the selected invoice; nothing when none is selected.
void UpraveniFaktury(MainWindow& main);
// Deletes the selected invoice with all its items after the user confirms.
void SmazaniFaktury(MainWindow& main);

} // namespace korvana
