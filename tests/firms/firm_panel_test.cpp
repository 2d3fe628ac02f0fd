/*
 * Drives the firm list, its detail area and the firm commands through a running main window and
 * compares what the widgets show with the rows put into the database. A test seeds firms and
 * starts the window through the fixture, acts on the panel by calls, keys, mouse or hand-made
 * events, and then reads the widgets back by object name. kDetails ties those names to FirmRow
 * columns and serves the content, tooltip and click checks alike, so a new display field belongs
 * there. The list may still be filling after start-up, which is why one test waits for refilling()
 * to end before it counts rows.
 */
#include "firms_fixture.h"

#include "ui/firms/firm_panel.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

using namespace korvana;
using korvana::test::child;
using korvana::test::FirmsTest;
using korvana::test::type;
using korvana::test::waitFor;

namespace {

// The seventeen display fields and the column each shows.
const struct {
    // Object name by which the widget is looked up in the window; also printed when a check on it
    // fails.
    const char* name;
    // Pointer to member, so one loop can read a different column of the same row for each widget.
    QString FirmRow::*column;
    const char* tooltip;
} kDetails[] = {
    {"lblUlice", &FirmRow::Ulice, "název ulice"},
    {"lblPSC", &FirmRow::PSC, "PSČ"},
    {"lblOkres", &FirmRow::Okres, "okres"},
    {"lblStat", &FirmRow::Stat, "Stát"},
    {"lblICO", &FirmRow::ICO, "IČO"},
    {"lblDIC", &FirmRow::DIC, "DIČ"},
    {"lblTel1", &FirmRow::Tel1, "telefonní číslo 1"},
    {"lblTel2", &FirmRow::Tel2, "telefonní číslo 2"},
    {"lblFax", &FirmRow::Fax, "číslo faxu"},
    {"lblEmail", &FirmRow::Email, "e-mailová adresa"},
    {"lblWeb", &FirmRow::Web, "webová adresa"},
    {"lblPoznamka", &FirmRow::Poznamka, "poznámka"},
    {"lblBanka", &FirmRow::Banka, "název bankovního ústavu"},
    {"lblCisloUctu", &FirmRow::CisloUctu, "číslo účtu"},
    {"lblKodBanky", &FirmRow::KodBanky, "kód banky"},
    {"lblVarSymbol", &FirmRow::VarSymbol, "variabilní symbol"},
    {"lblKonstSymbol", &FirmRow::KonstSymbol, "konstantní symbol"},
};

// The note is a plain text edit and the other fields are labels, so the note is tried first. A
// widget of a third kind would make the second cast null, so a kDetails entry of another type
// needs its own branch here.
QString shownText(QWidget* field) {
    if (auto* note = qobject_cast<QPlainTextEdit*>(field))
        return note->toPlainText();
    return qobject_cast<QLabel*>(field)->text();
}

} // namespace

class FirmPanelTest : public FirmsTest {
protected:
    // Every display field against `firm`; nullptr: all blank.
    void expectShown(const FirmRow* firm) {
        for (const auto& d : kDetails) {
            // The lookup starts at the main window, so this works whichever tab is in front.
            QWidget* field = child<QWidget>(&mainWindow(), QString::fromUtf8(d.name));
            // Qt compares a null QString equal to an empty one, so QString() matches a blank field
            // of either kind.
            EXPECT_EQ(shownText(field), firm ? firm->*d.column : QString()) << d.name;
        }
    }
    // Buttons 2 and 3 and the menu items UF and SF need a selected firm and must follow `on`
    // together. Buttons 1 and 5 and the item NF must stay enabled in both cases, even with an
    // empty list.
    void expectFirmCommands(bool on) {
        MainWindow& w = mainWindow();
        EXPECT_EQ(w.toolbarButton(2)->isEnabled(), on);
        EXPECT_EQ(w.toolbarButton(3)->isEnabled(), on);
        EXPECT_TRUE(w.toolbarButton(5)->isEnabled());
        EXPECT_TRUE(w.toolbarButton(1)->isEnabled());
        EXPECT_TRUE(w.menuItem(QStringLiteral("NF"))->isEnabled());
        for (const char* name : {"UF", "SF"})
            EXPECT_EQ(w.menuItem(QString::fromUtf8(name))->isEnabled(), on) << name;
    }
};

