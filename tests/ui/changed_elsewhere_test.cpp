// A save or delete onto a record that another program or a database tool changed or deleted
// after the window showing it was opened: the user is told, the open window keeps what was typed,
// the lists show what the file holds, and nothing is written.
#include "support/app_fixture.h"
#include "support/table_snapshot.h"

#include "core/dates.h"
#include "store/firms.h"
#include "store/invoices.h"
#include "store/items.h"
#include "ui/firms/firm_panel.h"
#include "ui/invoices/invoice_panel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <SQLiteCpp/Database.h>

#include <algorithm>

using namespace korvana;
using namespace korvana::test;

namespace {

QStringList entries(const QAbstractItemView* list) {
    QStringList texts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        texts.append(list->model()->index(row, 0).data().toString());
    return texts;
}

class ChangedElsewhereTest : public DataRootTest {
protected:
    // Firms Alfa and Beta; invoices 1 and 2 with one item each; the main window on invoice 1.
    void SetUp() override {
        DataRootTest::SetUp();
        start();
    }
    void start() {
        openSession();
        for (const char* name : {"Alfa", "Beta"}) {
            FirmRow firm;
            firm.Firma = QString::fromUtf8(name);
            FirmStore(db()).insert(firm);
        }
        for (std::int32_t number : {1, 2}) {
            InvoiceRow invoice;
            invoice.IDFaktury = number;
            invoice.DatumVystaveni = invoice.DatumUZP = formatShortDate(QDate(2024, 3, 5));
            InvoiceStore(db()).insert(invoice);
            ItemRow item;
            item.IDFaktury = number;
            item.IDPolozky = 1000;
            item.NazevPolozky = QStringLiteral("Matice %1").arg(number);
            ItemStore(db()).insert(item);
        }
        startMainWindow();
        other_.emplace(paths().databaseFile().toStdString(), SQLite::OPEN_READWRITE);
    }

    // The items grid shows the selected invoice's items as the file holds them (one empty row
    // for none).
    bool gridShowsTheFile() {
        const InvoicePanel& panel = mainWindow().invoicePanel();
        const size_t items = ItemStore(db()).ofInvoice(panel.currentNumber()).size();
        return panel.GPolozka()->rowCount() == static_cast<int>(std::max<size_t>(items, 1));
    }

    // What another program does meanwhile.
    void elsewhere(const char* sql) { other_->exec(sql); }
    QAction* command(const char* name) { return mainWindow().menuItem(QString::fromUtf8(name)); }

    std::optional<SQLite::Database> other_;
};

const char* const kInvoiceGone = "DELETE FROM Polozky WHERE IDFaktury = 1; "
                                 "DELETE FROM Faktury WHERE IDFaktury = 1";

} // namespace

