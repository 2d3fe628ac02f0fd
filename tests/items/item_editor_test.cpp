/*
 * Tests the item editor from two sides: opened from the main window, where saved items land in the
 * database and the grid, and alone, where it only emits the checked item. Most tests start with
 * start(), which stores and shows invoice 1, open the editor through inEditor and then compare its
 * fields, the rows read back by items() and the recorded prompts. The editor is modal, so the
 * steps inside it run as a callback while the opening call is still waiting, and the callback has
 * to close it. In New mode a save keeps the editor open for the next item and Storno ends it; in
 * Edit mode opened from the window a save closes it.
 */
#include "in_modal.h"

#include "store/invoices.h"
#include "store/items.h"
#include "ui/invoices/invoice_panel.h"
#include "ui/invoices/item_editor.h"
#include "ui/invoices/item_routines.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace korvana;
using korvana::test::DataRootTest;

namespace {

// Gives the offered texts in list order, so a comparison checks their order as well as their
// presence.
QStringList entries(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

// Reads what the grid displays, not what is stored. Each cell of the column must hold an item,
// because the pointer is used directly.
QStringList gridColumn(const QTableWidget* grid, int column) {
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r)
        texts.append(grid->item(r, column)->text());
    return texts;
}

} // namespace

class ItemEditorTest : public DataRootTest {
protected:
    // Invoice 1 exists and is shown.
    MainWindow& start() {
        // Session first, then the invoice, then the window, so that the window finds invoice 1
        // already stored when it starts.
        openSession();
        InvoiceRow invoice;
        invoice.IDFaktury = 1;
        invoice.FirmaO = QStringLiteral("Odběratel s.r.o.");
        InvoiceStore(db()).insert(invoice);
        return startMainWindow();
    }

    // Reads the database afresh on each call, so a result taken before an action can be compared
    // with one taken after it.
    std::vector<ItemRow> items() { return ItemStore(db()).ofInvoice(1); }

    // Stores an item past the editor and returns its row id. The unit price is fixed at 10, so a
    // count of 2 at 20 % gives totals of 20 and 24. The window must already be running, as its
    // grid is refilled at the end.
    std::int64_t addStored(const QString& name, double count, double dph = 20) {
        ItemRow row;
        row.IDFaktury = 1;
        // Grows with the number of items, so later rows get higher values: 1000, then 1001.
        row.IDPolozky = 1000 + static_cast<double>(items().size());
        row.NazevPolozky = name;
        row.PocetMJ = count;
        row.MJ = QStringLiteral("ks");
        row.CenaZaMJ = 10;
        row.DPH = dph;
        row.CelkemBezDPH = count * 10;
        row.CelkemSDPH = count * 10 * (1 + dph / 100);
        const std::int64_t id = ItemStore(db()).insert(row);
        // The insert went past the panel, so the grid would not show the new row without this.
        mainWindow().invoicePanel().NacteniPolozek();
        return id;
    }

    QTableWidget* grid() { return mainWindow().invoicePanel().GPolozka(); }
    void chooseRow(int row) { grid()->setCurrentCell(row, 1); }

    // The dialog type has to be named, since it cannot be deduced from a lambda passed as a
    // std::function.
    static void inEditor(const std::function<void()>& open,
                         const std::function<void(ItemEditor&)>& act) {
        korvana::test::inModal<ItemEditor>(open, act);
    }

    // QTest types ASCII only; Czech text goes in as a paste would.
    static void typeName(ItemEditor& e, const QString& name) { e.txtPolozka()->setPlainText(name); }
    static void setBox(QLineEdit* box, const QString& text) { box->setText(text); }
};

