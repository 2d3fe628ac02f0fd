/*
 * Checks the main window from the outside: its captions, sizes, enabled states, shortcuts and
 * painted pictures, and what happens when a command fails. Apart from the test of the drawn
 * pictures, the tests start the window through the fixture and reach its widgets by object name,
 * its commands by menu name or toolbar position. Rows a test needs are inserted before the window
 * starts, and a loop that starts it again closes the application first. Pictures are judged by two
 * numbers, darkest grey and strongest colour. The failure tests swap the application's fatal
 * handler for one that fills a local string, and put the old one back before they check it.
 */
#include "support/app_fixture.h"

#include "store/error.h"
#include "store/firms.h"
#include "store/invoices.h"
#include "ui/application.h"
#include "ui/widgets/icons.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

using namespace korvana;
using korvana::test::child;
using korvana::test::DataRootTest;

class MainWindowTest : public DataRootTest {};

TEST_F(MainWindowTest, FirstStartShowsEmptyListsTheInvoiceTabAndTheAlwaysOnCommands) {
    MainWindow& w = startMainWindow();
    EXPECT_EQ(w.objectName(), QStringLiteral("frmFakturace"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Korvana"));
    EXPECT_EQ(child<QListView>(&w, QStringLiteral("lstFirma"))->model()->rowCount(), 0);
    EXPECT_EQ(child<QListView>(&w, QStringLiteral("lstFaktura"))->model()->rowCount(), 0);
    auto* tabs = child<QTabWidget>(&w, QStringLiteral("ctab"));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Adresář firem"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Faktury"));

    // Toolbar: 5 always; the firm and invoice buttons off with nothing shown.
    EXPECT_TRUE(w.toolbarButton(5)->isEnabled());
    // These positions hold the edit and delete commands of firms and invoices, which need a shown
    // record to act on.
    for (int position : {2, 3, 6, 7})
        EXPECT_FALSE(w.toolbarButton(position)->isEnabled()) << position;
    // The gaps between the button groups: a position without a command gives a null action, so
    // callers that walk all twelve positions have to test for it.
    for (int position : {4, 8, 11})
        EXPECT_EQ(w.toolbarButton(position), nullptr);
    for (const char* name : {"UF", "SF", "TiskPK", "UFaktury", "SFaktury", "NPolozka", "Upolozky",
                             "SPolozky", "TiskFaktury"})
        EXPECT_FALSE(w.menuItem(QString::fromUtf8(name))->isEnabled()) << name;
    // The commands that are never switched off.
    for (int position : {1, 9, 10, 12})
        EXPECT_TRUE(w.toolbarButton(position)->isEnabled()) << position;
    for (const char* name : {"NF", "NFaktura", "Nastaveni", "VZ", "VZD"})
        EXPECT_TRUE(w.menuItem(QString::fromUtf8(name))->isEnabled()) << name;
}

TEST_F(MainWindowTest, MenusCarryTheirNamesCaptionsAndShortcuts) {
    MainWindow& w = startMainWindow();
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
    } items[] = {
        {"NF", "&Nová firma", "Ctrl+N"},       {"UF", "&Upravení firmy", "Ctrl+U"},
        {"SF", "&Smazání firmy", "Del"},       {"NFaktura", "&Nová faktura", ""},
        {"UFaktury", "&Upravení faktury", ""}, {"SFaktury", "&Smazání faktury", ""},
        {"NPolozka", "Nová položka", ""},      {"Upolozky", "Upravení položky", ""},
        {"SPolozky", "Smazání položky", ""},   {"Nastaveni", "Nastavení", ""},
        {"VZ", "Vytvoření zálohy", "Ctrl+H"},  {"VZD", "Vložení zálohovaných dat", "Ctrl+V"},
        {"TiskFaktury", "Faktury", ""},        {"TiskPK", "&Výpis firem", "Ctrl+T"},
    };
    for (const auto& item : items) {
        QAction* action = w.menuItem(QString::fromUtf8(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption));
        EXPECT_EQ(action->shortcut().toString(), QString::fromUtf8(item.shortcut)) << item.name;
    }
    // Object name and caption are joined, as in "Data=Data", so that one comparison of lists
    // covers the names, the captions, the number of menus and their order.
    QStringList menus;
    for (QAction* top : w.menuBar()->actions())
        menus.append(top->menu()->objectName() + QLatin1Char('=') + top->text());
    EXPECT_EQ(menus, (QStringList{QStringLiteral("menu=&Firmy"), QStringLiteral("faktury=F&aktury"),
                                  QStringLiteral("Data=Data"), QStringLiteral("TiskN=&Tisk")}));

    // Indexed by position - 1; a null marks a gap in the toolbar. These keys are the buttons' own
    // data and differ from the menu names: position 1 carries "NFirma" while the menu item for the
    // same command is "NF".
    const char* keys[] = {"NFirma",   "UFirmy", "OFirmy", nullptr, "NFaktura", "UFaktury",
                          "SFaktury", nullptr,  "ZD",     "VZD",   nullptr,    "TiskFirem"};
    for (int position = 1; position <= 12; ++position) {
        const char* key = keys[position - 1];
        QAction* button = w.toolbarButton(position);
        if (!key)
            continue;
        ASSERT_NE(button, nullptr) << position;
        EXPECT_EQ(button->data().toString(), QString::fromUtf8(key));
    }
    EXPECT_EQ(w.toolbarButton(1)->toolTip(), QStringLiteral("Přidání nové firmy (CTRL+N)"));
    // QAction falls back on its text when it has no tooltip, so an empty result means that this
    // action has no text either.
    EXPECT_EQ(w.toolbarButton(12)->toolTip(), QString());
}

