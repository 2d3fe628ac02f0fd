/*
 * Drives the VAT rate dialog from the main window's menu and also on its own, checking how typed
 * text becomes whole-number rates. A save made through the menu has to reach two places that must
 * agree: the text in the settings store and the numbers held by the session. The tests read both,
 * then look at what a new item editor offers and at an item saved before the change. Dialogs
 * opened from the main window run modally, so the steps inside them are passed as callbacks; the
 * last test shows the dialog without a modal loop and listens to its signal.
 */
#include "in_modal.h"

#include "store/invoices.h"
#include "store/items.h"
#include "ui/invoices/invoice_panel.h"
#include "ui/invoices/item_editor.h"
#include "ui/invoices/vat_settings.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace korvana;
using korvana::test::DataRootTest;

class VatSettingsTest : public DataRootTest {
protected:
    // Opens frmNastaveni from its menu item and runs `act` in it; `act` must leave it closed.
    void inSettings(const std::function<void(VatSettings&)>& act) {
        QAction* item = mainWindow().menuItem(QStringLiteral("Nastaveni"));
        // A failed assertion returns from this helper only; the calling test is marked failed but
        // carries on.
        ASSERT_TRUE(item->isEnabled());
        korvana::test::inModal<VatSettings>([item] { item->trigger(); }, act);
    }

    // Gives the raw text in the store, to be compared separately from the parsed numbers in
    // session().rates().
    QString stored(const SettingKey& key) { return session().settings().read(key); }
};

TEST_F(VatSettingsTest, ChangingTheBasicRateStoresAppliesAndSurvivesARestart) {
    openSession();
    InvoiceRow invoice;
    invoice.IDFaktury = 1;
    InvoiceStore(db()).insert(invoice);
    MainWindow& w = startMainWindow();

    // An item saved at the old basic rate.
    const auto newItem = [&w] { w.invoicePanel().cmdNP()->click(); };
    korvana::test::inModal<ItemEditor>(newItem, [](ItemEditor& e) {
        e.txtPolozka()->setPlainText(QStringLiteral("Před změnou"));
        e.txtCP()->setText(QStringLiteral("10,05"));
        // The list runs 0, reduced, basic, so index 2 picks the basic rate, still 21 here.
        e.txtDPH()->setCurrentIndex(2);
        e.cmdPFakturyUlozit()->click();
        // Storno after a save closes the editor without undoing it: the item is read back from the
        // database below.
        e.cmdPFakturyStorno()->click();
    });
    const ItemRow before = ItemStore(db()).ofInvoice(1).at(0);
    ASSERT_EQ(before.DPH, 21);

    inSettings([&](VatSettings& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmNastaveni"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Nastavení DPH"));
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(d.findChild<QGroupBox*>()->title(), QStringLiteral("DPH "));
        EXPECT_EQ(d.txtSS()->text(), QStringLiteral("12"));
        EXPECT_EQ(d.txtZS()->text(), QStringLiteral("21"));
        EXPECT_EQ(d.txtSS()->alignment(), Qt::AlignCenter);
        EXPECT_EQ(d.cmdUlozitP()->objectName(), QStringLiteral("cmdUložitP"));
        EXPECT_TRUE(d.cmdUlozitP()->isDefault());
        // Both boxes are filled on opening, yet there is nothing to save until one is edited.
        EXPECT_FALSE(d.cmdUlozitP()->isEnabled());
        EXPECT_EQ(d.cmdStorno()->toolTip(), QStringLiteral("Návrat zpět (bez uložení)"));

        // Uložit follows both boxes being filled.
        d.txtZS()->clear();
        EXPECT_FALSE(d.cmdUlozitP()->isEnabled());
        QTest::keyClicks(d.txtZS(), QStringLiteral("23"));
        EXPECT_TRUE(d.cmdUlozitP()->isEnabled());
        d.txtSS()->clear();
        EXPECT_FALSE(d.cmdUlozitP()->isEnabled());
        QTest::keyClicks(d.txtSS(), QStringLiteral("12"));
        ASSERT_TRUE(d.cmdUlozitP()->isEnabled());

        // Escape closes an ordinary QDialog; here the dialog has to stay open with its edits.
        QTest::keyClick(d.txtZS(), Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        // Return presses the default button. The save takes effect while the dialog is still open,
        // so the store and the session are both checked before Storno ends the modal loop.
        QTest::keyClick(d.txtZS(), Qt::Key_Return);
        EXPECT_FALSE(d.cmdUlozitP()->isEnabled());
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(stored(keys::kBasicRate), QStringLiteral("23"));
        EXPECT_EQ(stored(keys::kReducedRate), QStringLiteral("12"));
        EXPECT_EQ(session().rates().basic, 23);
        EXPECT_EQ(session().rates().reduced, 12);
        d.cmdStorno()->click();
    });

    // A new editor offers the new rate; the stored item keeps its rate and totals.
    korvana::test::inModal<ItemEditor>(newItem, [](ItemEditor& e) {
        QStringList rates;
        for (int i = 0; i < e.txtDPH()->count(); ++i)
            rates.append(e.txtDPH()->itemText(i));
        EXPECT_EQ(rates, (QStringList{"0", "12", "23"}));
        e.cmdPFakturyStorno()->click();
    });
    const ItemRow after = ItemStore(db()).ofInvoice(1).at(0);
    EXPECT_EQ(after.DPH, 21);
    EXPECT_EQ(after.CelkemBezDPH, before.CelkemBezDPH);
    // 10.05 plus 21 % is 12.1605, kept as 12.16; recalculated at 23 % it would have become 12.36.
    EXPECT_EQ(after.CelkemSDPH, 12.16);
    EXPECT_EQ(w.invoicePanel().GPolozka()->item(0, 4)->text(), QStringLiteral("21 %"));

    // The second start has to pick the rate up from the settings, which shows that the save
    // outlived the first session.
    closeApp();
    startMainWindow();
    EXPECT_EQ(session().rates().basic, 23);
    inSettings([&](VatSettings& d) {
        EXPECT_EQ(d.txtZS()->text(), QStringLiteral("23"));
        d.cmdStorno()->click();
    });
}

