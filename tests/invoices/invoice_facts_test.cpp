// The overdue figures and the search rows: read in slices while the window is idle, read at once
// when the choice or the search box needs them, and kept right one invoice at a time as invoices
// are written, without reading the others again.
#include "invoice_fixture.h"

#include "core/numbers.h"
#include "store/items.h"
#include "ui/invoices/invoice_facts.h"
#include "ui/invoices/invoice_routines.h"
#include "ui/invoices/item_routines.h"
#include "ui/main/main_window.h"
#include "ui/widgets/date_edit.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace korvana;
using korvana::test::InvoiceTest;

namespace {

const QDate kToday(2025, 1, 15);

class InvoiceFactsTest : public InvoiceTest {
protected:
    // An invoice due on `due`, paid on `paid` (empty: unpaid), with one item of `withVat`.
    void addDue(std::int32_t number, const char* due, const char* paid = "", double withVat = 100,
                const char* customer = nullptr) {
        InvoiceRow r = invoice(number);
        r.DatumSplatnosti = QString::fromUtf8(due);
        if (customer)
            r.FirmaO = QString::fromUtf8(customer);
        InvoiceStore(db()).insert(r);
        if (*paid)
            InvoiceStore(db()).setPaidDate(number, QString::fromUtf8(paid));
        addItem(number, QStringLiteral("Položka"), withVat);
    }

    MainWindow& start() {
        MainWindow& w = startMainWindow();
        panel().setToday([] { return kToday; });
        panel().NacteniFaktur();
        return w;
    }

    QString status() {
        return mainWindow().findChild<QLabel*>(QStringLiteral("lblPoSplatnosti"))->text();
    }

    // What the facts hold, as one text, so a half-updated state shows in full.
    static QString describe(const OverdueFacts& f) {
        QStringList unpaid, overdue;
        for (std::int32_t n : f.unpaid()) {
            unpaid.append(QString::number(n));
            if (f.isOverdue(n))
                overdue.append(QString::number(n));
        }
        return QStringLiteral("unpaid %1; overdue %2 (%3), %4")
            .arg(unpaid.join(u' '), overdue.join(u' '))
            .arg(f.overdueCount())
            .arg(formatMoney(f.overdueTotal()));
    }
    static QString describe(const SearchFacts& f) {
        QStringList rows;
        for (const SearchableInvoice& r : f.rows())
            rows.append(QStringLiteral("%1 %2 %3 %4")
                            .arg(r.number)
                            .arg(r.customer, r.ico, r.issued.toString(Qt::ISODate)));
        return rows.join(QStringLiteral(" | "));
    }

    // The facts as a whole read of the file gives them now.
    QString freshOverdue() {
        OverdueFacts fresh(
            db(), [] { return kToday; }, nullptr);
        fresh.finish();
        return describe(fresh);
    }
    QString freshSearch() {
        SearchFacts fresh(db(), nullptr);
        fresh.finish();
        return describe(fresh);
    }

