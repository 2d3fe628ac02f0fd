/*
 * Drives the invoice panel inside the real main window and checks what its labels, items grid,
 * menus and list show for rows the tests put in the store. Rows go in before startMainWindow(),
 * which then shows the first invoice; rows changed behind the running window show up once the
 * panel reloads, through NacteniPolozek() or lstFaktura_Click(). The item mode set on the panel
 * before a reload decides which grid row is current afterwards.
 */
#include "invoice_fixture.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTableWidget>
#include <QToolTip>

using namespace korvana;
using korvana::test::child;
using korvana::test::InvoiceTest;
using korvana::test::waitFor;

namespace {

// The totals are stored as given, not worked out from count, price and VAT, so a test can tell a
// stored value from a computed one: 10 × 100 at 20 is saved with 1197, where a computation would
// give 1200. `moment` becomes IDPolozky, the value the grid's row order follows.
ItemRow item(std::int32_t invoice, double moment, const char* name, double count, const char* unit,
             double price, double vat, double without, double with) {
    ItemRow r;
    r.IDFaktury = invoice;
    r.IDPolozky = moment;
    r.NazevPolozky = QString::fromUtf8(name);
    r.PocetMJ = count;
    r.MJ = QString::fromUtf8(unit);
    r.CenaZaMJ = price;
    r.DPH = vat;
    r.CelkemBezDPH = without;
    r.CelkemSDPH = with;
    return r;
}

QStringList rowTexts(QTableWidget* grid, int row) {
    QStringList texts;
    for (int c = 0; c < grid->columnCount(); ++c)
        texts.append(grid->item(row, c) ? grid->item(row, c)->text() : QStringLiteral("<none>"));
    return texts;
}

} // namespace

TEST_F(InvoiceTest, TheHeaderAndTheGridShowTheInvoiceInTheUsersNumberForms) {
    InvoiceRow first = invoice(1);
    first.FirmaO = QStringLiteral("Beta");
    first.PSCO = QStringLiteral("70800");
    first.OkresO = QStringLiteral("Ostrava");
    first.FirmaD = QStringLiteral("Alfa s.r.o.");
    first.UliceD = QStringLiteral("Hlavní 1");
    first.PSCD = QStringLiteral("70200");
    first.OkresD = QStringLiteral("Opava");
    first.DatumSplatnosti = QStringLiteral("20.03.2024");
    InvoiceStore(db()).insert(first);
    // A header that no save wrote: null columns count as empty text.
    db().sql().exec("INSERT INTO Faktury (IDFaktury) VALUES (2)");
    ItemStore items(db());
    // Inserted with moments 2, 1, 3 and expected in the grid as 1, 2, 3, so the rows must be
    // sorted by IDPolozky and not by insertion.
    items.insert(item(1, 2, "Práce", 10, "hod", 100, 20, 1000, 1197));
    items.insert(item(1, 1, "Šroub\nM8", 2.5, "ks", 12.5, 20, 31.25, 37.5));
    // A price of -0.005 has to round away from zero to "-0,01". This row also enters the total:
    // 37.5 + 1197 - 0.01 = 1234.49.
    items.insert(item(1, 3, "Sleva", -1, "ks", -0.005, 10, -0.01, -0.01));
    startMainWindow();

    auto label = [&](const char* name) {
        return child<QLabel>(&mainWindow(), QString::fromUtf8(name))->text();
    };
    EXPECT_EQ(label("lblFirmaO"), QStringLiteral("Beta, , 70800 Ostrava"));
    EXPECT_EQ(label("lblFirmaD"), QStringLiteral("Alfa s.r.o., Hlavní 1, 70200 Opava"));
    EXPECT_EQ(label("lblDV"), QStringLiteral("05.03.2024"));
    EXPECT_EQ(label("lblDUZ"), QStringLiteral("06.03.2024"));
    EXPECT_EQ(label("lblDatumSplatnosti"), QStringLiteral("20.03.2024"));
    EXPECT_EQ(label("lblZpusobPlatby"), QStringLiteral("Hotově"));
    // Stored text is data: never read as markup, whatever it holds.
    for (const char* name :
         {"lblFirmaO", "lblFirmaD", "lblDV", "lblDUZ", "lblDatumSplatnosti", "lblZpusobPlatby"})
        EXPECT_EQ(child<QLabel>(&mainWindow(), QString::fromUtf8(name))->textFormat(),
                  Qt::PlainText)
            << name;

    QTableWidget* grid = panel().GPolozka();
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(rowTexts(grid, 0),
              (QStringList{QStringLiteral("Šroub\nM8"), QStringLiteral("2,5"), QStringLiteral("ks"),
                           QStringLiteral("12,50 Kč/ks"), QStringLiteral("20 %"),
                           QStringLiteral("31,25 Kč"), QStringLiteral("37,50 Kč")}));
    EXPECT_EQ(rowTexts(grid, 1),
              (QStringList{QStringLiteral("Práce"), QStringLiteral("10"), QStringLiteral("hod"),
                           QStringLiteral("100,00 Kč/hod"), QStringLiteral("20 %"),
                           QStringLiteral("1000,00 Kč"), QStringLiteral("1197,00 Kč")}));
    EXPECT_EQ(rowTexts(grid, 2),
              (QStringList{QStringLiteral("Sleva"), QStringLiteral("-1"), QStringLiteral("ks"),
                           QStringLiteral("-0,01 Kč/ks"), QStringLiteral("10 %"),
                           QStringLiteral("-0,01 Kč"), QStringLiteral("-0,01 Kč")}));
    // The total in the general number form, no mask.
    EXPECT_EQ(child<QLabel>(&mainWindow(), QStringLiteral("lblCelkemSDPH"))->text(),
              QStringLiteral("1234,49 Kč"));

    // Typing into the grid changes nothing.
    grid->setCurrentCell(0, 0);
    QTest::keyClicks(grid, QStringLiteral("xyz"));
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Šroub\nM8"));

    // The header without any stored text keeps its separators; no items: one empty row, no total.
    panel().selectText(QStringLiteral("2"));
    // The four parts are joined by ", ", ", " and a single space, so with nothing stored two
    // spaces remain at the end.
    EXPECT_EQ(label("lblFirmaO"), QStringLiteral(", ,  "));
    EXPECT_EQ(label("lblDV"), QString());
    EXPECT_EQ(label("lblDatumSplatnosti"), QString());
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(rowTexts(grid, 0), QStringList(7, QString()));
    EXPECT_EQ(child<QLabel>(&mainWindow(), QStringLiteral("lblCelkemSDPH"))->text(), QString());
    EXPECT_TRUE(child<QPushButton>(&mainWindow(), QStringLiteral("cmdUP"))->isEnabled());
    EXPECT_EQ(panel().currentCellText(), QString());
}

