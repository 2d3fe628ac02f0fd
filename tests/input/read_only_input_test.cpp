// The main window's lists, grid and note are views: a paste into them changes nothing.
#include "input_fixture.h"

#include "store/firms.h"
#include "store/invoices.h"
#include "store/items.h"
#include "ui/firms/firm_panel.h"
#include "ui/invoices/invoice_panel.h"

#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QTableWidget>

using namespace korvana;
using korvana::test::InputTest;

// Adds nothing to InputTest; it gives these tests a suite name of their own.
class ReadOnlyInputTest : public InputTest {};

TEST_F(ReadOnlyInputTest, PastingIntoTheListsTheGridAndTheNoteChangesNothing) {
    // The firm, the invoice and its item are in place before the window starts, because the views
    // are read at their first row and need one there.
    openSession();
    FirmRow firm;
    firm.Firma = QStringLiteral("Alfa");
    firm.Poznamka = QStringLiteral("poznámka");
    FirmStore(db()).insert(firm);
    InvoiceRow invoice;
    invoice.IDFaktury = 7;
    InvoiceStore(db()).insert(invoice);
    ItemRow item;
    item.IDFaktury = 7;
    item.NazevPolozky = QStringLiteral("Šroub");
    ItemStore(db()).insert(item);
    startMainWindow();
    // Taken after the start, so that anything the start itself writes to the file does not count
    // as a change.
    const QByteArray before = korvana::test::fileDigest(paths().databaseFile());

    FirmPanel& firms = mainWindow().firmPanel();
    InvoicePanel& invoices = mainWindow().invoicePanel();
    // Reads the widgets anew at each call, so a paste that altered one of them shows up in the
    // comparison.
    const auto views = [&] {
        return QStringList{firms.lstFirma()->model()->index(0, 0).data().toString(),
                           firms.lblPoznamka()->toPlainText(),
                           invoices.lstFaktura()->model()->index(0, 0).data().toString(),
                           invoices.GPolozka()->item(0, 0)->text()};
    };
    const QStringList shown = views();
    for (const auto& h : korvana::test::hostileTexts()) {
        // The widgets to paste into must be on the tab in front, as a hidden widget cannot take
        // the focus.
        mainWindow().selectTab(0);
        korvana::test::paste(firms.lstFirma(), h.text);
        korvana::test::paste(firms.lblPoznamka(), h.text);
        mainWindow().selectTab(1);
        korvana::test::paste(invoices.lstFaktura(), h.text);
        korvana::test::paste(invoices.GPolozka(), h.text);
        EXPECT_EQ(views(), shown) << h.what;
    }
    EXPECT_TRUE(prompts().messages().empty());
    EXPECT_TRUE(mainWindow().isVisible());
    // Equal digests rule out a write that the views would not show.
    EXPECT_EQ(korvana::test::fileDigest(paths().databaseFile()), before);
}
