/*
 * Drives the invoice editor as a user would and checks the stored row, the messages and the
 * invoice list. A test usually fills the store, starts the main window and gives withEditor two
 * callbacks: one runs the opening command, the other works in the dialog and saves or leaves it.
 * What was written is read back from the store after withEditor returns. The last test uses the
 * editor without a main window and receives the row through its saveRequested signal.
 */
#include "invoice_fixture.h"

#include "store/settings.h"
#include "ui/invoices/invoice_editor.h"
#include "ui/invoices/invoice_routines.h"
#include "ui/widgets/date_edit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

using namespace korvana;
using korvana::test::child;
using korvana::test::InvoiceTest;

namespace {

// Gives each column a value of its own, the tag followed by its position, so a field copied from
// the wrong column is noticed. With the tag "a", Ulice is "a1" and CisloUctu is "a15".
FirmRow firm(const QString& name, const QString& tag) {
    FirmRow f;
    f.Firma = name;
    // The tests below refer to columns by their position here, so a column added in the middle
    // shifts the numbers they expect.
    QString* columns[] = {&f.Ulice,     &f.PSC,        &f.Okres, &f.Stat,     &f.ICO,
                          &f.DIC,       &f.Tel1,       &f.Tel2,  &f.Fax,      &f.Email,
                          &f.Web,       &f.Poznamka,   &f.Banka, &f.KodBanky, &f.CisloUctu,
                          &f.VarSymbol, &f.KonstSymbol};
    int i = 0;
    for (QString* column : columns)
        *column = tag + QString::number(++i);
    return f;
}

QStringList comboItems(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

// The fields that the firm test fills and compares as a whole; the date fields are not among them.
// A field added to the editor needs an entry here to be covered.
const char* const kHeaderFields[] = {"txtFaktura", "txtZpusobPlatby", "txtFirmaO",    "txtUliceO",
                                     "txtPSCO",    "txtOkresO",       "txtICOO",      "txtDICO",
                                     "txtFirmaD",  "txtUliceD",       "txtPSCD",      "txtOkresD",
                                     "txtICOD",    "txtDICD",         "txtTel1D",     "txtFaxD",
                                     "txtBankaD",  "txtCisloUctuD",   "txtKodBankyD", "txtWeb"};

// Sets the text directly, without key presses. A name that belongs to no line edit is taken to be
// a combo box.
void setText(QWidget& dialog, const char* name, const QString& text) {
    if (auto* e = dialog.findChild<QLineEdit*>(QString::fromUtf8(name)))
        e->setText(text);
    else
        child<QComboBox>(&dialog, QString::fromUtf8(name))->setEditText(text);
}

} // namespace

TEST_F(InvoiceTest, ANewInvoiceOffersTheNextNumberTodayAndEveryFirmInCzechOrder) {
    for (const char* name : {"Hrad", "Chata", "Čáp", "Cena", "alfa"})
        FirmStore(db()).insert(firm(QString::fromUtf8(name), QStringLiteral("x")));
    // A leftover value, so that the empty string read at the end proves the opening of the editor
    // has written this setting.
    Settings().write(keys::kSupplier, QStringLiteral("minule"));
    startMainWindow().selectTab(0);

    // An empty store offers 1. With 1, 2 and 7 the offer is 8, one above the highest, and the gap
    // at 3 is not filled. The second set is inserted while the window is already running.
    for (const auto& [numbers, offered] :
         {std::pair{std::vector<int>{}, "1"}, std::pair{std::vector<int>{1, 2, 7}, "8"}}) {
        for (int n : numbers)
            InvoiceStore(db()).insert(invoice(n));
        withEditor(
            [&] { mainWindow().menuItem(QStringLiteral("NFaktura"))->trigger(); },
            [&](QDialog& d) {
                // The window was on the first tab, so the command itself must have brought the
                // invoice tab forward.
                EXPECT_EQ(child<QTabWidget>(&mainWindow(), QStringLiteral("ctab"))->currentIndex(),
                          1);
                EXPECT_EQ(d.objectName(), QStringLiteral("frmFaktura"));
                EXPECT_EQ(d.windowTitle(), QStringLiteral("Nová faktura..."));
                EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
                EXPECT_EQ(text(d, "txtFaktura"), QString::fromUtf8(offered));
                for (const char* picker : {"picDatumVystaveni", "picDatumUZP"}) {
                    auto* p = child<DateEdit>(&d, QString::fromUtf8(picker));
                    EXPECT_EQ(p->date(), QDate::currentDate());
                    EXPECT_EQ(p->text(),
                              QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
                }
                // Czech order puts Č after C and treats Ch as a letter of its own after H, so Hrad
                // comes before Chata; case does not push alfa to the end.
                const QStringList czechOrder = {QStringLiteral("alfa"), QStringLiteral("Cena"),
                                                QStringLiteral("Čáp"), QStringLiteral("Hrad"),
                                                QStringLiteral("Chata")};
                for (const char* box : {"txtFirmaO", "txtFirmaD"}) {
                    EXPECT_EQ(comboItems(combo(d, box)), czechOrder);
                    // The firm boxes offer the list but start empty, so no firm is chosen by
                    // merely opening the editor.
                    EXPECT_EQ(text(d, box), QString()) << box;
                }
                // The initial texts and the offered lists of the other combo boxes.
                EXPECT_EQ(text(d, "txtZpusobPlatby"), QStringLiteral("Hotově"));
                EXPECT_EQ(comboItems(combo(d, "txtZpusobPlatby")),
                          (QStringList{QStringLiteral("Dobírkou"), QStringLiteral("Hotově"),
                                       QStringLiteral("Převodem")}));
                // Due a fortnight after the issue date, the first run's period.
                EXPECT_EQ(child<DateEdit>(&d, QStringLiteral("picDatumSplatnosti"))->date(),
                          QDate::currentDate().addDays(14));
                EXPECT_EQ(text(d, "txtOkresD"), QStringLiteral("Ostrava"));
                EXPECT_EQ(comboItems(combo(d, "txtOkresO")).size(), 6);
                EXPECT_EQ(text(d, "txtBankaD"),
                          QStringLiteral("Československá obchodní banka a.s."));
                EXPECT_EQ(comboItems(combo(d, "txtBankaD")).first(),
                          QStringLiteral("Česká spořitelna a.s."));
                EXPECT_EQ(text(d, "txtKodBankyD"), QStringLiteral("0300"));
                EXPECT_EQ(child<QWidget>(&d, QStringLiteral("txtWeb"))->toolTip(),
                          QStringLiteral("webová adresa dodavatele"));
                EXPECT_EQ(child<QGroupBox>(&d, QStringLiteral("fraDodavatel"))->title(),
                          QStringLiteral("Dodavatel: "));
                auto* ulozit = child<QPushButton>(&d, QStringLiteral("cmdUložitP"));
                EXPECT_TRUE(ulozit->isDefault());
                // The offered number counts as a filled field, so the invoice could be saved
                // without typing one.
                EXPECT_TRUE(ulozit->isEnabled());
            });
    }
    // The supplier choice ran once on the empty name.
    EXPECT_EQ(Settings().read(keys::kSupplier), QString());
}

// Covers how typed text becomes a number and what a refusal leaves behind: the editor open, the
// focus back in the number field and one message.
TEST_F(InvoiceTest, TheNumberIsReadLikeValAndZeroOrTooLongIsRefused) {
    startMainWindow();
    // Blanks are skipped and reading stops at the first character that cannot belong to the
    // number, so "1 2" is 12 and "12,5" is 12. A point is a decimal point, and halves go to the
    // even neighbour: 2.5 gives 2, 3.5 gives 4. The text "0.4" rounds to 0 and is refused like
    // "abc", and eleven digits are too many for the 32-bit number.
    const struct {
        const char* typed;
        int saved; // 0: refused
    } cases[] = {{"12abc", 12}, {"1 2", 12}, {"12,5", 12}, {"2.5", 2}, {"3.5", 4},
                 {"-5", -5},    {"abc", 0},  {"0", 0},     {"0.4", 0}, {"12345678901", 0}};
    for (const auto& c : cases) {
        // Emptied in each round, because 12 is expected three times and would otherwise be refused
        // as a number in use.
        db().sql().exec("DELETE FROM Faktury");
        prompts().clear();
        withEditor([&] { NovaFaktura(mainWindow()); },
                   [&](QDialog& d) {
                       type(edit(d, "txtFaktura"), QString::fromUtf8(c.typed));
                       save(d);
                       if (c.saved) {
                           EXPECT_FALSE(d.isVisible()) << c.typed;
                           // Leaves the callback only; the list and the messages are checked after
                           // withEditor.
                           return;
                       }
                       EXPECT_TRUE(d.isVisible()) << c.typed;
                       // Unlike a number already in use, a bad number leaves the button enabled,
                       // so another try is possible at once.
                       EXPECT_TRUE(
                           child<QPushButton>(&d, QStringLiteral("cmdUložitP"))->isEnabled());
                       EXPECT_EQ(QApplication::focusWidget(), edit(d, "txtFaktura"));
                   });
        if (c.saved) {
            // The list shows the number that was read, not the text typed: "12abc" appears as 12.
            EXPECT_EQ(listTexts(), QStringList{QString::number(c.saved)}) << c.typed;
            EXPECT_EQ(panel().currentText(), QString::number(c.saved)) << c.typed;
            EXPECT_TRUE(prompts().messages().empty());
        } else {
            EXPECT_TRUE(InvoiceStore(db()).numbers().empty()) << c.typed;
            ASSERT_EQ(prompts().messages().size(), 1u) << c.typed;
            const Message& m = prompts().messages()[0].message;
            EXPECT_EQ(m.text, QStringLiteral("Opravte Cislo faktury!"));
            EXPECT_EQ(m.title, QString()); // the product name
            EXPECT_EQ(m.icon, Icon::Critical);
        }
    }
}

// Follows the save button through a refusal: disabled by the number in use, still disabled while
// the field is empty, and enabled again once a new number is typed.
TEST_F(InvoiceTest, ANumberInUseIsRefusedAndUlozitWaitsForTheNextChange) {
    addInvoices({1, 2});
    startMainWindow();
    withEditor([&] { NovaFaktura(mainWindow()); },
               [&](QDialog& d) {
                   auto* ulozit = child<QPushButton>(&d, QStringLiteral("cmdUložitP"));
                   QLineEdit* number = edit(d, "txtFaktura");
                   type(number, QStringLiteral("2"));
                   save(d);
                   EXPECT_TRUE(d.isVisible());
                   EXPECT_EQ(prompts().texts(), std::vector<QString>{QStringLiteral(
                                                    "Faktura pod tímto číslem již existuje!!!")});
                   EXPECT_EQ(prompts().messages()[0].message.icon, Icon::Critical);
                   // The same text would be refused again, so the button waits until the number
                   // changes.
                   EXPECT_FALSE(ulozit->isEnabled());
                   QTest::keyClick(number,
                                   Qt::Key_Return); // the disabled default button does nothing
                   EXPECT_TRUE(d.isVisible());
                   // The field held the single character 2, so this empties it; a change to
                   // nothing does not bring the button back.
                   QTest::keyClick(number, Qt::Key_Backspace);
                   EXPECT_FALSE(ulozit->isEnabled()); // empty
                   QTest::keyClicks(number, QStringLiteral("3"));
                   EXPECT_TRUE(ulozit->isEnabled());
                   // Enter works through the default button, which is enabled again, so this press
                   // saves where the earlier one did nothing.
                   QTest::keyClick(number, Qt::Key_Return);
                   EXPECT_FALSE(d.isVisible());
               });
    EXPECT_EQ(listTexts(),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(panel().currentText(), QStringLiteral("3"));
}

TEST_F(InvoiceTest, AnEditChecksTheNumberOnlyWhenItsTextChanged) {
    addInvoices({12});
    startMainWindow();
    withEditor([&] { UpraveniFaktury(mainWindow()); },
               [&](QDialog& d) {
                   EXPECT_EQ(d.windowTitle(), QStringLiteral("Upravení faktury..."));
                   // The number field is left alone. Its 12 is in the store, so checking it here
                   // would refuse the edit of any existing invoice.
                   type(edit(d, "txtUliceO"), QStringLiteral("Nova 5"));
                   save(d);
                   EXPECT_FALSE(d.isVisible());
               });
    EXPECT_TRUE(prompts().messages().empty());
    EXPECT_EQ(InvoiceStore(db()).find(12)->UliceO, QStringLiteral("Nova 5"));

    // A trailing blank counts as a change, and the lookup then finds the invoice itself.
    withEditor([&] { UpraveniFaktury(mainWindow()); },
               [&](QDialog& d) {
                   QLineEdit* number = edit(d, "txtFaktura");
                   // Moves the caret to the end without selecting, so the blank is appended and
                   // does not replace the number.
                   number->end(false);
                   QTest::keyClicks(number, QStringLiteral(" "));
                   save(d);
                   EXPECT_TRUE(d.isVisible());
                   // The refusal selects the whole text, trailing blank included, ready to be
                   // typed over.
                   EXPECT_EQ(number->selectedText(), QStringLiteral("12 "));
                   EXPECT_FALSE(child<QPushButton>(&d, QStringLiteral("cmdUložitP"))->isEnabled());
               });
    EXPECT_EQ(prompts().texts(),
              std::vector<QString>{QStringLiteral("Faktura pod tímto číslem již existuje!!!")});
}

// An invoice number is also the link its items hold, so the change must move the items of invoice
// 5 to 20 and leave those of 9 alone.
TEST_F(InvoiceTest, RenumberingCarriesTheItemsAlongAndReselectsByPosition) {
    addInvoices({1, 5, 9});
    addItem(5, QStringLiteral("a"));
    addItem(5, QStringLiteral("b"));
    addItem(9, QStringLiteral("c"));
    startMainWindow();
    // Invoice 5 stands second in the list, and that position is what is selected again after the
    // save.
    panel().selectText(QStringLiteral("5"));
    withEditor([&] { UpraveniFaktury(mainWindow()); },
               [&](QDialog& d) {
                   type(edit(d, "txtFaktura"), QStringLiteral("20"));
                   save(d);
               });
    EXPECT_EQ(listTexts(),
              (QStringList{QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("20")}));
    // Two items moved, none stayed under the old number, and invoice 9 kept its one.
    EXPECT_EQ(itemCount(20), 2);
    EXPECT_EQ(itemCount(5), 0);
    EXPECT_EQ(itemCount(9), 1);
    // The rest of the header went along with the new number.
    EXPECT_EQ(InvoiceStore(db()).find(20)->FirmaO, QStringLiteral("Odběratel 5"));
    // The position the edited invoice had, which now holds invoice 9.
    EXPECT_EQ(panel().currentText(), QStringLiteral("9"));
}

// Choosing an entry from a firm list copies the firm's data, while typing the same name must not.
// Whole snapshots of the fields are compared, so an extra field being overwritten fails as surely
// as a missing one.
TEST_F(InvoiceTest, ChoosingAFirmCopiesExactlyItsFieldsAndATypedNameCopiesNothing) {
    FirmStore(db()).insert(firm(QStringLiteral("Alfa s.r.o."), QStringLiteral("a")));
    FirmStore(db()).insert(firm(QStringLiteral("Beta"), QStringLiteral("b")));
    startMainWindow();
    withEditor([&] { NovaFaktura(mainWindow()); },
               [&](QDialog& d) {
                   // Each field starts from the same known text, so one that is not copied is
                   // recognised by still holding it.
                   for (const char* name : kHeaderFields)
                       setText(d, name, QStringLiteral("puvodni"));
                   // The number has to be valid again, because the dialog is saved at the end of
                   // this test.
                   setText(d, "txtFaktura", QStringLiteral("1"));
                   // Returns the texts by field name, taken at the moment of the call; expected is
                   // a changed copy of the first one.
                   auto snapshot = [&] {
                       std::map<std::string, QString> texts;
                       for (const char* name : kHeaderFields)
                           texts[name] = text(d, name);
                       return texts;
                   };
                   // Firm columns a1..a17: Ulice 1, PSC 2, Okres 3, ICO 5, DIC 6, Tel1 7, Fax 9,
                   // Web 11, Banka 13, KodBanky 14, CisloUctu 15.
                   auto expected = snapshot();
                   choose(combo(d, "txtFirmaO"), QStringLiteral("Alfa s.r.o."));
                   expected["txtFirmaO"] = QStringLiteral("Alfa s.r.o.");
                   // The customer's side takes five columns besides the name. Telephone, fax, web
                   // and bank belong to the supplier's side and stay as they are.
                   for (auto [field, column] : {std::pair{"txtUliceO", 1},
                                                {"txtPSCO", 2},
                                                {"txtOkresO", 3},
                                                {"txtICOO", 5},
                                                {"txtDICO", 6}})
                       expected[field] = QStringLiteral("a%1").arg(column);
                   // Equality of the whole maps also shows that the supplier's fields were not
                   // touched.
                   EXPECT_EQ(snapshot(), expected);

                   choose(combo(d, "txtFirmaD"), QStringLiteral("Beta"));
                   expected["txtFirmaD"] = QStringLiteral("Beta");
                   // The bank code is column 14 and the account number column 15, so swapping the
                   // two would be caught.
                   for (auto [field, column] : {std::pair{"txtUliceD", 1},
                                                {"txtPSCD", 2},
                                                {"txtOkresD", 3},
                                                {"txtICOD", 5},
                                                {"txtDICD", 6},
                                                {"txtTel1D", 7},
                                                {"txtFaxD", 9},
                                                {"txtWeb", 11},
                                                {"txtBankaD", 13},
                                                {"txtKodBankyD", 14},
                                                {"txtCisloUctuD", 15}})
                       expected[field] = QStringLiteral("b%1").arg(column);
                   EXPECT_EQ(snapshot(), expected);
                   // The choice of a supplier is remembered in the settings as well, unlike that
                   // of a customer, which is checked on the fields alone.
                   EXPECT_EQ(Settings().read(keys::kSupplier), QStringLiteral("Beta"));

                   // A firm's name typed in full is no choice, whether the box is left or Enter is
                   // pressed: it saves as typed.
                   for (const char* box : {"txtFirmaO", "txtFirmaD"}) {
                       QComboBox* name = combo(d, box);
                       name->setFocus();
                       name->lineEdit()->clear();
                       // Typed key by key, since setting the text in one go would not pass through
                       // whatever reacts to single keys.
                       QTest::keyClicks(name->lineEdit(), QStringLiteral("Alfa s.r.o."));
                   }
                   // The loop ended in the supplier's box, so Tab leaves that one; Enter is then
                   // pressed in the customer's box, which covers both ways of finishing a typed
                   // name.
                   QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                   QTest::keyClick(combo(d, "txtFirmaO")->lineEdit(), Qt::Key_Return);
                   EXPECT_FALSE(d.isVisible());
               });
    const InvoiceRow saved = *InvoiceStore(db()).find(1);
    EXPECT_EQ(saved.FirmaO, QStringLiteral("Alfa s.r.o."));
    EXPECT_EQ(saved.UliceO, QStringLiteral("a1"));
    EXPECT_EQ(saved.FirmaD, QStringLiteral("Alfa s.r.o."));
    // The supplier's name is now Alfa s.r.o. but the street is still Beta's, which shows that the
    // typed name copied nothing.
    EXPECT_EQ(saved.UliceD, QStringLiteral("b1"));
    EXPECT_EQ(saved.KodBankyD, QStringLiteral("b14"));
    EXPECT_EQ(saved.ZpusobPlatby, QStringLiteral("puvodni"));
    EXPECT_EQ(saved.DatumVystaveni, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

// The supplier is looked for only under a name the firm lists hold, found by halves in their Czech
// order: every name of the order is found, the nameless firm of a file from elsewhere too (a new
// invoice starts on the empty name).
TEST_F(InvoiceTest, EverySupplierOfTheCzechOrderIsFoundWhenChosen) {
    const QStringList names = {QStringLiteral("Ábel"),
                               QStringLiteral("cihla"),
                               QStringLiteral("Čáp"),
                               QStringLiteral("Hrad"),
                               QStringLiteral("Chata"),
                               QStringLiteral("Šťastný a syn"),
                               QStringLiteral("ŠŤASTNÝ A SYN 2"),
                               QStringLiteral("Žofie")};
    // The name serves as the tag too, so each firm's street is its name followed by 1 and
    // identifies the firm that was found.
    for (const QString& name : names)
        FirmStore(db()).insert(firm(name, name));
    // Written by plain SQL, with an empty name and just a street, to stand for a row that the
    // program's own firm routine did not insert.
    db().sql().exec("INSERT INTO Firmy (Firma, Ulice) VALUES ('', 'bez jména')");
    startMainWindow();
    withEditor([&] { NovaFaktura(mainWindow()); },
               [&](QDialog& d) {
                   // The editor opened with an empty supplier name, and that name found the
                   // nameless firm.
                   EXPECT_EQ(text(d, "txtUliceD"), QStringLiteral("bez jména"));
                   for (const QString& name : names) {
                       SCOPED_TRACE(name.toStdString());
                       choose(combo(d, "txtFirmaD"), name);
                       EXPECT_EQ(text(d, "txtUliceD"), name + QStringLiteral("1"));
                   }
               });
}

TEST_F(InvoiceTest, AFirmGoneFromTheDirectoryCopiesNothing) {
    FirmStore(db()).insert(firm(QStringLiteral("Alfa"), QStringLiteral("a")));
    startMainWindow();
    withEditor([&] { NovaFaktura(mainWindow()); },
               [&](QDialog& d) {
                   // Removed after the editor has filled its lists, so the name can still be
                   // chosen although the firm behind it is gone.
                   FirmStore(db()).remove(QStringLiteral("Alfa"));
                   choose(combo(d, "txtFirmaD"), QStringLiteral("Alfa"));
                   // The chosen name stays in the box, while the street stays empty and the
                   // district keeps its initial text: a failed lookup clears nothing.
                   EXPECT_EQ(text(d, "txtFirmaD"), QStringLiteral("Alfa"));
                   EXPECT_EQ(text(d, "txtUliceD"), QString());
                   EXPECT_EQ(text(d, "txtOkresD"), QStringLiteral("Ostrava"));
               });
}

// An invoice holds its own copy of the firm's data, so opening it must not refresh that copy from
// the directory.
TEST_F(InvoiceTest, AnEditShowsTheStoredCopiesAndWritesDatesInTheShortForm) {
    InvoiceRow stored = invoice(3);
    stored.FirmaO = QStringLiteral("Alfa");
    stored.UliceO = QStringLiteral("Stará 1");
    stored.OkresO = QStringLiteral("Praha");
    stored.BankaD = QStringLiteral("Ebanka");
    InvoiceStore(db()).insert(stored);
    // The directory now has an Alfa whose street is "nova1"; seeing that in the editor would mean
    // the stored copy was replaced.
    FirmStore(db()).insert(firm(QStringLiteral("Alfa"), QStringLiteral("nova")));
    startMainWindow();
    withEditor([&] { UpraveniFaktury(mainWindow()); },
               [&](QDialog& d) {
                   EXPECT_EQ(text(d, "txtFirmaO"), QStringLiteral("Alfa"));
                   EXPECT_EQ(text(d, "txtUliceO"), QStringLiteral("Stará 1"));
                   EXPECT_EQ(text(d, "txtOkresO"), QStringLiteral("Praha"));
                   EXPECT_EQ(text(d, "txtBankaD"), QStringLiteral("Ebanka"));
                   auto* issued = child<DateEdit>(&d, QStringLiteral("picDatumVystaveni"));
                   EXPECT_EQ(issued->text(), QStringLiteral("05.03.2024"));
                   // The date is set through the widget, and the save must turn it into day, month
                   // and year with leading zeros.
                   issued->setDate(QDate(2024, 12, 1));
                   save(d);
               });
    const InvoiceRow saved = *InvoiceStore(db()).find(3);
    EXPECT_EQ(saved.DatumVystaveni, QStringLiteral("01.12.2024"));
    // A date that was not edited is written back as it was read.
    EXPECT_EQ(saved.DatumUZP, QStringLiteral("06.03.2024"));
    EXPECT_EQ(saved.UliceO, QStringLiteral("Stará 1"));
    // An invoice from before due dates keeps none.
    EXPECT_EQ(saved.DatumSplatnosti, QString());
    EXPECT_TRUE(prompts().messages().empty());
}

TEST_F(InvoiceTest, AnUnreadableStoredDateOpensOnTodayTellsTheUserAndWritesNothingOnStorno) {
    InvoiceRow stored = invoice(4);
    // Not in the day.month.year form that the editor reads, so this one date cannot be shown.
    stored.DatumUZP = QStringLiteral("3/6/24");
    InvoiceStore(db()).insert(stored);
    startMainWindow();
    withEditor([&] { UpraveniFaktury(mainWindow()); },
               [&](QDialog& d) {
                   // The unreadable date gives way to today, while the readable one beside it is
                   // shown as stored.
                   EXPECT_EQ(child<DateEdit>(&d, QStringLiteral("picDatumUZP"))->date(),
                             QDate::currentDate());
                   EXPECT_EQ(child<DateEdit>(&d, QStringLiteral("picDatumVystaveni"))->date(),
                             QDate(2024, 3, 5));
                   // Leaving through Storno matters here: a save would write the date shown and
                   // lose the original text.
                   QTest::mouseClick(child<QWidget>(&d, QStringLiteral("cmdStorno")),
                                     Qt::LeftButton);
                   EXPECT_FALSE(d.isVisible());
               });
    ASSERT_EQ(prompts().messages().size(), 1u);
    // The message quotes the stored text, as the editor itself no longer shows it.
    EXPECT_TRUE(prompts().messages()[0].message.text.contains(QStringLiteral("„3/6/24“")));
    EXPECT_EQ(prompts().messages()[0].message.title, QString()); // Korvana
    // The whole row is compared, so the unreadable text must still be there unchanged.
    EXPECT_EQ(*InvoiceStore(db()).find(4), stored);
}

// As a user types: Tab into the field, the keys, Tab out, Uložit. A date is stored in the short
// form; a text that is no date is refused naming the field, with nothing written.
TEST_F(InvoiceTest, ADateIsTypedTheCzechWayAndOneThatIsNoneIsRefused) {
    startMainWindow();
    // A two-digit year is read in this century: 25 gives 2025. The date must exist in the
    // calendar, so 29 February passes in 2024 and is refused in 2025, as are 31 February and month
    // 13. An empty field is refused too.
    const struct {
        const char* typed;
        const char* stored; // nullptr: refused
    } cases[] = {{"7.4.2025", "07.04.2025"},  {"07.04.2025", "07.04.2025"},
                 {"7.4.25", "07.04.2025"},    {"7. 4. 2025", "07.04.2025"},
                 {"29.2.2024", "29.02.2024"}, {"29.2.2025", nullptr},
                 {"31.2.2025", nullptr},      {"7.13.2025", nullptr},
                 {"sedm dubna", nullptr},     {"", nullptr}};
    for (const auto& c : cases) {
        prompts().clear();
        withEditor([&] { mainWindow().menuItem(QStringLiteral("NFaktura"))->trigger(); },
                   [&](QDialog& d) {
                       auto* issued = child<DateEdit>(&d, QStringLiteral("picDatumVystaveni"));
                       edit(d, "txtFaktura")->setFocus();
                       // Tab is used to enter the field because it selects the old date, so the
                       // keys that follow replace it.
                       QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                       ASSERT_EQ(QApplication::focusWidget(), issued);
                       QTest::keyClicks(issued, QString::fromUtf8(c.typed));
                       // With no characters to type the old date would remain; Delete removes the
                       // selected text.
                       if (!*c.typed)
                           QTest::keyClick(issued, Qt::Key_Delete); // the date wiped
                       QTest::keyClick(issued, Qt::Key_Tab);
                       // One stop: the next Tab is in the other date.
                       EXPECT_EQ(QApplication::focusWidget()->objectName(),
                                 QStringLiteral("picDatumUZP"));
                       // On leaving the field a valid date is rewritten in the short form.
                       // Anything else stays as typed, so the user can correct it.
                       if (c.stored)
                           EXPECT_EQ(issued->text(), QString::fromUtf8(c.stored)) << c.typed;
                       else
                           EXPECT_EQ(issued->text(), QString::fromUtf8(c.typed)); // as typed
                       save(d);
                       // A stored form means that the editor closed; a refusal keeps it open with
                       // the focus back in the faulty field.
                       EXPECT_EQ(d.isVisible(), !c.stored) << c.typed;
                       if (!c.stored) {
                           EXPECT_EQ(QApplication::focusWidget(), issued) << c.typed;
                       }
                   });
        const std::optional<InvoiceRow> saved = InvoiceStore(db()).find(1);
        if (c.stored) {
            ASSERT_TRUE(saved.has_value()) << c.typed;
            EXPECT_EQ(saved->DatumVystaveni, QString::fromUtf8(c.stored));
            EXPECT_TRUE(prompts().messages().empty()) << c.typed;
            // Each round reads invoice 1, so it is removed to make the next editor offer that
            // number again.
            InvoiceStore(db()).remove(1);
        } else {
            EXPECT_FALSE(saved.has_value()) << c.typed;
            ASSERT_EQ(prompts().messages().size(), 1u) << c.typed;
            const Message& m = prompts().messages()[0].message;
            // The message names the field, since the editor has several dates that could be wrong.
            EXPECT_TRUE(m.text.contains(QStringLiteral("„Datum vystavení“")))
                << m.text.toStdString();
            EXPECT_EQ(m.icon, Icon::Critical);
        }
    }
}

// An edited invoice: Shift+Tab back into a date selects it whole, so typing replaces it, and the
// calendar still chooses a day.
TEST_F(InvoiceTest, ADateOfAnEditedInvoiceIsRetypedOrChosenFromTheCalendar) {
    addInvoices({5});
    startMainWindow();
    withEditor([&] { UpraveniFaktury(mainWindow()); },
               [&](QDialog& d) {
                   auto* taxable = child<DateEdit>(&d, QStringLiteral("picDatumUZP"));
                   auto* issued = child<DateEdit>(&d, QStringLiteral("picDatumVystaveni"));
                   // The due date follows the taxable date in the tab order, so going back from it
                   // lands in the field under test.
                   child<DateEdit>(&d, QStringLiteral("picDatumSplatnosti"))->setFocus();
                   QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
                   ASSERT_EQ(QApplication::focusWidget(), taxable);
                   EXPECT_EQ(taxable->selectedText(), QStringLiteral("06.03.2024"));
                   QTest::keyClicks(taxable, QStringLiteral("7.4.2025"));

                   issued->setFocus();
                   // Alt+Down opens the calendar of the focused date field; calendar() is null
                   // whenever none is open.
                   QTest::keyClick(issued, Qt::Key_Down, Qt::AltModifier);
                   QCalendarWidget* calendar = issued->calendar();
                   ASSERT_NE(calendar, nullptr);
                   // The calendar opens on the date the field holds, not on today.
                   EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 5));
                   calendar->setSelectedDate(QDate(2024, 3, 20));
                   // The key goes to whatever has the focus, which is the open calendar and not
                   // the field.
                   QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                   EXPECT_EQ(issued->calendar(), nullptr);
                   EXPECT_EQ(issued->text(), QStringLiteral("20.03.2024"));
                   EXPECT_TRUE(d.isVisible()); // Enter in the calendar only chooses the day
                   save(d);
               });
    const InvoiceRow saved = *InvoiceStore(db()).find(5);
    // Both ways of entry are stored in the short form, whether the date was typed without zeros or
    // picked.
    EXPECT_EQ(saved.DatumUZP, QStringLiteral("07.04.2025"));
    EXPECT_EQ(saved.DatumVystaveni, QStringLiteral("20.03.2024"));
}

// Escape is tried from a line edit, a combo box, a date and both buttons, because each kind of
// widget may handle the key itself before the dialog sees it.
TEST_F(InvoiceTest, EscapeClosesWithoutSavingExceptOnUlozit) {
    addInvoices({1});
    startMainWindow();
    for (const char* place :
         {"txtFaktura", "txtFirmaO", "txtUliceD", "picDatumUZP", "cmdStorno", "cmdUložitP"}) {
        withEditor([&] { UpraveniFaktury(mainWindow()); },
                   [&](QDialog& d) {
                       // An unsaved change, so that a save by mistake would leave a trace in the
                       // store.
                       type(edit(d, "txtUliceO"), QStringLiteral("neulozeno"));
                       auto* widget = child<QWidget>(&d, QString::fromUtf8(place));
                       widget->setFocus();
                       QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                       // On the save button Escape does nothing and the editor stays; from the
                       // other places it closes.
                       EXPECT_EQ(d.isVisible(), QByteArray(place) == "cmdUložitP") << place;
                   });
    }
    // The street is still empty after six rounds, so none of them saved.
    EXPECT_EQ(InvoiceStore(db()).find(1)->UliceO, QString());
}

TEST_F(InvoiceTest, DeletingAnInvoiceTakesItsItemsAndReselectsAsTheListWas) {
    // The position of the deleted entry decides what is selected next: the entry that moves up
    // into it, or the first one if the deleted entry was the last. With nothing left the selection
    // is empty.
    const struct {
        std::vector<int> invoices;
        const char* selected;
        std::vector<int> left;
        const char* shownAfter; // "" : none
    } cases[] = {
        {{4}, "4", {}, ""},
        {{1, 2, 3}, "3", {1, 2}, "1"}, // the last entry: back to the first
        {{1, 2, 3}, "2", {1, 3}, "3"}, // the one that followed
    };
    for (const auto& c : cases) {
        for (int n : c.invoices) {
            InvoiceStore(db()).insert(invoice(n));
            // Each invoice gets an item, so that the check on the deleted one's items has
            // something to find.
            addItem(n, QStringLiteral("položka"), 10);
        }
        startMainWindow();
        panel().selectText(QString::fromUtf8(c.selected));
        prompts().clear();
        // Starting from the first tab shows that the delete command brings the invoice tab forward
        // on its own.
        mainWindow().selectTab(0);
        mainWindow().toolbarButton(7)->trigger();

        EXPECT_EQ(child<QTabWidget>(&mainWindow(), QStringLiteral("ctab"))->currentIndex(), 1);
        // One question is asked before anything is deleted, and its text names the selected
        // invoice.
        ASSERT_EQ(prompts().messages().size(), 1u);
        const Message& m = prompts().messages()[0].message;
        EXPECT_EQ(m.text, QStringLiteral("Chcete odstranit fakturu č. %1 - ?")
                              .arg(QString::fromUtf8(c.selected)));
        EXPECT_EQ(m.title, QStringLiteral("Odstranění faktury"));
        EXPECT_EQ(m.icon, Icon::Question);
        EXPECT_EQ(m.buttons, Buttons::YesNo);
        EXPECT_EQ(m.defaultAnswer, Answer::Yes);

        QStringList left;
        for (int n : c.left)
            left.append(QString::number(n));
        EXPECT_EQ(listTexts(), left);
        EXPECT_EQ(itemCount(QString::fromUtf8(c.selected).toInt()), 0);
        EXPECT_EQ(panel().currentText(), QString::fromUtf8(c.shownAfter)) << c.selected;
        // The delete button and the customer label follow the selection: with no invoice left the
        // button is disabled and the label is empty.
        const bool shown = !c.left.empty();
        EXPECT_EQ(mainWindow().toolbarButton(7)->isEnabled(), shown);
        EXPECT_EQ(child<QLabel>(&mainWindow(), QStringLiteral("lblFirmaO"))->text().isEmpty(),
                  !shown);
        // The database outlives the window, so it is opened again and emptied before the next case
        // inserts the same numbers.
        closeApp();
        openSession();
        db().sql().exec("DELETE FROM Faktury; DELETE FROM Polozky");
    }
}

TEST_F(InvoiceTest, AnsweringNoDeletesNothing) {
    addInvoices({1, 2});
    addItem(2, QStringLiteral("x"));
    startMainWindow();
    panel().selectText(QStringLiteral("2"));
    // The answer has to be lined up before the call, because the question is asked inside it.
    prompts().answer(Answer::No);
    SmazaniFaktury(mainWindow());
    EXPECT_EQ(listTexts(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Neither the invoice nor its item is gone, and the selection has not moved.
    EXPECT_EQ(itemCount(2), 1);
    EXPECT_EQ(panel().currentText(), QStringLiteral("2"));
}

TEST_F(InvoiceTest, TheMenuTheToolbarTheListAndTheHeaderLabelsOpenTheEditor) {
    addInvoices({1});
    startMainWindow();
    const QString title = QStringLiteral("Upravení faktury...");
    struct Opener {
        const char* what;
        // Tells a new invoice from an edited one, so a command wired to the wrong routine fails by
        // its title.
        QString expectedTitle;
        std::function<void()> open;
    };
    MainWindow& w = mainWindow();
    std::vector<Opener> openers = {
        {"NFaktura", QStringLiteral("Nová faktura..."),
         [&] { w.menuItem(QStringLiteral("NFaktura"))->trigger(); }},
        {"toolbar 5", QStringLiteral("Nová faktura..."), [&] { w.toolbarButton(5)->trigger(); }},
        {"UFaktury", title, [&] { w.menuItem(QStringLiteral("UFaktury"))->trigger(); }},
        {"toolbar 6", title, [&] { w.toolbarButton(6)->trigger(); }},
        {"double click", title,
         [&] {
             // The second click is sent as a ready-made double-click event to the list's viewport,
             // after a first click has selected the entry under the same point.
             QWidget* viewport = list()->viewport();
             const QPoint at = entryCentre(0);
             QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
             QMouseEvent second(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at),
                                Qt::LeftButton, Qt::LeftButton, {});
             QTest::mousePress(viewport, Qt::LeftButton, {}, at);
             QApplication::sendEvent(viewport, &second);
         }},
    };
    // The name is captured by value, as the loop variable changes before the stored function runs.
    for (const char* label :
         {"lblFirmaO", "lblFirmaD", "lblDV", "lblDUZ", "lblDatumSplatnosti", "lblZpusobPlatby"})
        openers.push_back({label, title, [&w, label] {
                               QTest::mouseClick(child<QWidget>(&w, QString::fromUtf8(label)),
                                                 Qt::LeftButton);
                           }});
    for (const Opener& o : openers) {
        // Names the opener in the output of a failure, since all of them share the same checks.
        SCOPED_TRACE(o.what);
        // The commands bring the invoice tab forward themselves; a mouse needs it in front.
        w.selectTab(
            QByteArray(o.what).startsWith("lbl") || QByteArray(o.what) == "double click" ? 1 : 0);
        withEditor(o.open,
                   [&](QDialog& d) { EXPECT_EQ(d.windowTitle(), o.expectedTitle) << o.what; });
    }
    // The delete commands are wired too.
    prompts().answer(Answer::No);
    // Answered with No, the command shows its question and deletes nothing; one message is enough
    // to prove the connection.
    w.menuItem(QStringLiteral("SFaktury"))->trigger();
    EXPECT_EQ(prompts().messages().size(), 1u);
}

TEST_F(InvoiceTest, AMarkedFieldSelectsItsWholeTextWhenClickedInto) {
    InvoiceRow stored = invoice(1);
    // The field needs a text here: an empty one would equal its empty selection, and the check
    // below would prove nothing.
    stored.UliceO = QStringLiteral("Hlavní 12");
    InvoiceStore(db()).insert(stored);
    startMainWindow();
    withEditor([&] { UpraveniFaktury(mainWindow()); },
               [&](QDialog& d) {
                   for (const char* name : {"txtUliceO", "txtFaktura"}) {
                       QLineEdit* field = edit(d, name);
                       // A click near the left edge would normally just place the caret, so a full
                       // selection must come from the field's own handling.
                       QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(3, field->height() / 2));
                       // The selection need not be complete when the click returns, so it is
                       // waited for.
                       EXPECT_TRUE(test::waitFor([field] {
                           return field->selectedText() == field->text();
                       })) << name;
                   }
               });
}

// The editor alone, without a main window: it offers the firms it is given, checks the number and
// hands back the header; writing it is the opener's.
TEST_F(InvoiceTest, AloneItHandsBackTheHeaderWithTheCopiedFirmAndRefusesABadNumber) {
    FirmStore(db()).insert(firm(QStringLiteral("Alfa"), QStringLiteral("a")));
    InvoiceEditor editor(session(), prompts(), InvoiceEditor::Mode::New);
    // Number, firm lists and dates come from the caller, so they are set before the editor is
    // shown.
    editor.offerNumber(QStringLiteral("7"));
    editor.fillFirmLists(FirmStore(db()).names());
    editor.setDates(QDate(2024, 3, 5), QDate(2024, 3, 6));
    editor.show();
    // Collects the rows that the editor emits, so both a missing and a repeated signal can be
    // seen.
    std::vector<InvoiceRow> handed;
    QObject::connect(&editor, &InvoiceEditor::saveRequested,
                     [&](const InvoiceRow& invoice) { handed.push_back(invoice); });

    choose(combo(editor, "txtFirmaO"), QStringLiteral("Alfa"));
    // The letter reads as zero, which is refused before the signal is emitted.
    type(child<QLineEdit>(&editor, QStringLiteral("txtFaktura")), QStringLiteral("x"));
    save(editor);
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(prompts().texts(), std::vector<QString>{QStringLiteral("Opravte Cislo faktury!")});

    type(child<QLineEdit>(&editor, QStringLiteral("txtFaktura")), QStringLiteral("0042"));
    save(editor);
    ASSERT_EQ(handed.size(), 1u);
    const InvoiceRow& r = handed.front();
    // Leading zeros do not count in the number handed over, whereas numberText still returns the
    // text as typed.
    EXPECT_EQ(r.IDFaktury, 42);
    EXPECT_EQ(r.FirmaO, QStringLiteral("Alfa"));
    EXPECT_EQ(r.UliceO, QStringLiteral("a1"));
    // The firm's fifth column, copied by the choice above without a main window being involved.
    EXPECT_EQ(r.ICOO, QStringLiteral("a5"));
    EXPECT_EQ(r.DatumVystaveni, QStringLiteral("05.03.2024"));
    EXPECT_EQ(r.DatumUZP, QStringLiteral("06.03.2024"));
    EXPECT_EQ(r.ZpusobPlatby, QStringLiteral("Hotově"));
    EXPECT_EQ(editor.numberText(), QStringLiteral("0042"));
    // Nothing is written by the editor itself, and it stays open.
    EXPECT_FALSE(InvoiceStore(db()).exists(42));
    EXPECT_TRUE(editor.isVisible());
    // The save left the editor open, so the test closes it itself, as the opener otherwise would.
    editor.close();
}