// The grid can be read: every caption and every value of an ordinary invoice shows in full, the
// amounts stand right, the last column reaches the grid's edge, and a name the grid cuts shows
// whole in its tooltip.
TEST_F(InvoiceTest, TheItemsGridShowsEveryCaptionAndValueInFull) {
    addInvoices({1});
    const QString longName = QStringLiteral("Sádrokartonová deska protipožární 12,5 mm, "
                                            "2000 × 1250 mm, s podélnou hranou");
    for (const ItemRow& r :
         {item(1, 1, "Doprava", 1, "balení", 1000000, 21, 1000000, 1210000),
          item(1, 2, "Cement", 1234.5, "ks", 9999.99, 12, 12345666.65, 13827146.65)}) {
        ItemStore(db()).insert(r);
    }
    ItemRow cut = item(1, 3, "", 1, "ks", 1, 21, 1, 1.21);
    cut.NazevPolozky = longName;
    ItemStore(db()).insert(cut);
    startMainWindow();
    QTableWidget* grid = panel().GPolozka();
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(0, 6)->text(), QStringLiteral("1210000,00 Kč"));

    QHeaderView* header = grid->horizontalHeader();
    const QFontMetrics metrics = grid->fontMetrics();
    // Qt's common style pads item text by the focus frame margin plus one pixel on both sides, so
    // a cell needs that much more than the text's own advance or the text gets elided.
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    int total = 0;
    for (int c = 0; c < 7; ++c) {
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << "caption of " << c;
        total += header->sectionSize(c);
        // Column 0 is left out because names may be cut, and row 2 holds the cut name; `total`
        // still takes in all seven sections.
        for (int r = 0; r < 2 && c > 0; ++r) {
            const QTableWidgetItem* cell = grid->item(r, c);
            const QRect rect = grid->visualItemRect(cell);
            EXPECT_GE(rect.width(), metrics.horizontalAdvance(cell->text()) + margin)
                << cell->text().toStdString();
            EXPECT_TRUE(grid->viewport()->rect().contains(rect)) << cell->text().toStdString();
            // Column 2 is the unit, which sets no horizontal alignment flag, hence 0 there; the
            // mask drops the vertical flags before comparing.
            const bool amount = c != 2;
            EXPECT_EQ(cell->textAlignment() & Qt::AlignHorizontal_Mask,
                      amount ? int(Qt::AlignRight) : 0)
                << c;
        }
    }
    EXPECT_EQ(total, grid->viewport()->width()); // no empty strip on the right

    // A tooltip only where the text is cut.
    auto tooltipAt = [&](int row, int column) {
        // A tooltip left from the previous call could be taken for this cell's answer, so the
        // helper waits until it is gone.
        QToolTip::hideText(); // after a moment
        EXPECT_TRUE(waitFor([] { return !QToolTip::isVisible(); }));
        const QRect rect = grid->visualRect(grid->model()->index(row, column));
        // Item views handle tooltips as events of their viewport, so the event goes there.
        // sendEvent() returns after it was handled, which lets the helper look at the tooltip at
        // once.
        QHelpEvent help(QEvent::ToolTip, rect.center(),
                        grid->viewport()->mapToGlobal(rect.center()));
        QCoreApplication::sendEvent(grid->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tooltipAt(2, 0), longName);
    EXPECT_EQ(tooltipAt(0, 0), QString());
    EXPECT_EQ(tooltipAt(0, 6), QString());
    QToolTip::hideText();
}

