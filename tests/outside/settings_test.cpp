#include "support/app_fixture.h"
#include "support/ordinary_user.h"

#include "store/error.h"
#include "store/settings.h"
#include "ui/invoices/vat_settings.h"
#include "ui/main/main_window.h"
#include "ui/startup.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace korvana;
using namespace korvana::test;

namespace {

// The settings file on a disk that takes no more, or in a folder the user may not write: every
// write says so, naming the file, and what the program goes on with is what the file holds.
class UnwritableSettingsTest : public DataRootTest {
protected:
    void SetUp() override {
        DataRootTest::SetUp();
        // The ordinary user may go everywhere; only the door under test is closed.
        setMode(root_.path(), 0777);
        setMode(settingsFolder(), 0777);
    }
    void TearDown() override {
        if (QFileInfo(folder()).isDir())
            setMode(folder(), 0777);
        setMode(settingsFolder(), 0700);
        setMode(root_.path(), 0700);
        DataRootTest::TearDown();
    }

    QString folder() const { return settingsFolder() + QStringLiteral("/Korvana"); }
    QString file() const { return folder() + QStringLiteral("/Korvana.ini"); }

    // A settings file as a first run leaves it, open to the ordinary user.
    void seeded() {
        {
            Settings settings;
            PrvniSpusteni(settings);
        }
        setMode(folder(), 0777);
        setMode(file(), 0666);
    }

    // Over seeded settings made read-only, the ordinary user opens the dialog of the main
    // window's `menuItem`, where `save` fills it and presses "Uložit"; the dialog is then closed.
    // `checked` runs once the dialog is closed; then the one message must name the file.
    void saveInDialogRefused(const char* menuItem, const std::function<void(QWidget*)>& save,
                             const std::function<void()>& checked) {
        seeded();
        { Session made(paths()); }
        setMode(paths().dataFolder(), 0777);
        setMode(paths().databaseFile(), 0666);
        setMode(file(), 0444);
        setMode(folder(), 0555);
        EXPECT_TRUE(asOrdinaryUser([&] {
            startMainWindow();
            onNextModal([&](QWidget* modal) {
                save(modal);
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
            });
            mainWindow().menuItem(QString::fromUtf8(menuItem))->trigger();
            checked();
            ASSERT_EQ(prompts().messages().size(), 1u);
            EXPECT_TRUE(prompts().messages()[0].message.text.startsWith(
                QStringLiteral("Nastavení nelze uložit do souboru %1.")
                    .arg(QDir::toNativeSeparators(file()))));
            closeApp();
        }));
    }
};

TEST_F(UnwritableSettingsTest, AWriteThatDoesNotReachTheDiskIsSaidAndTheDiskValueStaysInUse) {
    seeded();
    // Disk full, as the process sees it: no file may grow past the size the settings have.
    const std::function<void()> fillTheDisk = [this] {
        const rlim_t limit = static_cast<rlim_t>(QFileInfo(file()).size());
        const rlimit fileSize{limit, limit};
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &fileSize), 0);
        std::signal(SIGXFSZ, SIG_IGN);
    };
    const struct {
        const char* what;
        std::function<void()> close;   // before the user's program starts
        std::function<void()> closeIn; // in it
    } cases[] = {
        {"read-only folder and file",
         [this] {
             setMode(file(), 0444);
             setMode(folder(), 0555);
         },
         [] {}},
        {"disk full", [] {}, fillTheDisk},
        // A line Qt cannot parse leaves a format error as the status, which would hide the
        // failed write that follows.
        {"disk full, a file Qt reads only in part",
         [this] {
             QFile damaged(file());
             ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
             damaged.write("bez rovnítka\n[Setting]\nPS=1\nSS=12\nZS=21\n");
         },
         fillTheDisk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.close();
        const QByteArray before = fileBytes(file());
        EXPECT_TRUE(asOrdinaryUser([&] {
            c.closeIn();
            Settings settings;
            try {
                settings.write(keys::kBasicRate, QStringLiteral("23") + QString(500, u' '));
                ADD_FAILURE() << "passed off as saved";
            } catch (const SettingsNotWritten& e) {
                EXPECT_TRUE(e.text().contains(QDir::toNativeSeparators(file())))
                    << e.text().toStdString();
            }
            EXPECT_EQ(settings.read(keys::kBasicRate), QStringLiteral("21"));
            EXPECT_EQ(readVatRates(settings).basic, 21);
            // A value nothing reads back fails quietly.
            EXPECT_FALSE(settings.remember(keys::kSupplier, QStringLiteral("Alfa s.r.o.")));
            EXPECT_EQ(settings.read(keys::kSupplier), QString());
        }));
        EXPECT_EQ(fileBytes(file()), before);
        setMode(folder(), 0777);
        setMode(file(), 0666);
    }
    // Once the disk takes it again, so does the store, the file Qt reads only in part included.
    EXPECT_TRUE(asOrdinaryUser([&] {
        Settings settings;
        EXPECT_NO_THROW(settings.write(keys::kBasicRate, QStringLiteral("23")));
    }));
    EXPECT_EQ(Settings().read(keys::kBasicRate), QStringLiteral("23"));
}

