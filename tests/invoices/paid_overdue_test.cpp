#include "invoice_fixture.h"

#include "store/error.h"
#include "ui/invoices/invoice_routines.h"
#include "ui/main/main_window.h"
#include "ui/widgets/date_edit.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

using namespace korvana;
using korvana::test::InvoiceTest;

namespace {

using PaidTest = InvoiceTest;

QLabel* paidLabel(MainWindow& w) {
    return w.invoicePanel().findChild<QLabel*>(QStringLiteral("lblDatumUhrady"));
}

TEST_F(PaidTest, UhrazenoOffersTodaySavesTypedOrClearedDatesAndStornoKeepsThem) {
    addInvoices({3, 4});
    MainWindow& w = startMainWindow();
    panel().selectText(QStringLiteral("3"));
    ASSERT_TRUE(w.menuItem(QStringLiteral("Uhrazeno"))->isEnabled());

    // An unpaid invoice is offered the injected today; Uložit stores it in the short form.
    // Then a typed date, then Storno keeping it, then a cleared field: not paid again.
    struct Case {
        const char* typed; // nullptr: leave as offered
        bool save;
        const char* offered;
        const char* stored;
    };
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
        EXPECT_EQ(panel().currentText(), QStringLiteral("3"));
    }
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
                   QTest::mouseClick(test::child<QPushButton>(&d, QStringLiteral("cmdUložitP")),
                                     Qt::LeftButton);
                   EXPECT_TRUE(d.isVisible());
                   ASSERT_EQ(prompts().messages().size(), 1u);
                   // Meanwhile another program deletes the invoice.
                   db().sql().exec("DELETE FROM Faktury WHERE IDFaktury = 3");
                   test::child<DateEdit>(&d, QStringLiteral("txtDatumUhrady"))
                       ->setText(QStringLiteral("1.2.2025"));
                   QTest::mouseClick(test::child<QPushButton>(&d, QStringLiteral("cmdUložitP")),
                                     Qt::LeftButton);
                   EXPECT_FALSE(d.isVisible());
               });
    ASSERT_EQ(prompts().messages().size(), 2u);
    EXPECT_TRUE(prompts().texts()[1].contains(QStringLiteral("Datum úhrady nebylo uloženo")));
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
    KopieFaktury(w, QDate(2025, 1, 15));
    EXPECT_EQ(panel().currentText(), QStringLiteral("4"));
    EXPECT_EQ(InvoiceStore(db()).paidDate(4), QString());
    EXPECT_EQ(paidLabel(w)->text(), QString());
}

} // namespace