TEST_F(VatSettingsTest, RatesAreRoundedDownAndUnusableTextStoresNothing) {
    startMainWindow();
    // Fractions go down to the next lower whole number, not towards zero: "-0,5" gives -1. The
    // result must lie in -32768 to 32767, checked after rounding: "32767,9" passes as 32767, while
    // "-32768,5" would be -32769 and is refused. The decimal sign is a comma, so "10.5" is
    // refused, as is a trailing "%". One bad box refuses both. The 0, 0 marker works because no
    // accepted row stores zero in both places.
    const struct {
        const char* reduced;
        const char* basic;
        int storedReduced, storedBasic; // 0, 0: refused
    } cases[] = {
        {"15,9", "-0,5", 15, -1}, {"12,7", "32767,9", 12, 32767}, {"-32768", "0", -32768, 0},
        {"deset", "20", 0, 0},    {"10", "20 %", 0, 0},           {"10", "32768", 0, 0},
        {"-32768,5", "20", 0, 0}, {"10.5", "20", 0, 0},
    };
    // The rows share one open dialog, so what an accepted row saved is the state a refused row
    // must leave alone; from "deset" on that is -32768 and 0.
    inSettings([&](VatSettings& d) {
        for (const auto& c : cases) {
            const VatRates ratesBefore = session().rates();
            const QString ssBefore = stored(keys::kReducedRate),
                          zsBefore = stored(keys::kBasicRate);
            prompts().clear();
            d.txtSS()->setText(QString::fromUtf8(c.reduced));
            d.txtZS()->setText(QString::fromUtf8(c.basic));
            // click() does nothing on a disabled button, and a successful save disables it, so the
            // setText() calls above must have enabled it again.
            d.cmdUlozitP()->click();
            // The boxes keep what was typed either way.
            EXPECT_EQ(d.txtSS()->text(), QString::fromUtf8(c.reduced));
            EXPECT_EQ(d.txtZS()->text(), QString::fromUtf8(c.basic));
            if (c.storedReduced == 0 && c.storedBasic == 0) {
                ASSERT_EQ(prompts().messages().size(), 1u) << c.reduced << " " << c.basic;
                EXPECT_EQ(prompts().messages()[0].message.icon, Icon::Critical);
                EXPECT_EQ(stored(keys::kReducedRate), ssBefore);
                EXPECT_EQ(stored(keys::kBasicRate), zsBefore);
                EXPECT_EQ(session().rates().reduced, ratesBefore.reduced);
                EXPECT_EQ(session().rates().basic, ratesBefore.basic);
                EXPECT_TRUE(d.cmdUlozitP()->isEnabled());
            } else {
                EXPECT_TRUE(prompts().messages().empty()) << c.reduced << " " << c.basic;
                // The store gets the rounded number, not the typed text: "15,9" is kept as "15".
                EXPECT_EQ(stored(keys::kReducedRate), QString::number(c.storedReduced));
                EXPECT_EQ(stored(keys::kBasicRate), QString::number(c.storedBasic));
                EXPECT_EQ(session().rates().reduced, c.storedReduced);
                EXPECT_EQ(session().rates().basic, c.storedBasic);
            }
        }
        d.cmdStorno()->click();
    });
}

// The dialog alone, without a main window: it shows the rates it is given and hands back both
// rates once both read; storing them is the opener's.
TEST_F(VatSettingsTest, AloneItHandsBackBothRatesOnlyWhenBothRead) {
    // Rates other than the 12 and 21 of the settings show that the dialog displays what it was
    // given.
    VatSettings d(VatRates{10, 20}, prompts());
    std::vector<VatRates> handed;
    QObject::connect(&d, &VatSettings::saveRequested,
                     [&](const VatRates& rates) { handed.push_back(rates); });
    d.show();
    EXPECT_EQ(d.txtSS()->text(), QStringLiteral("10"));
    EXPECT_EQ(d.txtZS()->text(), QStringLiteral("20"));

    // The basic rate reads well here, but it must not be handed over without its partner.
    d.txtSS()->setText(QStringLiteral("x"));
    d.txtZS()->setText(QStringLiteral("21"));
    d.cmdUlozitP()->click();
    EXPECT_TRUE(handed.empty());
    ASSERT_EQ(prompts().messages().size(), 1u);
    EXPECT_TRUE(d.cmdUlozitP()->isEnabled());

    // Correcting the one bad box is enough: 21 is still in the other from the refused attempt, and
    // 12,9 goes down to 12.
    d.txtSS()->setText(QStringLiteral("12,9"));
    d.cmdUlozitP()->click();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].reduced, 12);
    EXPECT_EQ(handed[0].basic, 21);
    EXPECT_FALSE(d.cmdUlozitP()->isEnabled());
    EXPECT_TRUE(d.isVisible());
    d.cmdStorno()->click();
}