    void pay(MainWindow& w, std::int32_t number, const char* date) {
        panel().selectText(QString::number(number));
        ASSERT_EQ(panel().currentText(), QString::number(number));
        withEditor([&] { Uhrazeno(w, kToday); },
                   [&](QDialog& d) {
                       test::child<DateEdit>(&d, QStringLiteral("txtDatumUhrady"))
                           ->setText(QString::fromUtf8(date));
                       save(d);
                   });
    }
};

TEST_F(InvoiceFactsTest, TheFiguresAreCountedWhileIdleAndTheStatusBarSaysSoUntilTheyAreKnown) {
    addDue(1, "10.01.2025", "", 1234567.8);
    addDue(2, "10.01.2025", "12.01.2025", 1000);
    addDue(3, "14.1.2025", "", 0.3);
    addDue(4, "15.01.2025");
    // Mostly not overdue: the few overdue ones are summed one by one (all overdue, below: the
    // items of the whole slice at once).
    for (std::int32_t n = 5; n <= 12; ++n)
        addDue(n, "20.01.2025");
    start();
    EXPECT_FALSE(panel().overdue().known());
    EXPECT_EQ(status(), QStringLiteral("Po splatnosti: zjišťuje se…"));
    ASSERT_TRUE(test::waitFor([&] { return panel().searched().known(); }));
    EXPECT_TRUE(panel().overdue().known());
    // Grouped in thousands as the locale writes them.
    EXPECT_EQ(status(),
              QStringLiteral("Po splatnosti: 2 faktury, celkem 1\u00A0234\u00A0568,10 Kč"));
}

TEST_F(InvoiceFactsTest, TheChoiceAndAKeystrokeReadWhatTheyNeedFirst) {
    addDue(1, "10.01.2025", "", 100, "Alfa");
    addDue(2, "10.01.2025", "11.01.2025", 100, "Alfa");
    addDue(3, "20.01.2025", "", 100, "Beta");
    start();
    ASSERT_FALSE(panel().overdue().known());
    panel().cboStavFaktur()->setCurrentIndex(2);
    EXPECT_TRUE(panel().overdue().known());
    EXPECT_EQ(listTexts(), QStringList{"1"});
    EXPECT_EQ(status(), QStringLiteral("Po splatnosti: 1 faktura, celkem 100,00 Kč"));

    panel().cboStavFaktur()->setCurrentIndex(0);
    panel().NacteniFaktur();
    ASSERT_FALSE(panel().searched().known());
    QTest::keyClicks(panel().txtHledatFakturu(), QStringLiteral("alf"));
    EXPECT_TRUE(panel().searched().known());
    EXPECT_EQ(listTexts(), (QStringList{"1", "2"}));
}

// Where what the filter needs is more than a keystroke reads, the keystroke shows what it found
// in the part read and the rest is added at the list's end as the idle moments read on; the
// first invoice found stays selected.
TEST_F(InvoiceFactsTest, ALongReadShowsWhatItFoundAndAddsTheRestAsItReads) {
    for (std::int32_t n = 1; n <= 9; ++n)
        addDue(n, n % 3 ? "10.01.2025" : "20.01.2025", "", 100, n % 2 ? "Alfa" : "Beta");
    start();
    // A keystroke reads one invoice of each fact it needs, the idle moments one at a time.
    panel().setKeystrokeReadMs(0);
    panel().overdue().setRowsPerSlice(1);
    panel().searched().setRowsPerSlice(1);
    QComboBox* choice = panel().cboStavFaktur();
    QLineEdit* box = panel().txtHledatFakturu();

    QTest::keyClicks(box, QStringLiteral("alfa"));
    EXPECT_FALSE(panel().searched().known());
    EXPECT_EQ(listTexts().first(), QStringLiteral("1"));
    EXPECT_LT(listTexts().size(), 5);
    ASSERT_TRUE(test::waitFor([&] { return panel().searched().known(); }));
    EXPECT_EQ(listTexts(), (QStringList{"1", "3", "5", "7", "9"}));
    EXPECT_EQ(panel().currentText(), QStringLiteral("1"));

    box->clear();
    panel().NacteniFaktur();
    choice->setCurrentIndex(2);
    EXPECT_FALSE(panel().overdue().known());
    EXPECT_EQ(listTexts(), QStringList{"1"});
    ASSERT_TRUE(test::waitFor([&] { return panel().overdue().known(); }));
    EXPECT_EQ(listTexts(), (QStringList{"1", "2", "4", "5", "7", "8"}));
    EXPECT_EQ(panel().currentText(), QStringLiteral("1"));

    // A refill after a command waits for all it needs.
    box->setText(QStringLiteral("alfa"));
    panel().NacteniFaktur();
    EXPECT_EQ(listTexts(), (QStringList{"1", "5", "7"}));
}

// Each write through its routine moves only its invoice: a change made behind the program's back
// to another invoice shows only at the next whole refill, so the write read nothing else.
TEST_F(InvoiceFactsTest, AWriteMovesItsInvoiceAloneInTheFiguresTheChoiceAndTheSearch) {
    addDue(1, "10.01.2025", "", 100, "Alfa");
    addDue(2, "11.01.2025", "", 20, "Beta");
    addDue(3, "20.01.2025", "", 3, "Gama");
    MainWindow& w = start();
    panel().overdue().finish();
    panel().searched().finish();
    ASSERT_EQ(describe(panel().overdue()), QStringLiteral("unpaid 1 2 3; overdue 1 2 (2), 120,00"));
    // Behind the program's back: invoice 3 paid.
    db().sql().exec("UPDATE Faktury SET DatumUhrady = '14.01.2025' WHERE IDFaktury = 3");

    QComboBox* choice = panel().cboStavFaktur();
    choice->setCurrentIndex(2);
    pay(w, 1, "15.1.2025");
    EXPECT_EQ(describe(panel().overdue()), QStringLiteral("unpaid 2 3; overdue 2 (1), 20,00"));
    EXPECT_EQ(listTexts(), QStringList{"2"});
    EXPECT_EQ(status(), QStringLiteral("Po splatnosti: 1 faktura, celkem 20,00 Kč"));

    choice->setCurrentIndex(0);
    pay(w, 1, ""); // unpaid again
    EXPECT_EQ(describe(panel().overdue()), QStringLiteral("unpaid 1 2 3; overdue 1 2 (2), 120,00"));

    // An item added to an overdue invoice adds to the total.
    panel().selectText(QStringLiteral("2"));
    withEditor([&] { NovaPolozka(w); },
               [&](QDialog& d) {
                   type(edit(d, "txtPocet"), QStringLiteral("1"));
                   type(edit(d, "txtCP"), QStringLiteral("5"));
                   d.findChild<QPlainTextEdit*>(QStringLiteral("txtPolozka"))
                       ->setPlainText(QStringLiteral("Další"));
                   QTest::mouseClick(
                       test::child<QPushButton>(&d, QStringLiteral("cmdPFakturyUlozit")),
                       Qt::LeftButton);
               });
    const double added = ItemStore(db()).sums(2)->withVat - 20;
    ASSERT_GT(added, 0);
    EXPECT_EQ(describe(panel().overdue()),
              QStringLiteral("unpaid 1 2 3; overdue 1 2 (2), %1").arg(formatMoney(120 + added)));

    // A copy is unpaid and due later; a deleted invoice leaves every figure and the search.
    panel().selectText(QStringLiteral("1"));
    KopieFaktury(w, kToday);
    EXPECT_EQ(panel().currentText(), QStringLiteral("4"));
    panel().selectText(QStringLiteral("2"));
    prompts().answer(Answer::Yes);
    SmazaniFaktury(w);
    EXPECT_EQ(describe(panel().overdue()), QStringLiteral("unpaid 1 3 4; overdue 1 (1), 100,00"));
    choice->setCurrentIndex(1);
    EXPECT_EQ(listTexts(), (QStringList{"1", "3", "4"}));
    choice->setCurrentIndex(0);
    QTest::keyClicks(panel().txtHledatFakturu(), QStringLiteral("alfa"));
    EXPECT_EQ(listTexts(), (QStringList{"1", "4"}));
    panel().txtHledatFakturu()->clear();
    QTest::keyClicks(panel().txtHledatFakturu(), QStringLiteral("beta"));
    EXPECT_EQ(listTexts(), QStringList());

    // The whole refill sees what was done elsewhere.
    panel().NacteniFaktur();
    panel().overdue().finish();
    EXPECT_EQ(describe(panel().overdue()), QStringLiteral("unpaid 1 4; overdue 1 (1), 100,00"));
}

// Writes that come between two slices, below and above the last invoice read: once all is read,
// the state is what a whole read of the file gives, each invoice counted once. Invoice 5 is three
// rows of one number (a file from elsewhere), which a slice must not cut.
TEST_F(InvoiceFactsTest, WritesBetweenTwoSlicesLeaveTheStateAsAWholeReadGivesIt) {
    for (std::int32_t n : {1, 2, 3, 4, 6, 7, 8})
        addDue(n, "10.01.2025", "", 10 * n, n % 2 ? "Lichá" : "Sudá");
    for (int copy = 0; copy < 3; ++copy)
        addDue(5, "10.01.2025", "", 1, "Trojí");
    start();
    OverdueFacts& overdue = panel().overdue();
    SearchFacts& search = panel().searched();
    for (InvoiceFacts* facts :
         {static_cast<InvoiceFacts*>(&overdue), static_cast<InvoiceFacts*>(&search)}) {
        facts->reset();
        facts->setRowsPerSlice(2);
        ASSERT_TRUE(facts->readSlice()); // 1, 2
        ASSERT_TRUE(facts->readSlice()); // 3, 4
        ASSERT_TRUE(facts->readSlice()); // 5 whole
    }
    EXPECT_EQ(describe(overdue),
              QStringLiteral("unpaid 1 2 3 4 5 5 5; overdue 1 2 3 4 5 5 5 (5), 103,00"));

    InvoiceStore store(db());
    const auto written = [&](std::initializer_list<std::int32_t> numbers) {
        for (std::int32_t n : numbers) {
            overdue.update(n);
            search.update(n);
        }
    };
    store.setPaidDate(2, QStringLiteral("12.01.2025")); // read already
    store.setPaidDate(7, QStringLiteral("12.01.2025")); // not read yet
    store.remove(3);
    store.remove(8);
    InvoiceRow renumbered = *store.find(4);
    renumbered.IDFaktury = 9;
    renumbered.FirmaO = QStringLiteral("Přečíslovaná");
    store.update(4, renumbered); // from the part read to the part not read
    InvoiceRow back = *store.find(6);
    back.IDFaktury = 0;
    store.update(6, back); // and the other way
    written({2, 7, 3, 8, 4, 9, 6, 0});
    store.setPaidDate(5, QStringLiteral("12.01.2025")); // one of its three rows
    written({5});

    overdue.finish();
    search.finish();
    EXPECT_EQ(describe(overdue), freshOverdue());
    EXPECT_EQ(describe(overdue), QStringLiteral("unpaid 0 1 5 5 9; overdue 0 1 5 5 9 (4), 113,00"));
    EXPECT_EQ(describe(search), freshSearch());
    EXPECT_TRUE(describe(search).contains(QStringLiteral("9 precislovana")))
        << describe(search).toStdString();
}

} // namespace