TEST_F(FirmPanelTest, TheListIsInCzechOrderAndShowsItsFirstFirm) {
    // The names go in unsorted and include the cases where Czech order differs from code point
    // order: Č follows C, Š follows S, and Ch is a letter of its own after H, so Chata comes
    // behind Hrad.
    startWith({QStringLiteral("Šiška"), QStringLiteral("Chata"), QStringLiteral("Sova"),
               QStringLiteral("Hrad"), QStringLiteral("Abc"), QStringLiteral("Čáp"),
               QStringLiteral("Cena"), QStringLiteral("abc"), QStringLiteral("Dub")});
    QStringList names = listed();
    // abc and Abc are one name to the collation: they stand together, in either order.
    ASSERT_EQ(names.size(), 9);
    EXPECT_EQ(names[0].toLower(), QStringLiteral("abc"));
    EXPECT_EQ(names[1].toLower(), QStringLiteral("abc"));
    EXPECT_EQ(names.mid(2),
              (QStringList{QStringLiteral("Cena"), QStringLiteral("Čáp"), QStringLiteral("Dub"),
                           QStringLiteral("Hrad"), QStringLiteral("Chata"), QStringLiteral("Sova"),
                           QStringLiteral("Šiška")}));
    EXPECT_EQ(selected(), names[0]);
    // Either spelling may lead, so the expected row is built from the name that does. This relies
    // on sampleFirm giving the same row for the same name each time.
    const FirmRow first = sampleFirm(names[0]);
    expectShown(&first);
    expectFirmCommands(true);
}

TEST_F(FirmPanelTest, TheFirmTabShownFirstFillsTheListWhileTheCommandsAreRightFromTheStart) {
    MainWindow& w = startWith({QStringLiteral("Beta"), QStringLiteral("Alfa")});
    // Checked before the firm tab is ever selected: the commands must not depend on the list
    // having been filled.
    expectFirmCommands(true);
    w.selectTab(0);
    ASSERT_TRUE(test::waitFor([&] { return !w.firmPanel().refilling(); }));
    EXPECT_EQ(child<QListView>(&w, QStringLiteral("lstFirma"))->model()->rowCount(), 2);
    // Alfa was added second but sorts first, so its details show that the selection follows the
    // list order and not the order of insertion.
    const FirmRow first = sampleFirm(QStringLiteral("Alfa"));
    expectShown(&first);
    expectFirmCommands(true);
}

TEST_F(FirmPanelTest, AFirmWithoutANameSortsFirstTurnsTheCommandsOffAndNoCommandActsOnIt) {
    // Only a file from elsewhere holds such rows: the editor saves no empty name. Start-up does
    // not read the names, so the commands are on until the list is filled; each command reads
    // the list first, and then finds no firm selected.
    for (const char* empty : {"''", "NULL"}) {
        SCOPED_TRACE(empty);
        openSession();
        // Both passes must start from an empty table, or a nameless row of the first pass would
        // spoil the row count of the second.
        db().sql().exec("DELETE FROM Firmy");
        addFirms({QStringLiteral("Alfa")});
        db().sql().exec(std::string("INSERT INTO Firmy (Firma) VALUES (") + empty + ")");
        MainWindow& w = startMainWindow();
        // Triggered before anything else touches the list, so the command itself has to bring
        // about the read that finds no firm.
        w.menuItem(QStringLiteral("SF"))->trigger();
        // With a firm selected SF asks before it deletes; here not even the question may appear,
        // and both rows must survive.
        EXPECT_TRUE(prompts().messages().empty());
        EXPECT_EQ(FirmStore(db()).listing().size(), 2u);
        expectFirmCommands(false);
        // QString() stands for the empty and the NULL name alike, since the two compare equal.
        EXPECT_EQ(listed(), (QStringList{QString(), QStringLiteral("Alfa")}));
        // Ends this pass's session so that the next pass can open its own.
        closeApp();
    }
}

TEST_F(FirmPanelTest, TheDetailAreaCarriesItsCaptionsTooltipsAndAReadOnlyNote) {
    startWith({QStringLiteral("Alfa")});
    for (const auto& d : kDetails)
        EXPECT_EQ(child<QWidget>(&mainWindow(), QString::fromUtf8(d.name))->toolTip(),
                  QString::fromUtf8(d.tooltip))
            << d.name;
    QWidget* picture = child<QWidget>(&mainWindow(), QStringLiteral("Picture1"));
    // Captions are told from display fields by their missing object name, so a caption that is
    // given a name drops out of this check. Twelve captions serve seventeen fields because five of
    // them cover a pair: 7 + 5 * 2 = 17. They are compared in the order in which findChildren
    // returns them.
    QStringList captions;
    for (QLabel* label : picture->findChildren<QLabel*>())
        if (label->objectName().isEmpty())
            captions.append(label->text());
    EXPECT_EQ(captions, (QStringList{"Ulice:", "PSČ / Okres:", "Stát:", "IČO / DIČ:",
                                     "Tel1 / Tel2:", "Fax:", "E-mail:", "Web:", "Poznámka:",
                                     "Bank. ústav:", "č.ú. / Kód b.:", "VS / KS:"}));
    auto* note = child<QPlainTextEdit>(&mainWindow(), QStringLiteral("lblPoznamka"));
    EXPECT_TRUE(note->isReadOnly());
    EXPECT_EQ(note->parentWidget(), picture);
    EXPECT_EQ(child<QLabel>(&mainWindow(), QStringLiteral("lblUlice"))->frameShape(), QFrame::Box);
}