TEST_F(MainWindowTest, TheGridHasItsSevenCaptionsAndWidths) {
    MainWindow& w = startMainWindow();
    auto* grid = child<QTableWidget>(&w, QStringLiteral("GPolozka"));
    const struct {
        const char* caption;
        int twips;
    } columns[] = {{"Název položky", 2600}, {"Počet M.J.", 1000}, {"M.J.", 800},
                   {"Cena za M.J.", 1200},  {"DPH", 600},         {"Celkem bez DPH", 1400},
                   {"Celkem s DPH", 500}};
    ASSERT_EQ(grid->columnCount(), 7);
    // The designed widths are the least a column of values gets, and a caption that needs more
    // gets more; the names give way where the grid is narrower than all that.
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(grid->horizontalHeaderItem(c)->text(), QString::fromUtf8(columns[c].caption));
        // Twips become pixels at 15 to one, as on a 96 dpi screen: "DPH" needs at least 600 / 15 =
        // 40 pixels, and the last column 500 / 15 = 33 after integer division. Column 0, the item
        // names, is left out because it may shrink below its designed 173.
        if (c > 0) {
            EXPECT_GE(grid->columnWidth(c), columns[c].twips / 15) << c;
        }
        // The size hint is what the header needs to show the caption uncut. It is checked for
        // column 0 too, so the names may give way only down to their own caption.
        EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)) << c;
    }
}

// In the fixed window every caption over the invoice's dates and payment shows whole, with the
// payment method "Převodem" in its field.
TEST_F(MainWindowTest, TheInvoiceHeadersCaptionsShowWhole) {
    // The invoice has to be in the file before the window starts, so that the window finds it and
    // fills the header fields from it.
    openSession();
    InvoiceRow invoice;
    invoice.IDFaktury = 1;
    invoice.DatumVystaveni = invoice.DatumUZP = QStringLiteral("01.01.2025");
    invoice.ZpusobPlatby = QStringLiteral("Převodem");
    InvoiceStore(db()).insert(invoice);
    MainWindow& w = startMainWindow();
    // Widths are read only after the window is on the screen, when the layout has given the labels
    // their real sizes.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(child<QLabel>(&w, QStringLiteral("lblZpusobPlatby"))->text(),
              QStringLiteral("Převodem"));
    for (const char* text : {"Datum vystavení:", "Datum usk. zdan. pl.",
                             "Datum splatnosti:", "Datum úhrady:", "Způsob platby:"}) {
        SCOPED_TRACE(text);
        // The caption labels are looked up by their text, so a reworded caption fails the null
        // check below before any width is compared.
        const QLabel* caption = nullptr;
        for (const QLabel* label : w.findChildren<QLabel*>())
            if (label->text() == QString::fromUtf8(text))
                caption = label;
        ASSERT_NE(caption, nullptr);
        EXPECT_GE(caption->width(), caption->sizeHint().width());
    }
}

namespace {

// How strongly a picture stands out: its darkest grey and its strongest colour.
struct Ink {
    // The starting values are the weakest possible ink. A picture with no pixel opaque enough to
    // count keeps 255 and 0, which looksDisabled() accepts and looksEnabled() rejects.
    int darkest = 255;
    int colour = 0;
};

Ink inkOf(const QImage& image) {
    Ink ink;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QColor c = QColor::fromRgba(argb.pixel(x, y));
            // Pixels less than about half opaque are skipped, so that the faint edges of a
            // smoothed line do not count as ink.
            if (c.alpha() < 128)
                continue;
            ink.darkest = std::min(ink.darkest, qGray(c.rgb()));
            // Saturation is weighted by brightness, because a nearly black pixel can have full
            // saturation and still show no colour. Pure red gives 255 * 255 / 255 = 255,
            // saturation 255 at value 40 gives only 40, and any grey gives 0.
            ink.colour = std::max(ink.colour, c.hsvSaturation() * c.value() / 255);
        }
    }
    return ink;
}

