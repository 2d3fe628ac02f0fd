#pragma once

#include <QDate>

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
// "Kopie faktury": a new invoice numbered one above the highest with the selected one's parties,
// payment method and items (their stored totals kept), issued and taxable on `today` and due the
// days of the due-period setting later; header and
// items are written in one transaction, and the new invoice is selected. Nothing when no invoice
// is selected.
void KopieFaktury(MainWindow& main, QDate today);
// "Uhrazeno...": sets or clears the paid date of the selected invoice in its dialog, which offers
// `today` for an unpaid one. Nothing when no invoice is selected.
void Uhrazeno(MainWindow& main, QDate today);
// The menu item Splatnost: the due period of new invoices in frmSplatnost.
void NastaveniSplatnosti(MainWindow& main);

} // namespace korvana