TEST_F(ItemEditorTest, NewItemOpensWithItsDefaultsAndLeavesOnlyThroughStorno) {
    MainWindow& w = start();
    inEditor(
        [&] { w.invoicePanel().cmdNP()->click(); },
        [&](ItemEditor& e) {
            EXPECT_EQ(e.objectName(), QStringLiteral("frmPolozka"));
            EXPECT_EQ(e.windowTitle(), QStringLiteral(" Nová položka"));
            // With no close button and Escape ignored below, Storno is the way out of an untouched
            // editor.
            EXPECT_FALSE(e.windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_TRUE(e.fraPFaktury()->isVisible());
            EXPECT_EQ(w.invoicePanel().itemMode(), InvoicePanel::ItemMode::New);
            EXPECT_EQ(e.txtPolozka()->toPlainText(), QString());
            EXPECT_EQ(e.txtPocet()->text(), QStringLiteral("1"));
            EXPECT_EQ(e.txtCP()->text(), QStringLiteral("1"));
            EXPECT_EQ(e.txtMJ()->currentText(), QStringLiteral("ks"));
            EXPECT_EQ(entries(e.txtMJ()), (QStringList{"ks", "pár", "balení", "bm", "m2", "řez"}));
            EXPECT_EQ(entries(e.txtDPH()), (QStringList{"0", "12", "21"}));
            EXPECT_EQ(e.txtDPH()->currentText(), QStringLiteral("12"));
            EXPECT_FALSE(e.txtDPH()->isEditable());
            EXPECT_FALSE(e.cmdPFakturyUlozit()->isEnabled());
            // As the default button it is pressed by Enter in a line edit; the next test saves
            // that way.
            EXPECT_TRUE(e.cmdPFakturyUlozit()->isDefault());
            EXPECT_EQ(e.txtPolozka()->toolTip(), QStringLiteral("název položky"));
            EXPECT_EQ(e.cmdPFakturyStorno()->toolTip(), QStringLiteral("Návrat zpět "));

            // The name box alone decides whether Uložit can be pressed.
            QTest::keyClicks(e.txtPolozka(), QStringLiteral("x"));
            EXPECT_TRUE(e.cmdPFakturyUlozit()->isEnabled());
            QTest::keyClick(e.txtPolozka(), Qt::Key_Backspace);
            EXPECT_FALSE(e.cmdPFakturyUlozit()->isEnabled());
            // The name is filled in again so that Storno has something to throw away; no item may
            // be stored afterwards.
            typeName(e, QStringLiteral("nic"));

            // A QDialog normally closes on Escape, so both routes are tried: the key sent to a
            // field and the key sent to the window itself.
            QTest::keyClick(e.txtPocet(), Qt::Key_Escape);
            QTest::keyClick(&e, Qt::Key_Escape);
            EXPECT_TRUE(e.isVisible());
            e.cmdPFakturyStorno()->click();
            EXPECT_FALSE(e.isVisible());
        });
    EXPECT_TRUE(items().empty());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(ItemEditorTest, ItemsAreAddedEditedAndDeletedThroughTheRealWindows) {
    MainWindow& w = start();
    // Both kinds of quotes are in the name to show that it passes through the database and back
    // unchanged.
    const QString quoted = QStringLiteral("Šroub 'M8' \"zinek\"");

    // New mode: each save writes a row and leaves the editor ready for the next one.
    inEditor([&] { w.menuItem(QStringLiteral("NPolozka"))->trigger(); },
             [&](ItemEditor& e) {
                 typeName(e, quoted);
                 setBox(e.txtPocet(), QStringLiteral("3"));
                 // The decimal sign is a comma; a number with a point is refused, as a later test
                 // shows.
                 setBox(e.txtCP(), QStringLiteral("0,125"));
                 // This unit is not among the offered ones, so it also shows that free text is
                 // accepted and stays for the next item.
                 e.txtMJ()->setCurrentText(QStringLiteral("bal"));
                 QTest::keyClick(e.txtCP(), Qt::Key_Return);

                 // After a save the name, count and price go back to their defaults while the unit
                 // is carried over. The empty name disables Uložit again, which keeps a second
                 // Enter from storing an empty item.
                 EXPECT_EQ(e.txtPolozka()->toPlainText(), QString());
                 EXPECT_EQ(e.txtPocet()->text(), QStringLiteral("1"));
                 EXPECT_EQ(e.txtCP()->text(), QStringLiteral("1"));
                 EXPECT_EQ(e.txtMJ()->currentText(), QStringLiteral("bal"));
                 EXPECT_EQ(e.txtDPH()->currentText(), QStringLiteral("12"));
                 EXPECT_FALSE(e.cmdPFakturyUlozit()->isEnabled());
                 EXPECT_EQ(e.focusWidget(), e.txtPolozka());
                 // The grid behind the open editor has already been refilled and points at the row
                 // just saved.
                 EXPECT_EQ(grid()->currentRow(), 0);

                 // Enter in the name box saves too; Ctrl+Enter breaks the line.
                 QTest::keyClicks(e.txtPolozka(), QStringLiteral("Matice"));
                 QTest::keyClick(e.txtPolozka(), Qt::Key_Return, Qt::ControlModifier);
                 QTest::keyClicks(e.txtPolozka(), QStringLiteral("M8"));
                 // Index 2 is 21, as the rates are offered in the order 0, 12, 21.
                 e.txtDPH()->setCurrentIndex(2);
                 QTest::keyClick(e.txtPolozka(), Qt::Key_Return);
                 EXPECT_EQ(grid()->currentRow(), 1);
                 EXPECT_TRUE(e.isVisible());
                 e.cmdPFakturyStorno()->click();
             });

    std::vector<ItemRow> rows = items();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].NazevPolozky, quoted);
    EXPECT_EQ(rows[0].PocetMJ, 3);
    EXPECT_EQ(rows[0].CenaZaMJ, 0.125);
    EXPECT_EQ(rows[0].MJ, QStringLiteral("bal"));
    EXPECT_EQ(rows[0].DPH, 12);
    // 3 × 0.125 is 0.375, rounded to 0.38. The total with tax builds on that rounded amount: 0.38
    // × 1.12 = 0.4256, so 0.43, whereas 0.375 × 1.12 would give 0.42.
    EXPECT_EQ(rows[0].CelkemBezDPH, 0.38);
    EXPECT_EQ(rows[0].CelkemSDPH, 0.43);
    EXPECT_EQ(rows[1].NazevPolozky, QStringLiteral("Matice\nM8"));
    EXPECT_EQ(rows[1].DPH, 21);
    EXPECT_EQ(rows[1].CelkemSDPH, 1.21);
    EXPECT_GT(rows[0].IDPolozky, 3918810600.0);
    // Equal values are allowed because two quick saves may fall into the same moment.
    EXPECT_LE(rows[0].IDPolozky, rows[1].IDPolozky);

    // Edit: the first row, renamed, keeps its creation moment and its place.
    chooseRow(0);
    inEditor([&] { w.invoicePanel().cmdUP()->click(); },
             [&](ItemEditor& e) {
                 EXPECT_EQ(e.windowTitle(), QStringLiteral(" Upravení položky"));
                 EXPECT_EQ(e.txtPolozka()->toPlainText(), quoted);
                 EXPECT_EQ(e.txtPocet()->text(), QStringLiteral("3"));
                 EXPECT_EQ(e.txtCP()->text(), QStringLiteral("0,125"));
                 EXPECT_EQ(e.txtMJ()->currentText(), QStringLiteral("bal"));
                 EXPECT_EQ(e.txtDPH()->currentText(), QStringLiteral("12"));
                 EXPECT_TRUE(e.cmdPFakturyUlozit()->isEnabled());
                 EXPECT_EQ(w.invoicePanel().itemMode(), InvoicePanel::ItemMode::Edit);
                 typeName(e, QStringLiteral("Šroub M10"));
                 setBox(e.txtPocet(), QStringLiteral("4"));
                 e.cmdPFakturyUlozit()->click();
                 EXPECT_FALSE(e.isVisible());
             });
    // The setting holds the name the item had when it was opened, not the new one it was saved
    // under.
    EXPECT_EQ(session().settings().read(keys::kEditedItem), quoted);
    std::vector<ItemRow> edited = items();
    ASSERT_EQ(edited.size(), 2u);
    // The same row id means the row was updated in place, not deleted and inserted again.
    EXPECT_EQ(edited[0].rowId, rows[0].rowId);
    EXPECT_EQ(edited[0].IDPolozky, rows[0].IDPolozky);
    EXPECT_EQ(edited[0].NazevPolozky, QStringLiteral("Šroub M10"));
    // Both totals are computed anew from the changed count: 4 × 0.125 = 0.5, and with 12 % it is
    // 0.56.
    EXPECT_EQ(edited[0].CelkemBezDPH, 0.5);
    EXPECT_EQ(edited[0].CelkemSDPH, 0.56);
    EXPECT_EQ(grid()->currentRow(), 0);
    EXPECT_EQ(gridColumn(grid(), 0),
              (QStringList{QStringLiteral("Šroub M10"), QStringLiteral("Matice\nM8")}));

    // Delete asks first; No keeps the row.
    chooseRow(1);
    // The answer is set before the click, because the question is asked and answered while the
    // click is being handled.
    prompts().answer(Answer::No);
    w.invoicePanel().cmdSP()->click();
    EXPECT_EQ(items().size(), 2u);
    ASSERT_EQ(prompts().messages().size(), 1u);
    const Message& question = prompts().messages()[0].message;
    EXPECT_EQ(question.text, QStringLiteral("Chcete odstranit položku - Matice\nM8 - ?"));
    EXPECT_EQ(question.title, QStringLiteral("Odstranění položky"));
    EXPECT_EQ(question.icon, Icon::Question);
    EXPECT_EQ(question.buttons, Buttons::YesNo);
    EXPECT_EQ(question.defaultAnswer, Answer::Yes);

    prompts().answer(Answer::Yes);
    // The second attempt goes through the menu, so the button and the menu action are both
    // covered.
    w.menuItem(QStringLiteral("SPolozky"))->trigger();
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0].NazevPolozky, QStringLiteral("Šroub M10"));
    // Nothing is chosen after a delete, so repeating the command cannot take the next item by
    // accident.
    EXPECT_EQ(grid()->currentRow(), -1);
    EXPECT_EQ(w.invoicePanel().itemMode(), InvoicePanel::ItemMode::Delete);
}