TEST_F(UnwritableSettingsTest, AFirstRunThatCannotSeedTheSettingsSaysSoAndStartsWithTheFirstRates) {
    setMode(settingsFolder(), 0555);
    EXPECT_TRUE(asOrdinaryUser([&] {
        std::optional<Program> program = startProgram(paths(), prompts());
        ASSERT_TRUE(program.has_value());
        ASSERT_EQ(prompts().messages().size(), 1u);
        const Message& said = prompts().messages()[0].message;
        EXPECT_TRUE(said.text.startsWith(QStringLiteral("Nastavení nelze uložit do souboru %1.")
                                             .arg(QDir::toNativeSeparators(file()))))
            << said.text.toStdString();
        EXPECT_EQ(said.icon, Icon::Exclamation);
        EXPECT_EQ(program->session->rates().reduced, 12);
        EXPECT_EQ(program->session->rates().basic, 21);
        EXPECT_EQ(program->session->settings().read(keys::kFirstRun), QString());
    }));
    EXPECT_FALSE(QFileInfo::exists(folder()));
}

TEST_F(UnwritableSettingsTest, TheVatDialogSaysTheRatesWereNotStoredAndKeepsTheStoredOnesInForce) {
    bool stillSavable = false;
    saveInDialogRefused(
        "Nastaveni",
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<VatSettings*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->txtSS()->setText(QStringLiteral("10"));
            dialog->txtZS()->setText(QStringLiteral("20"));
            QTest::mouseClick(dialog->cmdUlozitP(), Qt::LeftButton);
            stillSavable = dialog->cmdUlozitP()->isEnabled();
        },
        [&] {
            EXPECT_TRUE(stillSavable);
            EXPECT_EQ(session().rates().reduced, 12);
            EXPECT_EQ(session().rates().basic, 21);
        });
    EXPECT_EQ(Settings().read(keys::kReducedRate), QStringLiteral("12"));
    EXPECT_EQ(Settings().read(keys::kBasicRate), QStringLiteral("21"));
}

TEST_F(UnwritableSettingsTest, TheDuePeriodDialogSaysThePeriodWasNotStoredAndStaysOpen) {
    bool stillOpen = false;
    saveInDialogRefused(
        "Splatnost",
        [&](QWidget* modal) {
            auto* days = modal->findChild<QSpinBox*>(QStringLiteral("txtSplatnost"));
            ASSERT_NE(days, nullptr);
            days->setValue(30);
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cmdUložitP")),
                              Qt::LeftButton);
            stillOpen = modal->isVisible();
        },
        [&] { EXPECT_TRUE(stillOpen); });
    EXPECT_EQ(Settings().read(keys::kDuePeriod), QStringLiteral("14"));
}

} // namespace
