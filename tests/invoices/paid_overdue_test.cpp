/*
 * Drives the payment side of invoices through the main window and a database: entering a paid
 * date, copying a paid invoice, marking overdue ones and filtering by payment state. The tests put
 * rows in through InvoiceStore, act through the panel or a routine such as Uhrazeno, then read the
 * store as well as the widgets, so a value that reached only one of them is noticed. The routines
 * are given no invoice number and work on the one selected in the panel, so selectText comes
 * first. Today is passed in or set with setToday, and the list is refilled before it is checked
 * against that day.
 */
#include "invoice_fixture.h"

#include "core/numbers.h"
#include "store/error.h"
#include "ui/invoices/invoice_routines.h"
#include "ui/main/main_window.h"
#include "ui/widgets/date_edit.h"

#include <QAction>
#include <QColor>
#include <QLabel>
#include <QPushButton>

using namespace korvana;
using korvana::test::InvoiceTest;

namespace {

using PaidTest = InvoiceTest;

QLabel* paidLabel(MainWindow& w) {
    return w.invoicePanel().findChild<QLabel*>(QStringLiteral("lblDatumUhrady"));
}

// The cases build on each other: all four work on invoice 3, and what one leaves stored is what
// the next is offered. Invoice 4 is there to show that its neighbour's date does not spill over.
TEST_F(PaidTest, UhrazenoOffersTodaySavesTypedOrClearedDatesAndStornoKeepsThem) {
    addInvoices({3, 4});
    MainWindow& w = startMainWindow();
    panel().selectText(QStringLiteral("3"));
    ASSERT_TRUE(w.menuItem(QStringLiteral("Uhrazeno"))->isEnabled());

    // An unpaid invoice is offered the injected today; Uložit stores it in the short form.
    // Then a typed date, then Storno keeping it, then a cleared field: not paid again.
    struct Case {
        const char* typed; // nullptr: leave as offered
        // False presses Storno, so whatever was typed has to be dropped.
        bool save;
        const char* offered;
        const char* stored;
    };
    // The second case is still offered 15.01.2025, now because it is stored. Its "3.2.25" comes
    // back as 03.02.2025, so day and month are padded and the year gets its century. The third
    // types 9.9.2025 but leaves through Storno, so the fourth still finds 03.02.2025.
    for (const Case& c :
         {Case{nullptr, true, "15.01.2025", "15.01.2025"},
          Case{"3.2.25", true, "15.01.2025", "03.02.2025"},
          Case{"9.9.2025", false, "03.02.2025", "03.02.2025"}, Case{"", true, "03.02.2025", ""}}) {
        SCOPED_TRACE(c.typed ? c.typed : "(offered)");
        withEditor([&] { Uhrazeno(w, QDate(2025, 1, 15)); },
                   [&](QDialog& d) {
                       EXPECT_EQ(d.objectName(), QStringLiteral("frmUhrazeno"));
                       auto* field = test::child<DateEdit>(&d, QStringLiteral("txtDatumUhrady"));
                       EXPECT_EQ(field->text(), QString::fromUtf8(c.offered));
                       // A null pointer leaves the field alone, while "" does reach setText and
                       // empties it; the last case depends on that difference.
                       if (c.typed)
                           field->setText(QString::fromUtf8(c.typed));
                       QTest::mouseClick(
                           test::child<QPushButton>(&d, c.save ? QStringLiteral("cmdUložitP")
                                                               : QStringLiteral("cmdStorno")),
                           Qt::LeftButton);
                       EXPECT_FALSE(d.isVisible());
                   });
        EXPECT_EQ(InvoiceStore(db()).paidDate(3), QString::fromUtf8(c.stored));
        EXPECT_EQ(paidLabel(w)->text(), QString::fromUtf8(c.stored));
        // The selection must survive the save, as the next round calls Uhrazeno again without
        // choosing an invoice.
        EXPECT_EQ(panel().currentText(), QStringLiteral("3"));
    }
    // QString() compares equal to any empty string, so this holds whether the store gives back a
    // null or an empty text.
    EXPECT_EQ(InvoiceStore(db()).paidDate(4), QString());
    EXPECT_TRUE(prompts().messages().empty());
}

TEST_F(PaidTest, ABadDateIsRefusedAndAnInvoiceGoneIsSaidAndNothingWritten) {
    addInvoices({3});
    MainWindow& w = startMainWindow();
    panel().selectText(QStringLiteral("3"));
    withEditor([&] { Uhrazeno(w, QDate(2025, 1, 15)); },
               [&](QDialog& d) {
                   test::child<DateEdit>(&d, QStringLiteral("txtDatumUhrady"))
                       ->setText(QStringLiteral("31.2.2025"));
                   save(d);
                   EXPECT_TRUE(d.isVisible());
                   // February has no 31st, so the first save ends in one message and leaves the
                   // window open for another try.
                   ASSERT_EQ(prompts().messages().size(), 1u);
                   // Meanwhile another program deletes the invoice.
                   db().sql().exec("DELETE FROM Faktury WHERE IDFaktury = 3");
                   test::child<DateEdit>(&d, QStringLiteral("txtDatumUhrady"))
                       ->setText(QStringLiteral("1.2.2025"));
                   // This date is a valid one, which leaves the missing row as the only reason for
                   // the save to fail. Trying again could not help, so this time the window
                   // closes.
                   save(d);
                   EXPECT_FALSE(d.isVisible());
               });
    // Asserted, not just expected, because the next line indexes the second message.
    ASSERT_EQ(prompts().messages().size(), 2u);
    EXPECT_TRUE(prompts().texts()[1].contains(QStringLiteral("Datum úhrady nebylo uloženo")));
    // The failed save must not bring the deleted invoice back.
    EXPECT_EQ(InvoiceStore(db()).count(), 0);
    EXPECT_THROW(InvoiceStore(db()).setPaidDate(3, QStringLiteral("01.02.2025")),
                 RecordChangedElsewhere);
}

TEST_F(PaidTest, ACopyOfAPaidInvoiceIsUnpaid) {
    addInvoices({3});
    InvoiceStore(db()).setPaidDate(3, QStringLiteral("10.01.2025"));
    MainWindow& w = startMainWindow();
    panel().selectText(QStringLiteral("3"));
    EXPECT_EQ(paidLabel(w)->text(), QStringLiteral("10.01.2025"));
    // The copy gets the next number, 4, and becomes the selected invoice, so the label read below
    // is the copy's.
    KopieFaktury(w, QDate(2025, 1, 15));
    EXPECT_EQ(panel().currentText(), QStringLiteral("4"));
    EXPECT_EQ(InvoiceStore(db()).paidDate(4), QString());
    EXPECT_EQ(paidLabel(w)->text(), QString());
}

TEST_F(PaidTest, AnUnpaidInvoicePastItsDueDateIsRedAndCountedInTheStatusBar) {
    // Today is 15.01.2025: due yesterday or before and unpaid is overdue; due today, paid, or
    // without a due date (or with one that is no date) is not.
    const std::pair<std::int32_t, const char*> dues[] = {{1, "10.01.2025"}, {2, "10.01.2025"},
                                                         {3, "15.01.2025"}, {4, ""},
                                                         {5, "14.1.2025"},  {6, "nevím"}};
    for (const auto& [number, due] : dues) {
        InvoiceRow r = invoice(number);
        r.DatumSplatnosti = QString::fromUtf8(due);
        InvoiceStore(db()).insert(r);
    }
    // Paid two days after it fell due: a late payment still ends the overdue state, so invoice 2
    // differs from invoice 1 only by this date.
    InvoiceStore(db()).setPaidDate(2, QStringLiteral("12.01.2025"));
    // Three tenths that binary floating point sums to 0.30000000000000004.
    for (int i = 0; i < 3; ++i)
        addItem(1, QStringLiteral("Drobnost"), 0.1);
    // The amounts on invoices 2 and 3 are there to be left out; either one added by mistake would
    // change the total in the status bar.
    addItem(2, QStringLiteral("Zaplacená"), 1000);
    addItem(3, QStringLiteral("Dnešní"), 500);
    addItem(5, QStringLiteral("Velká"), 1234567.8);
    MainWindow& w = startMainWindow();
    panel().setToday([] { return QDate(2025, 1, 15); });
    panel().NacteniFaktur();
    // The list colours and the status text are read only after finish(), here and after each later
    // refill.
    panel().overdue().finish();

    // Collects the numbers of the red rows in list order, asking the model for the colour so that
    // nothing has to be painted. A row with no colour of its own gives an invalid QColor, which is
    // not equal to red.
    const auto red = [&] {
        QStringList out;
        QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red))
                out.append(model->index(row, 0).data().toString());
        return out;
    };
    auto* status = w.findChild<QLabel*>(QStringLiteral("lblPoSplatnosti"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(red(), (QStringList{"1", "5"}));
    EXPECT_EQ(panel().overdue().overdueCount(), 2);
    // 0.3 from invoice 1 and 1234567.8 from invoice 5 make 1234568.1. The noun follows the count:
    // 2 faktury here, 1 faktura below.
    EXPECT_EQ(status->text(), QStringLiteral("Po splatnosti: 2 faktury, celkem %1 Kč")
                                  .arg(formatMoneyGrouped(1234568.1)));

    // Paying one takes it off at once.
    panel().selectText(QStringLiteral("5"));
    // The offered date is saved as it stands. No refill follows, so the list and the status bar
    // have to change through the routine itself.
    withEditor([&] { Uhrazeno(w, QDate(2025, 1, 15)); }, [&](QDialog& d) { save(d); });
    EXPECT_EQ(red(), (QStringList{"1"}));
    EXPECT_EQ(status->text(),
              QStringLiteral("Po splatnosti: 1 faktura, celkem %1 Kč").arg(formatMoney(0.3)));

    // A day later the one due today is overdue too; paying every one leaves none.
    panel().setToday([] { return QDate(2025, 1, 16); });
    panel().NacteniFaktur();
    panel().overdue().finish();
    EXPECT_EQ(red(), (QStringList{"1", "3"}));
    // These writes go straight to the store, past the panel, so the list learns of them only from
    // the refill below.
    for (std::int32_t n : {1, 3})
        InvoiceStore(db()).setPaidDate(n, QStringLiteral("16.01.2025"));
    panel().NacteniFaktur();
    panel().overdue().finish();
    EXPECT_EQ(red(), QStringList());
    EXPECT_EQ(status->text(), QStringLiteral("Po splatnosti: žádná faktura"));
}

TEST_F(PaidTest, TheChoiceKeepsAllUnpaidOrOverdueInvoicesTogetherWithTheSearchText) {
    struct Invoice {
        std::int32_t number;
        const char* customer;
        const char* due;
        const char* paid;
    };
    // With today at 15.01.2025, invoices 1, 3, 4 and 5 are unpaid, but only 1 and 3 are overdue: 4
    // has no due date and 5 has until the 20th.
    for (const Invoice& i :
         {Invoice{1, "Alfa", "10.01.2025", ""}, Invoice{2, "Alfa", "10.01.2025", "11.01.2025"},
          Invoice{3, "Beta", "10.01.2025", ""}, Invoice{4, "Alfa", "", ""},
          Invoice{5, "Alfa", "20.01.2025", ""}}) {
        InvoiceRow r = invoice(i.number);
        r.FirmaO = QString::fromUtf8(i.customer);
        r.DatumSplatnosti = QString::fromUtf8(i.due);
        InvoiceStore(db()).insert(r);
        if (*i.paid)
            InvoiceStore(db()).setPaidDate(i.number, QString::fromUtf8(i.paid));
    }
    startMainWindow();
    panel().setToday([] { return QDate(2025, 1, 15); });
    panel().NacteniFaktur();
    QComboBox* choice = panel().cboStavFaktur();
    ASSERT_EQ(choice->count(), 3);
    EXPECT_EQ(choice->itemText(1), QStringLiteral("Neuhrazené"));

    struct Case {
        const char* text;
        int choice; // Všechny, Neuhrazené, Po splatnosti
        QStringList shown;
    };
    // Text and choice must both match, and case is ignored: "alfa" fits 1, 2, 4 and 5, and
    // Neuhrazené then drops the paid 2.
    for (const Case& c : {Case{"", 0, {"1", "2", "3", "4", "5"}}, Case{"", 1, {"1", "3", "4", "5"}},
                          Case{"", 2, {"1", "3"}}, Case{"alfa", 1, {"1", "4", "5"}},
                          Case{"alfa", 2, {"1"}}, Case{"beta", 0, {"3"}}, Case{"gama", 2, {}}}) {
        SCOPED_TRACE(
            QStringLiteral("%1 / %2").arg(QString::fromUtf8(c.text)).arg(c.choice).toStdString());
        // keyClicks adds to what the box already holds, so the text of the case before has to go
        // first.
        panel().txtHledatFakturu()->clear();
        choice->setCurrentIndex(c.choice);
        QTest::keyClicks(panel().txtHledatFakturu(), QString::fromUtf8(c.text));
        EXPECT_EQ(listTexts(), c.shown);
        // The first invoice shown becomes the current one. An empty list has no front(), hence the
        // separate branch.
        EXPECT_EQ(panel().currentText(), c.shown.isEmpty() ? QString() : c.shown.front());
        // A refill keeps both.
        panel().NacteniFaktur();
        EXPECT_EQ(listTexts(), c.shown);
    }

    // An invoice the text hides, shown by a routine (as after a save): the text goes, the choice
    // stays and still keeps only the unpaid ones.
    panel().txtHledatFakturu()->clear();
    choice->setCurrentIndex(1);
    QTest::keyClicks(panel().txtHledatFakturu(), QStringLiteral("beta"));
    // Makes sure invoice 1 really is hidden before it is asked for; otherwise the checks below
    // would prove nothing.
    ASSERT_EQ(listTexts(), QStringList{"3"});
    panel().selectText(QStringLiteral("1"));
    EXPECT_EQ(panel().txtHledatFakturu()->text(), QString());
    EXPECT_EQ(choice->currentIndex(), 1);
    EXPECT_EQ(listTexts(), (QStringList{"1", "3", "4", "5"}));
    EXPECT_EQ(panel().currentText(), QStringLiteral("1"));
}

} // namespace