TEST_F(ChangedElsewhereTest, ASaveIsRefusedTheEditorKeepsWhatWasTypedAndTheListsAreRefilled) {
    const struct {
        const char* what;
        const char* command;
        const char* field; // typed into before the save
        const char* save;
        const char* elsewhere;
        const char* said; // the start of the message
    } cases[] = {
        {"firm", "UF", "txtUlice", "cmdUložitP", "DELETE FROM Firmy WHERE Firma = 'Alfa'",
         "Firma „Alfa“ byla mezitím jinde změněna nebo odstraněna."},
        {"firm renamed elsewhere", "UF", "txtUlice", "cmdUložitP",
         "UPDATE Firmy SET Firma = 'Alfa 2' WHERE Firma = 'Alfa'",
         "Firma „Alfa“ byla mezitím jinde změněna nebo odstraněna."},
        {"invoice header", "UFaktury", "txtUliceO", "cmdUložitP", kInvoiceGone,
         "Faktura č. 1 byla mezitím jinde změněna nebo odstraněna."},
        {"edited item", "Upolozky", "txtPolozka", "cmdPFakturyUlozit",
         "DELETE FROM Polozky WHERE IDFaktury = 1",
         "Položka faktury č. 1 byla mezitím jinde změněna nebo odstraněna."},
        {"new item", "NPolozka", "txtPolozka", "cmdPFakturyUlozit", kInvoiceGone,
         "Faktura č. 1 byla mezitím jinde odstraněna nebo přečíslována."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList before;
        QStringList after;
        bool stayedOpen = false;
        QString kept;
        onNextModal([&](QWidget* modal) {
            auto* editor = qobject_cast<QDialog*>(modal);
            ASSERT_NE(editor, nullptr);
            QWidget* field = child<QWidget>(editor, QString::fromUtf8(c.field));
            const QString typed = QStringLiteral("Napsáno před uložením");
            if (auto* line = qobject_cast<QLineEdit*>(field))
                line->setText(typed);
            else if (auto* text = qobject_cast<QPlainTextEdit*>(field))
                text->setPlainText(typed);
            elsewhere(c.elsewhere);
            before = snapshot(db());
            QTest::mouseClick(child<QPushButton>(editor, QString::fromUtf8(c.save)),
                              Qt::LeftButton);
            // Pressed again: still refused, and a new item never lands on another invoice.
            QTest::mouseClick(child<QPushButton>(editor, QString::fromUtf8(c.save)),
                              Qt::LeftButton);
            after = snapshot(db());
            stayedOpen = editor->isVisible();
            if (auto* line = qobject_cast<QLineEdit*>(field))
                kept = line->text();
            else if (auto* text = qobject_cast<QPlainTextEdit*>(field))
                kept = text->toPlainText();
            editor->reject();
        });
        prompts().clear();
        mainWindow().invoicePanel().GPolozka()->setCurrentCell(0, 0);
        command(c.command)->trigger();

        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(kept, QStringLiteral("Napsáno před uložením"));
        EXPECT_EQ(after, before);
        ASSERT_EQ(prompts().messages().size(), 2u);
        EXPECT_TRUE(prompts().messages()[0].message.text.startsWith(QString::fromUtf8(c.said)))
            << prompts().messages()[0].message.text.toStdString();
        EXPECT_EQ(prompts().messages()[0].message.icon, Icon::Critical);
        // The lists show the file as it is now.
        EXPECT_EQ(entries(mainWindow().firmPanel().lstFirma()), FirmStore(db()).names());
        QStringList numbers;
        for (std::int32_t n : InvoiceStore(db()).numbers())
            numbers.append(QString::number(n));
        EXPECT_EQ(entries(mainWindow().invoicePanel().lstFaktura()), numbers);
        EXPECT_TRUE(gridShowsTheFile());

        // The rows as they were, for the next case.
        elsewhere("DELETE FROM Firmy; DELETE FROM Faktury; DELETE FROM Polozky");
        other_.reset();
        closeApp();
        start();
    }
}

TEST_F(ChangedElsewhereTest, ADeleteOfARecordGoneElsewhereIsSaidAndTheListsAreRefilled) {
    const struct {
        const char* what;
        const char* command;
        const char* elsewhere;
        const char* said;
    } cases[] = {
        {"firm", "SF", "DELETE FROM Firmy WHERE Firma = 'Alfa'",
         "Firma „Alfa“ byla mezitím jinde změněna nebo odstraněna. Nic nebylo odstraněno."},
        {"invoice", "SFaktury", kInvoiceGone,
         "Faktura č. 1 byla mezitím jinde změněna nebo odstraněna. Nic nebylo odstraněno."},
        {"item", "SPolozky", "DELETE FROM Polozky WHERE IDFaktury = 1",
         "Položka byla mezitím jinde změněna nebo odstraněna. Nic nebylo odstraněno."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // What the user has in front of them before the other program deletes: the firm list
        // filled, an item chosen in the grid.
        mainWindow().firmPanel().lstFirma();
        mainWindow().invoicePanel().GPolozka()->setCurrentCell(0, 0);
        elsewhere(c.elsewhere);
        const QStringList before = snapshot(db());
        prompts().clear();
        command(c.command)->trigger();
        EXPECT_EQ(snapshot(db()), before);
        ASSERT_EQ(prompts().messages().size(), 2u); // the question, then the refusal
        EXPECT_EQ(prompts().messages()[1].message.text, QString::fromUtf8(c.said));
        EXPECT_EQ(entries(mainWindow().firmPanel().lstFirma()), FirmStore(db()).names());
        EXPECT_TRUE(gridShowsTheFile());
        elsewhere("DELETE FROM Firmy; DELETE FROM Faktury; DELETE FROM Polozky");
        other_.reset();
        closeApp();
        start();
    }
}
