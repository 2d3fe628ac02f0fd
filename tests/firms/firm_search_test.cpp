/*
 * Runs the search box above the firm list against a real store and a real main window. The
 * fixture's start() puts five firms in the store before the window opens, search() enters text in
 * the box, and the tests then read four things back: the names listed, the selected name, the
 * street label and whether the commands are enabled. These have to agree with one another, because
 * the selection decides what the label shows and which firm the commands act on. Later tests
 * change the store or press keys while a search is in force and check that the filter, the
 * selection and the box still fit together.
 */
#include "firms_fixture.h"

#include "store/firms.h"
#include "ui/firms/firm_panel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace korvana;
using korvana::test::child;
using korvana::test::FirmsTest;
using korvana::test::type;

namespace {

// Fills just the four columns that the search cases match on and leaves the rest of the row at its
// defaults. The arguments are UTF-8, so the Czech letters survive the conversion.
FirmRow firm(const char* name, const char* ico, const char* okres, const char* ulice) {
    FirmRow f;
    f.Firma = QString::fromUtf8(name);
    f.ICO = QString::fromUtf8(ico);
    f.Okres = QString::fromUtf8(okres);
    f.Ulice = QString::fromUtf8(ulice);
    return f;
}

// Written in no order: the list puts them in Czech order (C, Ch after H, Ř after R, Š after S).
const FirmRow kFirms[] = {
    firm("Šťastný a syn", "25596641", "Chrudim", "Palackého 12"),
    firm("Řeznictví Dvořák", "44444444", "Brno", "Chodská 7"),
    firm("CHRUDIMSKÁ PEKÁRNA", "11111111", "Pardubice", "Na Příkopě 1"),
    firm("Cihelna Hodonín", "33333333", "Hodonín", "Školní 5"),
    firm("Chata u lesa", "22222222", "Opava", "Hřbitovní 3"),
};

class FirmSearchTest : public FirmsTest {
protected:
    // The rows go in before the window is created, so the list has them without a refill. A row
    // inserted later stays unknown to the panel until NacteniFirem() runs, as in
    // ARefillUnderASearchStillFindsByEveryField.
    MainWindow& start() {
        openSession();
        for (const FirmRow& f : kFirms)
            FirmStore(db()).insert(f);
        MainWindow& w = startMainWindow();
        w.selectTab(0);
        return w;
    }
    QLineEdit* box() { return child<QLineEdit>(&mainWindow(), QStringLiteral("txtHledatFirmu")); }
    // Clearing first makes the text replace the former search instead of adding to it. The box is
    // therefore empty for a moment, and the selection left by the last search carries over into
    // the new one where it still matches.
    void search(const QString& text) {
        box()->clear();
        box()->setFocus();
        type(box(), text);
    }
    // One answer stands for three controls: the menu items UF and SF and the toolbar button must
    // be enabled or disabled together. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    bool commandsOn() {
        MainWindow& w = mainWindow();
        const bool on = w.menuItem(QStringLiteral("UF"))->isEnabled();
        EXPECT_EQ(w.menuItem(QStringLiteral("SF"))->isEnabled(), on);
        EXPECT_EQ(w.toolbarButton(2)->isEnabled(), on);
        return on;
    }
    QString street() { return child<QLabel>(&mainWindow(), QStringLiteral("lblUlice"))->text(); }
};