// The names are equal, so only the row tells the items apart. Their counts, 1 and 2, reveal which
// of them was opened, changed or deleted.
TEST_F(ItemEditorTest, EditAndDeleteActOnTheChosenRowOfTwoSameNamedItems) {
    MainWindow& w = start();
    const std::int64_t first = addStored(QStringLiteral("Práce"), 1);
    const std::int64_t second = addStored(QStringLiteral("Práce"), 2);

    chooseRow(1);
    const QPoint cell = grid()->visualItemRect(grid()->item(1, 1)).center();
    inEditor(
        [&] {
            // The events go to the viewport, as that is the widget in which an item view receives
            // the mouse and whose coordinates visualItemRect uses.
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell);
        },
        [&](ItemEditor& e) {
            EXPECT_EQ(e.txtPocet()->text(), QStringLiteral("2"));
            setBox(e.txtPocet(), QStringLiteral("5"));
            e.cmdPFakturyUlozit()->click();
        });
    // The unchanged count of the first item rules out an update made by name.
    EXPECT_EQ(ItemStore(db()).find(first)->PocetMJ, 1);
    EXPECT_EQ(ItemStore(db()).find(second)->PocetMJ, 5);

    chooseRow(1);
    prompts().answer(Answer::Yes);
    SmazaniPolozky(w);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0].rowId, first);
}

