/*
 * Gives the firm tests their common steps: filling the store, starting the main window, reading
 * the list back and working the modal firm editor. Rows are written through FirmStore and checked
 * through the list's model, the panel or plain SQL, so a test can tell what is shown from what is
 * stored. The session has to be open before any row goes in, and addFirms() sees to that itself.
 */
#include "firms_fixture.h"

#include "store/database.h"
#include "ui/firms/firm_panel.h"

namespace korvana::test {

// Two samples differ in Firma, Ulice and Poznamka alone; the other columns are the same for any
// name. For "Alfa" the street is "Alfa ulice".
FirmRow FirmsTest::sampleFirm(const QString& name) {
    FirmRow f;
    f.Firma = name;
    f.Ulice = name + QStringLiteral(" ulice");
    f.PSC = QStringLiteral("70030");
    f.Okres = QStringLiteral("Opava");
    f.Stat = QStringLiteral("Polsko");
    f.ICO = QStringLiteral("25596641");
    f.DIC = QStringLiteral("CZ25596641");
    f.Tel1 = QStringLiteral("596 111 111");
    f.Tel2 = QStringLiteral("596 222 222");
    f.Fax = QStringLiteral("596 333 333");
    f.Email = QStringLiteral("info@firma.cz");
    f.Web = QStringLiteral("www.firma.cz");
    // The line break makes the note a text of two lines, so a field or column that loses breaks is
    // noticed.
    f.Poznamka = name + QStringLiteral(" první řádek\ndruhý řádek");
    f.Banka = QStringLiteral("Ebanka");
    f.KodBanky = QStringLiteral("0800");
    f.CisloUctu = QStringLiteral("2000145399");
    f.VarSymbol = QStringLiteral("2024001");
    f.KonstSymbol = QStringLiteral("0308");
    return f;
}

void FirmsTest::addFirms(const QStringList& names) {
    // A test may have opened the session already, or may call this more than once.
    if (!session_)
        openSession();
    for (const QString& name : names)
        FirmStore(db()).insert(sampleFirm(name));
}

MainWindow& FirmsTest::startWith(const QStringList& names) {
    addFirms(names);
    return startMainWindow();
}

// Reads the model the view shows, so the names come in display order and without the rows a search
// hides.
QStringList FirmsTest::listed() {
    QStringList names;
    for (int i = 0; i < list()->model()->rowCount(); ++i)
        names.append(list()->model()->index(i, 0).data().toString());
    return names;
}

QString FirmsTest::selected() {
    return mainWindow().firmPanel().currentName();
}

// Counts in the table itself, whatever the list shows. COUNT(*) gives one row even for an empty
// table, so the step has a row to read.
int FirmsTest::firmCount() {
    auto q = db().query("SELECT COUNT(*) FROM Firmy");
    q->executeStep();
    return q->getColumn(0).getInt();
}

bool FirmsTest::drive(const std::function<void()>& open, const std::function<void(QDialog*)>& act) {
    bool leftOpen = false;
    // The offscreen platform hands the activation back to the main window only when asked, as a
    // window manager does when a dialog closes.
    mainWindow().activateWindow();
    EXPECT_TRUE(waitFor([this] { return QApplication::activeWindow() == &mainWindow(); }));
    // Registered before open() because open() does not come back until the editor is closed; `act`
    // runs in between.
    onNextModal([&](QWidget* modal) {
        auto* editor = qobject_cast<QDialog*>(modal);
        // A failed ASSERT leaves this callback only, not the test that called drive().
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->objectName(), QStringLiteral("frmFirma"));
        ++opened;
        // Focus and keys reach a window only once it is active.
        EXPECT_TRUE(waitFor([editor] { return QApplication::activeWindow() == editor; }));
        act(editor);
        // Read before reject(), which hides the editor and would make the answer false each time.
        leftOpen = editor->isVisible();
        if (leftOpen)
            editor->reject();
    });
    open();
    return leftOpen;
}

} // namespace korvana::test
