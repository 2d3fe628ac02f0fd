#pragma once

namespace korvana {

class MainWindow;

// The item routines of the main window; they act on the invoice selected in its list and on the
// grid's current row.

// The new-item command: nothing when no invoice is selected, otherwise the editor in new mode.
void NovaPolozka(MainWindow& window);
// Opens the editor for the item of the grid's current row; nothing when no item row is current.
void UpraveniPolozky(MainWindow& window);
// Deletes the item of the grid's current row after a question.
void SmazaniPolozky(MainWindow& window);
// The menu item Nastavení: the VAT rate window frmNastaveni.
void Nastaveni(MainWindow& window);

} // namespace korvana