TEST_F(ItemEditorTest, EditAndDeleteDoNothingWithoutAChosenItem) {
    MainWindow& w = start();
    // An invoice without items shows one empty row; choosing it is no item.
    chooseRow(0);
    // Called without inEditor, as no window may open here.
    UpraveniPolozky(w);
    SmazaniPolozky(w);
    addStored(QStringLiteral("A"), 1);
    // The grid now has a real item but no chosen row, which is the other way of having nothing to
    // act on.
    ASSERT_EQ(grid()->currentRow(), -1);
    UpraveniPolozky(w);
    SmazaniPolozky(w);
    EXPECT_TRUE(prompts().messages().empty());
    EXPECT_EQ(items().size(), 1u);
}

TEST_F(ItemEditorTest, APastedNameLongerThan255IsCutWithoutAMessage) {
    MainWindow& w = start();
    inEditor([&] { w.invoicePanel().cmdNP()->click(); },
             [&](ItemEditor& e) {
                 QApplication::clipboard()->setText(QString(300, QLatin1Char('a')));
                 e.txtPolozka()->paste();
                 EXPECT_EQ(e.txtPolozka()->toPlainText(), QString(255, QLatin1Char('a')));
                 // The cursor stays at the end of the shortened text, where typing would go on.
                 EXPECT_EQ(e.txtPolozka()->textCursor().position(), 255);
                 // One more key at the limit is dropped as well, so the limit holds for typing as
                 // for pasting.
                 QTest::keyClicks(e.txtPolozka(), QStringLiteral("b"));
                 EXPECT_EQ(e.txtPolozka()->toPlainText().size(), 255);
                 // Saving in New mode leaves the editor open, so Storno is still needed to end it.
                 e.cmdPFakturyUlozit()->click();
                 e.cmdPFakturyStorno()->click();
             });
    EXPECT_TRUE(prompts().messages().empty());
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0].NazevPolozky, QString(255, QLatin1Char('a')));
}