// In doubles 0.1 + 0.2 is 0.30000000000000004, and the label uses a number form without fixed
// decimals, so an unrounded sum could show its stray digits.
TEST_F(InvoiceTest, TheTotalSumsWithoutBinaryNoise) {
    addInvoices({1});
    addItem(1, QStringLiteral("a"), 0.1);
    addItem(1, QStringLiteral("b"), 0.2);
    startMainWindow();
    EXPECT_EQ(child<QLabel>(&mainWindow(), QStringLiteral("lblCelkemSDPH"))->text(),
              QStringLiteral("0,3 Kč"));
}

// addItem() hands out rising IDPolozky values, so an item added later sorts last within its
// invoice: a, b and c take 1001 to 1003, d in invoice 2 takes 1004, and "new" takes 1005 and lands
// in row 3 of invoice 1.
TEST_F(InvoiceTest, TheCurrentRowFollowsTheLastItemOperation) {
    addInvoices({1, 2});
    for (const char* name : {"a", "b", "c"})
        addItem(1, QString::fromUtf8(name));
    addItem(2, QStringLiteral("d"));
    startMainWindow();
    QTableWidget* grid = panel().GPolozka();
    EXPECT_EQ(grid->currentRow(), -1);
    EXPECT_EQ(panel().itemMode(), InvoicePanel::ItemMode::None);

    // After an add the new (last) row; after an edit the row stays; after a delete none.
    addItem(1, QStringLiteral("new"));
    // The mode must be set before the reload, because NacteniPolozek() picks the current row by
    // it.
    panel().setItemMode(InvoicePanel::ItemMode::New);
    panel().NacteniPolozek();
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_EQ(panel().currentCellText(), QStringLiteral("new"));

    // Column 2 is made current on purpose: the edit has to keep row 1, and
    // makeFirstColumnCurrent() then has to move to the name column for currentCellText() to give
    // "b".
    grid->setCurrentCell(1, 2);
    panel().setItemMode(InvoicePanel::ItemMode::Edit);
    panel().NacteniPolozek();
    EXPECT_EQ(grid->currentRow(), 1);
    panel().makeFirstColumnCurrent();
    EXPECT_EQ(panel().currentCellText(), QStringLiteral("b"));
    EXPECT_NE(panel().currentItemRowId(), 0);

    panel().setItemMode(InvoicePanel::ItemMode::Delete);
    panel().NacteniPolozek();
    EXPECT_EQ(grid->currentRow(), -1);
    EXPECT_EQ(panel().currentItemRowId(), 0);

    // A change of invoice clears the marker and leaves no row current.
    grid->setCurrentCell(0, 0);
    // A marker and a current row are set first, so that the change of invoice has something to
    // clear.
    panel().setItemMode(InvoicePanel::ItemMode::Edit);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, entryCentre(1));
    EXPECT_EQ(panel().currentText(), QStringLiteral("2"));
    EXPECT_EQ(panel().itemMode(), InvoicePanel::ItemMode::None);
    EXPECT_EQ(grid->currentRow(), -1);
}