// Either sign is enough: a black outline passes without colour, and a bright picture passes
// without a dark line.
bool looksEnabled(const Ink& ink) {
    return ink.darkest < 80 || ink.colour > 120;
}
// Both signs have to be missing. The limits leave a band between the two tests, so a picture with
// darkest 100 and colour 60 is neither enabled nor disabled and fails whichever state is expected.
bool looksDisabled(const Ink& ink) {
    return ink.darkest > 110 && ink.colour < 40;
}

} // namespace

// A toolbar button shows whether it works: enabled, its picture is drawn in ink or colour;
// disabled, in pale grey. Checked as painted, with no firm and no invoice and then with both.
TEST_F(MainWindowTest, EachToolbarButtonsPictureShowsItsState) {
    // The first round runs on an empty database; the second adds its rows after closeApp() has
    // ended the first window.
    for (bool withData : {false, true}) {
        if (withData) {
            openSession();
            FirmRow firm;
            firm.Firma = QStringLiteral("Alfa");
            FirmStore(db()).insert(firm);
            InvoiceRow invoice;
            invoice.IDFaktury = 1;
            InvoiceStore(db()).insert(invoice);
        }
        MainWindow& w = startMainWindow();
        auto* toolbar = child<QToolBar>(&w, QStringLiteral("tbNastroje"));
        QList<QImage> pictures;
        for (int position = 1; position <= 12; ++position) {
            QAction* action = w.toolbarButton(position);
            if (!action)
                continue;
            EXPECT_FALSE(action->icon().isNull()) << position;
            // The button widget is what gets painted; grabbing it takes in the style's own
            // treatment of a disabled icon, which the icon alone would not show.
            QWidget* button = toolbar->widgetForAction(action);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->isEnabled(), action->isEnabled());
            // Without data only positions 2, 3, 6 and 7 are expected to be off; with a firm and an
            // invoice every button is expected to be on.
            const bool expected = withData || !QList<int>{2, 3, 6, 7}.contains(position);
            EXPECT_EQ(action->isEnabled(), expected) << position;
            const Ink ink = inkOf(button->grab().toImage());
            EXPECT_TRUE(expected ? looksEnabled(ink) : looksDisabled(ink))
                << "button " << position << ": darkest " << ink.darkest << ", colour "
                << ink.colour;
            // Taken from the icon in its normal mode rather than from the grab, so that the
            // comparison below does not depend on which buttons are greyed in this round.
            pictures.append(action->icon().pixmap(22).toImage());
        }
        // Nine commands, nine different pictures.
        for (int i = 0; i < pictures.size(); ++i)
            for (int j = i + 1; j < pictures.size(); ++j)
                EXPECT_NE(pictures[i], pictures[j]) << i << " and " << j;
        closeApp();
    }
}

// The program's own pictures, for a machine without the icon theme: one for every command, each
// its own, drawn in ink or colour and greyed when disabled.
TEST_F(MainWindowTest, TheDrawnPicturesCoverEveryCommandAndGreyOut) {
    const char* names[] = {"NF",       "UF",       "SF",          "NFaktura", "UFaktury",
                           "SFaktury", "NPolozka", "Upolozky",    "SPolozky", "Nastaveni",
                           "VZ",       "VZD",      "TiskFaktury", "TiskPK"};
    QList<QImage> pictures;
    for (const char* name : names) {
        // IconSet::Drawn is asked for by name, so the result does not depend on the icon theme of
        // the machine running the test.
        const QIcon icon = commandIcon(QString::fromUtf8(name), IconSet::Drawn);
        ASSERT_FALSE(icon.isNull()) << name;
        EXPECT_TRUE(looksEnabled(inkOf(icon.pixmap(22).toImage()))) << name;
        EXPECT_TRUE(looksDisabled(inkOf(icon.pixmap(22, QIcon::Disabled).toImage()))) << name;
        pictures.append(icon.pixmap(22).toImage());
    }
    // Fourteen pictures make 91 pairs. A null icon ends the test above, so pictures[i] always
    // belongs to names[i] in the message.
    for (int i = 0; i < pictures.size(); ++i)
        for (int j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << names[i] << " and " << names[j];
    // The toolbar's names reach the same pictures as the menu's.
    EXPECT_EQ(commandIcon(QStringLiteral("tbZD"), IconSet::Drawn).pixmap(22).toImage(),
              commandIcon(QStringLiteral("VZ"), IconSet::Drawn).pixmap(22).toImage());
}

TEST_F(MainWindowTest, EscapeInEachOfTheFourPlacesEndsTheProgram) {
    for (const char* place : {"lstFirma", "Picture1", "lstFaktura", "GPolozka"}) {
        // Escape closes the window, so each place gets a newly started one.
        MainWindow& w = startMainWindow();
        auto* widget = child<QWidget>(&w, QString::fromUtf8(place));
        // The firm list and Picture1 are on tab 0, the other two on tab 1. The tab is chosen
        // before setFocus(), which has no effect on a widget of a hidden tab until that tab is
        // shown.
        w.selectTab(
            QByteArray(place).startsWith("lstFirma") || QByteArray(place) == "Picture1" ? 0 : 1);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible()) << place;
        closeApp();
    }
}

