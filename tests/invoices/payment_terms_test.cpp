// How a new invoice is to be paid: the method of the last invoice, a due date the due period
// after the issue date, and a question before a transfer is saved without an IBAN.
#include "invoice_fixture.h"

#include "store/settings.h"
#include "ui/invoices/invoice_routines.h"
#include "ui/widgets/date_edit.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

using namespace korvana;
using korvana::test::child;
using korvana::test::InvoiceTest;

namespace {

class PaymentTermsTest : public InvoiceTest {
protected:
    // Opens the editor by the menu action, so the main window has to be started before this is
    // called.
    void newInvoice(const std::function<void(QDialog&)>& act) {
        withEditor([&] { mainWindow().menuItem(QStringLiteral("NFaktura"))->trigger(); }, act);
    }
    static DateEdit* picker(QDialog& d, const char* name) {
        return child<DateEdit>(&d, QString::fromUtf8(name));
    }
};

// Invoice 5 is stored before invoice 2, so the highest number and the latest insert disagree about
// the method and the test can tell which one is followed.
TEST_F(PaymentTermsTest, ANewInvoiceIsPaidAsTheLastOneAndFallsDueWithItsIssueDate) {
    InvoiceRow transfer = invoice(5);
    transfer.ZpusobPlatby = QStringLiteral("Převodem");
    InvoiceStore(db()).insert(transfer);
    InvoiceRow cod = invoice(2);
    cod.ZpusobPlatby = QStringLiteral("Dobírkou");
    InvoiceStore(db()).insert(cod);
    startMainWindow();

    newInvoice([&](QDialog& d) {
        // The highest number's method, not the last one saved.
        EXPECT_EQ(text(d, "txtZpusobPlatby"), QStringLiteral("Převodem"));
        DateEdit* due = picker(d, "picDatumSplatnosti");
        // No day is injected here: a new invoice starts from the real current date, and the period
        // not yet set counts as 14 days.
        EXPECT_EQ(due->date(), QDate::currentDate().addDays(14));
        // The due date has not been touched yet, so it moves along: 5 March plus 14 days is 19
        // March.
        picker(d, "picDatumVystaveni")->setDate(QDate(2024, 3, 5));
        EXPECT_EQ(due->date(), QDate(2024, 3, 19));
        // Once set by hand it stays.
        due->setDate(QDate(2024, 4, 30));
        // Had the due date still followed, it would now read 15 March.
        picker(d, "picDatumVystaveni")->setDate(QDate(2024, 3, 1));
        EXPECT_EQ(due->date(), QDate(2024, 4, 30));
        // A transfer needs an account that yields an IBAN, or the save would ask a question and
        // the check for no messages would fail.
        type(edit(d, "txtCisloUctuD"), QStringLiteral("19-2000145399"));
        combo(d, "txtKodBankyD")->setEditText(QStringLiteral("0800"));
        save(d);
        EXPECT_FALSE(d.isVisible());
    });
    // The new invoice takes the number after the highest, 5 + 1, although 2 was inserted last.
    const InvoiceRow saved = *InvoiceStore(db()).find(6);
    EXPECT_EQ(saved.ZpusobPlatby, QStringLiteral("Převodem"));
    EXPECT_EQ(saved.DatumVystaveni, QStringLiteral("01.03.2024"));
    EXPECT_EQ(saved.DatumSplatnosti, QStringLiteral("30.04.2024"));
    EXPECT_TRUE(prompts().messages().empty());
    EXPECT_EQ(child<QLabel>(&mainWindow(), QStringLiteral("lblDatumSplatnosti"))->text(),
              QStringLiteral("30.04.2024"));
}

// The bad date goes first and must leave no row behind; the empty one is then saved, which is why
// a single invoice is found at the end.
TEST_F(PaymentTermsTest, ADueDateMayBeLeftEmptyButNotWrong) {
    startMainWindow();
    for (const char* typed : {"31.2.2025", ""}) {
        SCOPED_TRACE(typed);
        prompts().clear();
        newInvoice([&](QDialog& d) {
            DateEdit* due = picker(d, "picDatumSplatnosti");
            // The date goes in by keyboard, as a user would replace it. With the empty case only
            // the Delete remains, which clears the offered date.
            due->setFocus();
            due->selectAll();
            QTest::keyClick(due, Qt::Key_Delete);
            QTest::keyClicks(due, QString::fromUtf8(typed));
            save(d);
            EXPECT_EQ(d.isVisible(), *typed != 0);
        });
        const std::vector<QString> said = prompts().texts();
        // The size is asserted first because front() needs an element.
        ASSERT_EQ(said.size(), *typed ? 1u : 0u);
        if (*typed) {
            EXPECT_TRUE(said.front().contains(QStringLiteral("„Datum splatnosti“")))
                << said.front().toStdString();
        }
    }
    const std::vector<std::int32_t> saved = InvoiceStore(db()).numbers();
    ASSERT_EQ(saved.size(), 1u);
    // The cleared date stays empty in the store; the default of 14 days is not put back on saving.
    EXPECT_EQ(InvoiceStore(db()).find(saved.front())->DatumSplatnosti, QString());
}

TEST_F(PaymentTermsTest, ATransferWhoseAccountGivesNoIbanAsksBeforeItIsSaved) {
    startMainWindow();
    // The check digit rule weighs the digits of the main part: 2000145399 sums to 121, which 11
    // divides, while 2000145398 sums to 120. Both wordings of a transfer lead to the question, and
    // so does a missing account or bank code. For cash or card the account is not questioned, even
    // when it is as short as 123.
    const struct {
        const char* method;
        const char* account;
        const char* bank;
        bool asked;
    } cases[] = {
        {"Převodem", "19-2000145398", "0800", true}, // fails mod 11
        {"převod na účet", "", "0800", true},
        {"Převodem", "19-2000145399", "", true},
        {"Převodem", "19-2000145399", "0800", false},
        {"Hotově", "123", "0800", false},
        {"Kartou", "", "", false},
    };
    // Counts along with the numbers the invoices get: the store starts empty and each case ends
    // with one saved, so the first case is invoice 1 and the last is 6.
    std::int32_t number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.account + " / " + c.bank);
        ++number;
        prompts().clear();
        newInvoice([&](QDialog& d) {
            // Set as edit text because the method may be free wording, such as the second case,
            // and need not be in the list.
            combo(d, "txtZpusobPlatby")->setEditText(QString::fromUtf8(c.method));
            type(edit(d, "txtCisloUctuD"), QString::fromUtf8(c.account));
            combo(d, "txtKodBankyD")->setEditText(QString::fromUtf8(c.bank));
            if (c.asked) {
                // Answers the next question only; the save after this block meets the default
                // again.
                prompts().answer(Answer::No);
                save(d);
                EXPECT_TRUE(d.isVisible());
                EXPECT_FALSE(InvoiceStore(db()).exists(number));
                // Refusing leads the user back to the account number, the field to be corrected.
                EXPECT_EQ(d.focusWidget(), edit(d, "txtCisloUctuD"));
            }
            save(d); // the default answer: Ano
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_TRUE(InvoiceStore(db()).exists(number));
        const std::vector<QString> asked = prompts().texts();
        // Two questions for a case that asks: the one answered No and the one answered Ano.
        ASSERT_EQ(asked.size(), c.asked ? 2u : 0u);
        for (const QString& question : asked) {
            EXPECT_TRUE(question.contains(QStringLiteral("IBAN"))) << question.toStdString();
            EXPECT_TRUE(question.endsWith(QStringLiteral("Uložit přesto?")));
        }
    }
}

TEST_F(PaymentTermsTest, TheDuePeriodIsSetInItsDialogAndTakenByTheNextInvoice) {
    startMainWindow();
    QAction* item = mainWindow().menuItem(QStringLiteral("Splatnost"));
    ASSERT_NE(item, nullptr);
    // Storno and Escape keep the period; Enter saves it and closes.
    for (const char* leave : {"Storno", "Escape", "Enter"}) {
        SCOPED_TRACE(leave);
        withEditor([&] { item->trigger(); },
                   [&](QDialog& d) {
                       EXPECT_EQ(d.objectName(), QStringLiteral("frmSplatnost"));
                       auto* days = child<QSpinBox>(&d, QStringLiteral("txtSplatnost"));
                       // Still 14 on each opening, which is what proves that the 30 typed before
                       // Storno and Escape was dropped. Enter has to come last, since it changes
                       // the value.
                       EXPECT_EQ(days->value(), 14);
                       days->setFocus();
                       days->selectAll();
                       QTest::keyClicks(days, QStringLiteral("30"));
                       if (QByteArray(leave) == "Storno")
                           QTest::mouseClick(child<QPushButton>(&d, QStringLiteral("cmdStorno")),
                                             Qt::LeftButton);
                       else
                           QTest::keyClick(days, QByteArray(leave) == "Enter" ? Qt::Key_Return
                                                                              : Qt::Key_Escape);
                       EXPECT_FALSE(d.isVisible());
                   });
    }
    // The period is kept in the settings as text.
    EXPECT_EQ(session().settings().read(keys::kDuePeriod), QStringLiteral("30"));
    newInvoice([&](QDialog& d) {
        // The new period applies at once, without starting the window again.
        EXPECT_EQ(picker(d, "picDatumSplatnosti")->date(), QDate::currentDate().addDays(30));
    });
}

} // namespace