// All cases run in one window, one after another, so the selection after a case depends on the
// case before it. That is why the selected name is checked for being among the found ones and not
// for being the first.
TEST_F(FirmSearchTest, TypedTextFindsNameIcoDistrictOrStreetWithoutCaseOrDiacritics) {
    start();
    // The names are declared in the order the list shows them, Cihelna before Chata because Ch
    // sorts after H, so each expected list below can be read off in this order.
    const QString cihelna = QStringLiteral("Cihelna Hodonín"),
                  chata = QStringLiteral("Chata u lesa"),
                  chrudimska = QStringLiteral("CHRUDIMSKÁ PEKÁRNA"),
                  reznictvi = QStringLiteral("Řeznictví Dvořák"),
                  stastny = QStringLiteral("Šťastný a syn");
    // Matching ignores spaces around the typed text but keeps those inside it. A firm that matches
    // in two fields is listed once: "hodonin" is in both the name and the district of Cihelna
    // Hodonín.
    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {
        {"", {cihelna, chata, chrudimska, reznictvi, stastny}},
        {"stastny", {stastny}},
        {"ŠŤASTNÝ A", {stastny}},
        {"chrudim", {chrudimska, stastny}},              // a name, and a district
        {"ch", {chata, chrudimska, reznictvi, stastny}}, // the street Chodská too
        {"2559", {stastny}},                             // IČO
        {"prikop", {chrudimska}},                        // street
        {"hodonin", {cihelna}},
        {"  opava ", {chata}},
        {"reznictvi dvorak", {reznictvi}},
        {"a syn", {stastny}},
        {"chrudim palac", {}}, // never across two fields
        {"xyz", {}},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        // The checks below are the same lines for each case, so a failure is told apart by the
        // typed text.
        SCOPED_TRACE(typed.toStdString());
        search(typed);
        EXPECT_EQ(listed(), c.found);
        // With nothing found there is no firm to edit or delete, so the selection and the street
        // must be empty and the commands off.
        if (c.found.isEmpty()) {
            EXPECT_EQ(selected(), QString());
            EXPECT_EQ(street(), QString());
            EXPECT_FALSE(commandsOn());
        } else {
            // The firm selected before, when it is still shown (below), else the first one.
            EXPECT_TRUE(c.found.contains(selected())) << selected().toStdString();
            // The label is compared with the stored row of the selected firm, which shows that it
            // followed the selection through the filtering.
            EXPECT_EQ(street(), stored(selected())->Ulice);
            EXPECT_TRUE(commandsOn());
        }
    }
}

// "chrud" finds CHRUDIMSKÁ PEKÁRNA by name and Šťastný a syn by its district Chrudim. The selected
// firm is second in that list, so a jump to the first row would show. "chrudims" no longer fits
// the district, and the selection has to move to the firm that is left.
TEST_F(FirmSearchTest, TheSelectedFirmStaysSelectedWhileItStillMatches) {
    MainWindow& w = start();
    w.firmPanel().selectName(QStringLiteral("Šťastný a syn"));
    search(QStringLiteral("chrud"));
    EXPECT_EQ(selected(), QStringLiteral("Šťastný a syn"));
    EXPECT_EQ(street(), QStringLiteral("Palackého 12"));
    search(QStringLiteral("chrudims"));
    EXPECT_EQ(selected(), QStringLiteral("CHRUDIMSKÁ PEKÁRNA"));
}

TEST_F(FirmSearchTest, ARefillUnderASearchStillFindsByEveryField) {
    MainWindow& w = start();
    search(QStringLiteral("chrudim")); // a name, and a district
    ASSERT_EQ(listed(), (QStringList{"CHRUDIMSKÁ PEKÁRNA", "Šťastný a syn"}));
    // Inserted straight into the store, behind the panel's back. Nothing but the district of this
    // firm contains "chrudim", so it is listed only if the refill loads the searched columns as
    // well as the names.
    FirmStore(db()).insert(firm("Pila Slatiňany", "55555555", "Chrudim", "Lesní 1"));
    w.firmPanel().NacteniFirem(); // as after a restore
    EXPECT_EQ(listed(), (QStringList{"CHRUDIMSKÁ PEKÁRNA", "Pila Slatiňany", "Šťastný a syn"}));
}

TEST_F(FirmSearchTest, EscapeInTheBoxClearsItAndEndsNothing) {
    MainWindow& w = start();
    search(QStringLiteral("opava"));
    // Shows that the filter is in force, so that the return to five rows below is the work of
    // Escape.
    ASSERT_EQ(listed().size(), 1);
    QTest::keyClick(box(), Qt::Key_Escape);
    EXPECT_EQ(box()->text(), QString());
    EXPECT_EQ(listed().size(), 5);
    QTest::keyClick(box(), Qt::Key_Escape); // an empty box: still nothing ends
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(list(), Qt::Key_Escape); // the list keeps its meaning
    EXPECT_FALSE(w.isVisible());
}