TEST_F(MainWindowTest, ADisabledMenuItemIgnoresItsShortcut) {
    MainWindow& w = startMainWindow();
    QAction* uf = w.menuItem(QStringLiteral("UF"));
    ASSERT_FALSE(uf->isEnabled());
    int triggered = 0;
    QObject::connect(uf, &QAction::triggered, [&] { ++triggered; });
    // The key goes to the invoice list, not to the action, so only the window's shortcut handling
    // could trigger the firm command.
    QTest::keyClick(child<QListView>(&w, QStringLiteral("lstFaktura")), Qt::Key_U,
                    Qt::ControlModifier);
    EXPECT_EQ(triggered, 0);
    // The same key press must work once the action is enabled; otherwise the zero above could just
    // mean that the key never reached the shortcut.
    uf->setEnabled(true);
    QTest::keyClick(child<QListView>(&w, QStringLiteral("lstFaktura")), Qt::Key_U,
                    Qt::ControlModifier);
    EXPECT_EQ(triggered, 1);
}

TEST_F(MainWindowTest, AFailureInsideACommandReachesTheOneHandler) {
    MainWindow& w = startMainWindow();
    QString reported;
    const Application::FatalHandler previous =
        Application::setFatalHandler([&](const QString& text) { reported = text; });
    // The button belongs to the window and goes away with it. Its slot has no guard of its own, so
    // a report from the handler shows that the exception was caught above the slot, while the
    // click was being delivered.
    auto* button = new QPushButton(QStringLiteral("x"), &w);
    QObject::connect(button, &QPushButton::clicked,
                     [] { throw StoreError(QStringLiteral("disk I/O error")); });
    button->show();
    QTest::mouseClick(button, Qt::LeftButton);
    // The handler refers to the local `reported`, so it must not stay installed after this test
    // returns.
    Application::setFatalHandler(previous);
    EXPECT_EQ(reported, QStringLiteral("disk I/O error"));
}

TEST_F(MainWindowTest, AFailingCommandStopsAtItsOwnGuardWithTheEnginesText) {
    // The window starts while the table still exists; dropped earlier, the table would be missing
    // when the invoice list is filled, and the failure would not be the command's.
    MainWindow& w = startMainWindow();
    QString reported;
    const Application::FatalHandler previous =
        Application::setFatalHandler([&](const QString& text) { reported = text; });
    // The next number cannot be read, so the routine fails before its window opens; trigger()
    // calls the slot directly, so a failure the guard let through would leave this test.
    db().sql().exec("DROP TABLE Faktury");
    EXPECT_NO_THROW(w.menuItem(QStringLiteral("NFaktura"))->trigger());
    Application::setFatalHandler(previous);
    // The words are SQLite's own, which shows that the engine's text reaches the user's message.
    EXPECT_TRUE(reported.contains(QStringLiteral("no such table"))) << reported.toStdString();
}

TEST_F(MainWindowTest, MenuAndToolbarShareOneActionPerCommand) {
    MainWindow& w = startMainWindow();
    const struct {
        int position;
        const char* menuItem;
    } shared[] = {{1, "NF"},       {2, "UF"},       {3, "SF"}, {5, "NFaktura"},
                  {6, "UFaktury"}, {7, "SFaktury"}, {9, "VZ"}, {10, "VZD"}};
    // Compares pointers: with one QAction behind both, the enabled state, the icon and the slot
    // cannot differ between menu and toolbar.
    for (const auto& c : shared)
        EXPECT_EQ(w.toolbarButton(c.position), w.menuItem(QString::fromUtf8(c.menuItem)))
            << c.menuItem;
    // The listing button stays on while its menu item follows the firm panel.
    EXPECT_NE(w.toolbarButton(12), w.menuItem(QStringLiteral("TiskPK")));
}