TEST_F(ItemEditorTest, ABadCountOrPriceWritesNothingAndNamesTheField) {
    MainWindow& w = start();
    // Covers an empty text, a word, a point as decimal sign and a trailing currency. In the last
    // case 1e300 fits a double but the product of the two does not, so the message speaks of the
    // size and not of one field.
    const struct {
        const char* count;
        const char* price;
        const char* field;
    } cases[] = {
        {"", "1", "Počet M.J."},          {"tři", "1", "Počet M.J."},
        {"1.5", "1", "Počet M.J."},       {"1", "", "Cena za M.J."},
        {"1", "12,5 Kč", "Cena za M.J."}, {"1e300", "1e300", "příliš velké"},
    };
    inEditor([&] { w.invoicePanel().cmdNP()->click(); },
             [&](ItemEditor& e) {
                 for (const auto& c : cases) {
                     prompts().clear();
                     // Without a name Uložit is disabled and the click would do nothing, so the
                     // number would never be checked.
                     typeName(e, QStringLiteral("Zboží"));
                     setBox(e.txtPocet(), QString::fromUtf8(c.count));
                     setBox(e.txtCP(), QString::fromUtf8(c.price));
                     e.cmdPFakturyUlozit()->click();
                     // A failed assertion leaves only this callback; inModal then reports the open
                     // editor and closes it, so the test still ends.
                     ASSERT_EQ(prompts().messages().size(), 1u) << c.count << " / " << c.price;
                     const Message& m = prompts().messages()[0].message;
                     EXPECT_TRUE(m.text.contains(QString::fromUtf8(c.field)))
                         << m.text.toStdString();
                     EXPECT_EQ(m.title, QString());
                     EXPECT_EQ(m.icon, Icon::Critical);
                     EXPECT_TRUE(e.isVisible());
                     // A refused save keeps what was entered, so that only the wrong value has to
                     // be corrected.
                     EXPECT_EQ(e.txtPolozka()->toPlainText(), QStringLiteral("Zboží"));
                     EXPECT_EQ(e.txtPocet()->text(), QString::fromUtf8(c.count));
                     EXPECT_EQ(e.txtCP()->text(), QString::fromUtf8(c.price));
                 }
                 e.cmdPFakturyStorno()->click();
             });
    EXPECT_TRUE(items().empty());
}

TEST_F(ItemEditorTest, AStoredRateNoLongerOfferedIsKeptByAnEdit) {
    MainWindow& w = start();
    const std::int64_t id = addStored(QStringLiteral("Stará sazba"), 1, 15);
    chooseRow(0);
    inEditor([&] { UpraveniPolozky(w); },
             [&](ItemEditor& e) {
                 // The rate of 15 is added behind the three current ones for this item, so an edit
                 // of something else does not change its tax.
                 EXPECT_EQ(entries(e.txtDPH()), (QStringList{"0", "12", "21", "15"}));
                 EXPECT_EQ(e.txtDPH()->currentText(), QStringLiteral("15"));
                 setBox(e.txtCP(), QStringLiteral("100"));
                 e.cmdPFakturyUlozit()->click();
             });
    const ItemRow row = *ItemStore(db()).find(id);
    EXPECT_EQ(row.DPH, 15);
    EXPECT_EQ(row.CelkemBezDPH, 100);
    // The kept rate is also the one used for the new total: 100 with 15 % makes 115.
    EXPECT_EQ(row.CelkemSDPH, 115);
}