TEST_F(FirmSearchTest, DelInTheBoxDeletesALetterAndNoFirm) {
    start();
    // No firm matches "opavax". Left puts the cursor before the x, since Delete removes the
    // character after the cursor, and the text that remains finds Chata u lesa again.
    search(QStringLiteral("opavax"));
    QTest::keyClick(box(), Qt::Key_Left);
    QTest::keyClick(box(), Qt::Key_Delete);
    EXPECT_EQ(box()->text(), QStringLiteral("opava"));
    // Deleting a firm asks first, so an empty prompt list shows that the key never got as far as
    // the delete command.
    EXPECT_TRUE(prompts().messages().empty());
    EXPECT_EQ(firmCount(), 5);
    EXPECT_EQ(listed(), QStringList{"Chata u lesa"});
}

TEST_F(FirmSearchTest, EditAndDeleteActOnTheFirmSelectedInTheFilteredList) {
    MainWindow& w = start();
    search(QStringLiteral("ch"));
    // Rows are counted in the filtered list. Row 1 is CHRUDIMSKÁ PEKÁRNA here but Chata u lesa in
    // the whole list, so a mix-up of the two would edit the wrong firm.
    w.firmPanel().selectIndex(1);
    ASSERT_EQ(selected(), QStringLiteral("CHRUDIMSKÁ PEKÁRNA"));

    QString edited;
    drive([&] { w.menuItem(QStringLiteral("UF"))->trigger(); },
          [&](QDialog* editor) {
              auto* name = child<QLineEdit>(editor, QStringLiteral("txtFirma"));
              edited = name->text();
              name->setText(QStringLiteral("Chrudimská pekárna Novák"));
              // Focus is on the save button when Return arrives, and the editor saves and closes.
              // The checks after drive() then read the result from the store.
              child<QWidget>(editor, QStringLiteral("cmdUložitP"))->setFocus();
              QTest::keyClick(editor, Qt::Key_Return);
          });
    EXPECT_EQ(edited, QStringLiteral("CHRUDIMSKÁ PEKÁRNA"));
    EXPECT_TRUE(stored(QStringLiteral("Chrudimská pekárna Novák")).has_value());
    EXPECT_EQ(stored(QStringLiteral("Chrudimská pekárna Novák"))->Ulice,
              QStringLiteral("Na Příkopě 1"));
    // The renamed firm still matches "ch" and keeps its place, and the old name is gone, so the
    // list was refilled with the search still in force.
    EXPECT_EQ(listed(), (QStringList{"Chata u lesa", "Chrudimská pekárna Novák", "Řeznictví Dvořák",
                                     "Šťastný a syn"}));

    w.firmPanel().selectIndex(2);
    ASSERT_EQ(selected(), QStringLiteral("Řeznictví Dvořák"));
    // The answer is set beforehand because the question comes up while trigger() is still running.
    prompts().answer(Answer::Yes);
    w.menuItem(QStringLiteral("SF"))->trigger();
    EXPECT_FALSE(stored(QStringLiteral("Řeznictví Dvořák")).has_value());
    EXPECT_EQ(firmCount(), 4);
    EXPECT_EQ(box()->text(), QStringLiteral("ch"));
    EXPECT_EQ(listed(), (QStringList{"Chata u lesa", "Chrudimská pekárna Novák", "Šťastný a syn"}));
    EXPECT_EQ(selected(), QStringLiteral("Šťastný a syn")); // the one that followed
}

// "Dub a spol." does not contain "opava", so the search would hide the firm just added. The box is
// emptied instead, the list shows all six firms, and the new one is selected.
TEST_F(FirmSearchTest, ANewFirmThatTheSearchHidesIsShownWithTheWholeList) {
    MainWindow& w = start();
    search(QStringLiteral("opava"));
    drive([&] { w.menuItem(QStringLiteral("NF"))->trigger(); },
          [&](QDialog* editor) {
              child<QLineEdit>(editor, QStringLiteral("txtFirma"))
                  ->setText(QStringLiteral("Dub a spol."));
              QTest::keyClick(child<QLineEdit>(editor, QStringLiteral("txtFirma")), Qt::Key_Return);
          });
    EXPECT_EQ(box()->text(), QString());
    EXPECT_EQ(listed().size(), 6);
    EXPECT_EQ(selected(), QStringLiteral("Dub a spol."));
}

} // namespace