// The list's tooltip shows where the pointer rests: on a name and below the names alike.
TEST_F(FirmPanelTest, TheFirmListShowsItsTooltip) {
    startWith({QStringLiteral("Alfa")}).selectTab(0);
    QListView* names = list();
    EXPECT_EQ(names->toolTip(), QStringLiteral("název firmy"));
    // The second point lies 5 pixels above the bottom edge of the viewport, well below the single
    // name, where no list entry could supply a tooltip.
    for (const QPoint at : {names->visualRect(names->model()->index(0, 0)).center(),
                            QPoint(10, names->viewport()->height() - 5)}) {
        // Hiding may take effect with a delay. Without the wait, the tip left from the first point
        // could pass for the tip of the second.
        QToolTip::hideText();
        EXPECT_TRUE(waitFor([] { return !QToolTip::isVisible(); }));
        // Sent by hand because Qt raises this event only after the pointer has rested for a while.
        // It goes to the viewport, which is the widget under the pointer in a scroll area.
        QHelpEvent help(QEvent::ToolTip, at, names->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(names->viewport(), &help);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), QStringLiteral("název firmy"));
    }
    // A tooltip is shared by the whole application, so it is taken down before the next test runs.
    QToolTip::hideText();
}

TEST_F(FirmPanelTest, AnEmptyDirectoryBlanksEveryFieldAndSwitchesTheFirmCommandsOff) {
    startMainWindow();
    EXPECT_EQ(list()->model()->rowCount(), 0);
    expectShown(nullptr);
    expectFirmCommands(false);
}

TEST_F(FirmPanelTest, ArrowKeysShowEachFirmInTurnAndMarkupIsShownAsText) {
    startWith({QStringLiteral("Alfa"), QStringLiteral("Beta <b>tučně</b> & 'Gama'"),
               QStringLiteral("Cyril")});
    mainWindow().selectTab(0);
    list()->setFocus();
    // Row 0 is selected at the start, so the keys lead to row 1, then row 2, then back to row 1.
    QTest::keyClick(list(), Qt::Key_Down);
    const FirmRow beta = sampleFirm(QStringLiteral("Beta <b>tučně</b> & 'Gama'"));
    EXPECT_EQ(selected(), beta.Firma);
    expectShown(&beta);
    QTest::keyClick(list(), Qt::Key_Down);
    const FirmRow cyril = sampleFirm(QStringLiteral("Cyril"));
    expectShown(&cyril);
    QTest::keyClick(list(), Qt::Key_Up);
    expectShown(&beta);
}