TEST_F(InvoiceTest, AClickRunsTheSelectionStepOnceAndAnInvoiceGoneLeavesTheHeaderBlank) {
    addInvoices({1, 2});
    startMainWindow();
    QSignalSpy steps(&panel(), &InvoicePanel::invoiceShown);
    QListView* l = list();
    const QPoint second = entryCentre(1);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, second);
    // A mouse click both moves the selection and clicks the entry, and the step must still run
    // just once.
    EXPECT_EQ(steps.count(), 1);
    EXPECT_TRUE(steps.last().at(0).toBool());
    EXPECT_EQ(child<QLabel>(&mainWindow(), QStringLiteral("lblFirmaO"))->text(),
              QStringLiteral("Odběratel 2, ,  "));
    // Nothing changes in the selection here, so this run of the step comes from the click itself.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, second); // the same entry again
    EXPECT_EQ(steps.count(), 2);
    QTest::keyClick(l, Qt::Key_Up);
    EXPECT_EQ(steps.count(), 3);
    EXPECT_EQ(panel().currentText(), QStringLiteral("1"));
    for (const QList<QVariant>& shown : steps)
        EXPECT_TRUE(shown.at(0).toBool());

    // The row vanished behind the panel's back: the no-invoice state, and the marker stays.
    db().sql().exec("DELETE FROM Faktury WHERE IDFaktury = 1");
    // The mode is set to show that a step which finds no invoice leaves it alone, unlike a change
    // to an existing invoice, which resets it to None.
    panel().setItemMode(InvoicePanel::ItemMode::Delete);
    // Called directly because the selection has not changed: invoice 1 is still the current entry
    // although its row is gone.
    panel().lstFaktura_Click();
    EXPECT_EQ(child<QLabel>(&mainWindow(), QStringLiteral("lblFirmaD"))->text(), QString());
    EXPECT_EQ(child<QLabel>(&mainWindow(), QStringLiteral("lblZpusobPlatby"))->text(), QString());
    EXPECT_EQ(panel().itemMode(), InvoicePanel::ItemMode::Delete);
    EXPECT_FALSE(mainWindow().menuItem(QStringLiteral("UFaktury"))->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&mainWindow(), QStringLiteral("cmdfaktura"))->isEnabled());
    EXPECT_TRUE(mainWindow().toolbarButton(5)->isEnabled());
}

TEST_F(InvoiceTest, TheRightButtonPopsUpTheInvoiceAndTheItemMenus) {
    addInvoices({1});
    startMainWindow();
    for (const auto& [view, menuName] :
         {std::pair<QAbstractItemView*, const char*>{list(), "faktura"},
          {panel().GPolozka(), "Polozka"}}) {
        auto* menu = child<QMenu>(&mainWindow(), QString::fromUtf8(menuName));
        const QPoint at(5, 5);
        // In a Qt scroll area the viewport receives the context menu event; the point is given in
        // its own and in screen coordinates.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &event);
        EXPECT_TRUE(waitFor([menu] { return menu->isVisible(); })) << menuName;
        menu->hide();
    }
}

// The list reads its numbers a block at a time: an entry far down is found and selected, the
// whole list comes in as it is scrolled to its end, and a delete counts every entry.
TEST_F(InvoiceTest, ALongListReadsOnAsItIsScrolledAndSelectsAnyEntry) {
    // The 2,600 inserts share one transaction, which spares a commit per row. The numbers are the
    // even ones from 2 to 5200, so 4801 falls in a gap.
    db().transaction([&] {
        for (std::int32_t n = 1; n <= 2'600; ++n)
            InvoiceStore(db()).insert(invoice(n * 2));
    });
    MainWindow& w = startMainWindow();
    // rowCount() is what the model has read so far, count() the number of invoices, and the two
    // must differ at the start.
    EXPECT_LT(list()->model()->rowCount(), 2'600);
    EXPECT_EQ(panel().count(), 2'600);

    panel().selectText(QStringLiteral("4800"));
    EXPECT_EQ(panel().currentText(), QStringLiteral("4800"));
    // Number n * 2 sits at index n - 1, so 4800 is at 2400 - 1 = 2399, counted over the whole
    // list.
    EXPECT_EQ(panel().currentIndex(), 2'399);
    EXPECT_EQ(child<QLabel>(&w, QStringLiteral("lblFirmaO"))->text().section(',', 0, 0),
              QStringLiteral("Odběratel 4800"));
    panel().selectText(QStringLiteral("4801")); // no such invoice: the selection stays
    EXPECT_EQ(panel().currentText(), QStringLiteral("4800"));

    // Reaching the bottom makes the view ask for the next block, and processEvents() lets that
    // happen. The limit of 10 rounds ends the loop if the list stops growing, and the check below
    // then fails.
    for (int i = 0; i < 10 && list()->model()->rowCount() < 2'600; ++i) {
        list()->scrollToBottom();
        QApplication::processEvents();
    }
    EXPECT_EQ(list()->model()->rowCount(), 2'600);
    EXPECT_EQ(listTexts().constLast(), QStringLiteral("5200"));

    // The last entry deleted: the first one is selected, as with a short list.
    panel().selectText(QStringLiteral("5200"));
    // The answer is prepared before the trigger, so that it is there when the delete asks.
    prompts().answer(Answer::Yes);
    w.menuItem(QStringLiteral("SFaktury"))->trigger();
    EXPECT_FALSE(InvoiceStore(db()).exists(5200));
    EXPECT_EQ(panel().currentText(), QStringLiteral("2"));
    EXPECT_EQ(panel().count(), 2'599);
}