// What is typed into the unit box is stored as typed: the list offers, it never completes, and the
// first Enter saves.
TEST_F(ItemEditorTest, EnterInTheUnitBoxSavesTheUnitAsTypedAndTheGridPopsUpTheItemMenu) {
    MainWindow& w = start();
    // Chosen against the offered list: "m" and "bal" begin offered units, "KS" differs from one
    // only in case, "bm" is one exactly and "m2x" goes beyond one. Completion or matching would
    // alter some of them.
    const QStringList typed = {"m", "bal", "KS", "bm", "m2x"};
    inEditor([&] { w.invoicePanel().cmdNP()->click(); },
             [&](ItemEditor& e) {
                 for (const QString& unit : typed) {
                     typeName(e, QStringLiteral("Lišta"));
                     e.txtMJ()->setFocus();
                     // The unit of the item before is still in the box, and the keys would be
                     // added to it.
                     e.txtMJ()->lineEdit()->clear();
                     QTest::keyClicks(e.txtMJ(), unit);
                     EXPECT_EQ(e.txtMJ()->currentText(), unit);
                     // Selected text here would be the sign of an inline completion, which the
                     // following Enter would then accept.
                     EXPECT_FALSE(e.txtMJ()->lineEdit()->hasSelectedText()) << unit.toStdString();
                     QTest::keyClick(e.txtMJ(), Qt::Key_Return);
                 }
                 EXPECT_EQ(e.txtMJ()->count(), 6); // a typed unit does not join the list
                 e.cmdPFakturyStorno()->click();
             });
    QStringList stored;
    for (const ItemRow& item : items())
        stored.append(item.MJ);
    // Compares the units in the order of saving, so one Enter has to have stored exactly one item.
    EXPECT_EQ(stored, typed);

    // Emits the signal that a right click in the grid leads to, without depending on mouse events.
    Q_EMIT grid()->customContextMenuRequested(QPoint(5, 5));
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->objectName(), QStringLiteral("Polozka"));
    // Closed by hand, so that the open menu does not outlast the test.
    popup->close();
}

// The editor alone, without a main window or an invoice: it reads and checks its fields, computes
// the totals and hands back the item; the invoice, the creation moment and the write are the
// opener's.
TEST_F(ItemEditorTest, AloneItHandsBackTheCheckedItemWithItsTotals) {
    // The lower rate differs from the 12 seen in the main window, so the editor is shown to use
    // the rates it is given.
    const VatRates rates{10, 21};
    std::vector<ItemRow> handed;
    for (const bool edit : {false, true}) {
        ItemEditor e(rates, prompts());
        // The editor lives for one round while the list outlives both, so the reference held by
        // the lambda stays valid for as long as it can be called.
        QObject::connect(&e, &ItemEditor::saveRequested,
                         [&](const ItemRow& item) { handed.push_back(item); });
        ItemRow stored;
        stored.rowId = 7;
        stored.NazevPolozky = QStringLiteral("Stará");
        stored.PocetMJ = 1;
        stored.MJ = QStringLiteral("pár");
        stored.CenaZaMJ = 1;
        stored.DPH = 10;
        if (edit)
            e.prepareEdit(stored);
        else
            e.prepareNew();
        EXPECT_EQ(e.mode(), edit ? ItemEditor::Mode::Edit : ItemEditor::Mode::New);
        // Shown without being modal, as no opener waits for it and the test goes straight on.
        e.show();
        typeName(e, QStringLiteral("Šroub"));
        setBox(e.txtPocet(), QStringLiteral("2,5"));
        setBox(e.txtCP(), QStringLiteral("3,10"));
        e.txtDPH()->setCurrentIndex(2);
        e.cmdPFakturyUlozit()->click();
        // It stays open after the signal even in Edit mode; closing after a save is left to
        // whoever opened it.
        EXPECT_TRUE(e.isVisible());
        e.cmdPFakturyStorno()->click();
    }
    ASSERT_EQ(handed.size(), 2u);
    for (const ItemRow& item : handed) {
        EXPECT_EQ(item.NazevPolozky, QStringLiteral("Šroub"));
        EXPECT_EQ(item.PocetMJ, 2.5);
        EXPECT_EQ(item.CenaZaMJ, 3.1);
        EXPECT_EQ(item.DPH, 21);
        // 2.5 × 3.1 is 7.75 exactly, and the tax of 21 % brings it to the amount rounded below.
        EXPECT_EQ(item.CelkemBezDPH, 7.75);
        EXPECT_EQ(item.CelkemSDPH, 9.38); // 9.3775 rounded
        // Both stay at 0 here, as the editor knows neither the invoice nor the creation moment.
        EXPECT_EQ(item.IDFaktury, 0);
        EXPECT_EQ(item.IDPolozky, 0);
    }
    EXPECT_EQ(handed[0].MJ, QStringLiteral("ks"));
    // Row id 0 marks an item that is not stored yet, while the edited one below keeps its 7 so
    // that the opener can find the row to update.
    EXPECT_EQ(handed[0].rowId, 0);
    // An edit hands back the very row it was given, its unit kept.
    EXPECT_EQ(handed[1].MJ, QStringLiteral("pár"));
    EXPECT_EQ(handed[1].rowId, 7);
    EXPECT_TRUE(prompts().messages().empty());
}