TEST_F(FirmPanelTest, AFirmGoneFromTheTableBlanksTheDetailsOnSelection) {
    startWith({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    // Deleted through the store without telling the panel, so the list still has Beta at index 1
    // and selecting it has to cope with a row that cannot be found.
    FirmStore(db()).remove(QStringLiteral("Beta"));
    mainWindow().firmPanel().selectIndex(1);
    expectShown(nullptr);
    expectFirmCommands(false);
}

TEST_F(FirmPanelTest, DoubleClickLabelClickAndTheNoteOpenTheEditorOnTheSelectedFirm) {
    MainWindow& w = startWith({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    w.selectTab(0);
    w.firmPanel().selectIndex(1);
    QTest::qWait(20); // the list lays out its entries
    // Passed to each drive call below: whichever way the editor was opened, it must be the edit
    // dialog and hold the firm selected in the list, not the first one.
    auto expectBeta = [](QDialog* editor) {
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Upravení firmy..."));
        EXPECT_EQ(child<QLineEdit>(editor, QStringLiteral("txtFirma"))->text(),
                  QStringLiteral("Beta"));
    };
    QListView* lst = list();
    const QPoint onBeta = lst->visualRect(lst->model()->index(1, 0)).center();
    drive(
        [&] {
            // QTest sends only the second press; the first comes by itself.
            QTest::mouseClick(lst->viewport(), Qt::LeftButton, {}, onBeta);
            QTest::mouseDClick(lst->viewport(), Qt::LeftButton, {}, onBeta);
        },
        expectBeta);
    EXPECT_EQ(opened, 1);
    for (const auto& d : kDetails) {
        // The note opens the editor by focus as well as by click and is handled on its own below.
        if (QByteArray(d.name) == "lblPoznamka")
            continue;
        // Counting from the value before the click pins a missing or a double opening to the field
        // named in the message.
        const int before = opened;
        drive(
            [&] {
                QTest::mouseClick(child<QWidget>(&w, QString::fromUtf8(d.name)), Qt::LeftButton);
            },
            expectBeta);
        EXPECT_EQ(opened, before + 1) << d.name;
    }
    // One double click on the list plus sixteen labels.
    EXPECT_EQ(opened, 17);

    // The note by a click and by Tab from the list; the focus it gets back when the editor
    // closes opens nothing.
    auto* note = child<QPlainTextEdit>(&w, QStringLiteral("lblPoznamka"));
    // The click goes to the viewport, since that child widget receives the mouse events of a text
    // edit.
    drive([&] { QTest::mouseClick(note->viewport(), Qt::LeftButton); }, expectBeta);
    EXPECT_EQ(opened, 18);
    // The editor closed just now may have left the focus on the note, and Tab has to arrive there
    // from the list.
    lst->setFocus();
    drive([&] { QTest::keyClick(lst, Qt::Key_Tab); }, expectBeta);
    EXPECT_EQ(opened, 19);
    // Any editor that opens now is counted and closed, so a fault fails instead of hanging.
    int reopened = 0;
    // Declared after `reopened`, which its handler changes by reference, so the timer is destroyed
    // first and cannot fire into a dead variable. Being a timer, it also runs inside the event
    // loop of a modal dialog.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++reopened;
            modal->reject();
        }
    });
    closer.start(5);
    w.activateWindow(); // as the window manager does when the editor closes
    EXPECT_TRUE(waitFor([&] { return note->hasFocus(); }, 500));
    // Leaves time for about twenty ticks of the 5 ms timer, so an editor that opens late is still
    // counted.
    QTest::qWait(100);
    EXPECT_EQ(reopened, 0);
    // Captions react to nothing.
    for (QLabel* label : child<QWidget>(&w, QStringLiteral("Picture1"))->findChildren<QLabel*>())
        if (label->objectName().isEmpty())
            QTest::mouseClick(label, Qt::LeftButton);
    // The timer is still running, so an editor opened by a caption would be closed and counted as
    // well.
    QTest::qWait(50);
    EXPECT_EQ(reopened, 0);
}

TEST_F(FirmPanelTest, TheRightButtonPopsUpTheFirmMenuWithItsStates) {
    MainWindow& w = startWith({QStringLiteral("Alfa")});
    w.selectTab(0);
    QTest::qWait(20);
    // The platform turns the right button into this event; QTest does not.
    QWidget* viewport = list()->viewport();
    QContextMenuEvent rightButton(QContextMenuEvent::Mouse, QPoint(10, 5),
                                  viewport->mapToGlobal(QPoint(10, 5)));
    // The call has to return while the menu is still open. A menu run in its own blocking loop
    // would hold the test here.
    QApplication::sendEvent(viewport, &rightButton);
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->objectName(), QStringLiteral("menu"));
    QStringList items;
    // Each entry becomes its object name with + for enabled or - for disabled, so one comparison
    // covers the order, the set and the states.
    for (QAction* a : popup->actions())
        if (!a->isSeparator())
            items.append(a->objectName() +
                         (a->isEnabled() ? QStringLiteral("+") : QStringLiteral("-")));
    EXPECT_EQ(items, (QStringList{"NF+", "UF+", "SF+"}));
    // An open popup keeps grabbing the input, so it is closed before the window is torn down.
    popup->close();
}

TEST_F(FirmPanelTest, EscapeOnTheNoteBoxEndsTheProgram) {
    MainWindow& w = startWith({QStringLiteral("Alfa")});
    w.selectTab(0);
    auto* note = child<QPlainTextEdit>(&w, QStringLiteral("lblPoznamka"));
    note->setFocus(); // no editor: not a click, not Tab
    ASSERT_TRUE(note->hasFocus());
    QTest::keyClick(note, Qt::Key_Escape);
    // The end of the program is judged by the main window no longer being shown.
    EXPECT_FALSE(w.isVisible());
}
