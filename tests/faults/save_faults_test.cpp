// Every save of the program under a failing write or sync: the failure ends the program with the
// engine's text, and the file holds the old rows or the new ones, whole.

#include "fault_loop.h"

#include "store/database.h"
#include "ui/firms/firm_panel.h"
#include "ui/invoices/invoice_panel.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

#include <memory>

using namespace korvana;
using namespace korvana::test;

namespace {

// Runs each save once per injected fault, from the same starting file, and judges the outcome
// twice: by the text that reached the main loop and by the rows on disk.
class SaveFaultTest : public FaultLoopTest {
protected:
    void SetUp() override {
        FaultLoopTest::SetUp();
        // The bytes made here are what loop puts back before each run, so no run sees what an
        // earlier one saved.
        prepare(fillSmallBooks);
    }

    // Loops `save`, done through the real window, so an engine failure goes through the main loop.
    void loopSave(const std::function<void()>& save) {
        loop(
            true,
            [&] {
                // make_unique would build the new recorder before the assignment destroys the old
                // one. Without this reset the old destructor would run last, after the new
                // recorder had already taken over from it as the handler.
                recorder_.reset();
                recorder_ = std::make_unique<FatalRecorder>(
                    paths().databaseFile(), root_.filePath(QStringLiteral("at-the-end")));
                save();
            },
            [&](bool fired) { check(fired); });
        recorder_.reset();
        // Guards against an empty proof: if the clean run changed no row, old and new would be
        // equal and oldOrNew could not tell a finished save from one that did nothing.
        EXPECT_NE(newRows_, oldRows_) << "the clean run saved nothing";
    }

    // A run in which the fault never fired must have saved everything, so only the new rows will
    // do. A run in which it fired may leave either state, but never a mixture.
    void check(bool fired) {
        const std::vector<QString> texts = recorder_->texts;
        if (!fired) {
            EXPECT_TRUE(texts.empty()) << texts.front().toStdString();
            // The session is closed first because liveFile opens the same database file for
            // writing on its own.
            closeApp();
            const FileState saved = liveFile();
            EXPECT_EQ(saved.integrity, "ok");
            EXPECT_EQ(saved.rows, newRows_);
            return;
        }
        // Has to be an ASSERT, since texts.front() below needs an element; it leaves only check.
        ASSERT_EQ(texts.size(), 1u)
            << "a failed save must end the program once, with the engine's text";
        EXPECT_EQ(texts.front(), QString::fromUtf8(sqlite3_errstr(GetParam().code)));
        // What the disk holds when the program ends right there, and after the handle closes.
        const FileState atTheEnd = readBack(recorder_->copy(), maskCreationMoments_);
        EXPECT_EQ(atTheEnd.integrity, "ok");
        EXPECT_TRUE(oldOrNew(atTheEnd.rows)) << atTheEnd.rows.join(QLatin1Char('\n')).toStdString();
        // The copy shows the disk at the moment of failure. Closing may still change the live
        // file, so that one is read and judged separately.
        closeApp();
        const FileState closed = liveFile();
        EXPECT_EQ(closed.integrity, "ok");
        EXPECT_TRUE(oldOrNew(closed.rows)) << closed.rows.join(QLatin1Char('\n')).toStdString();
    }

    QAction* menu(const char* name) { return mainWindow().menuItem(QString::fromUtf8(name)); }

    // Opens an editor with the menu item `name`, runs `act` on it and closes it when still open.
    void inEditor(const char* name, const std::function<void(QDialog&)>& act) {
        // The assertions inside the callback leave only the callback, so this flag is how the
        // outer function learns that a window came up at all.
        bool opened = false;
        onNextModal([&](QWidget* w) {
            opened = true;
            auto* editor = qobject_cast<QDialog*>(w);
            ASSERT_NE(editor, nullptr);
            act(*editor);
            if (editor->isVisible())
                editor->reject();
        });
        QAction* action = menu(name);
        ASSERT_TRUE(action->isEnabled()) << name;
        // The callback is registered before this call because opened is read as soon as trigger
        // returns.
        action->trigger();
        EXPECT_TRUE(opened) << name << " opened no editor";
    }

    static void setText(QDialog& editor, const char* name, const QString& text) {
        child<QLineEdit>(&editor, QString::fromUtf8(name))->setText(text);
    }
    static void click(QDialog& editor, const char* name) {
        auto* button = child<QPushButton>(&editor, QString::fromUtf8(name));
        // A click on a disabled button is ignored, which would otherwise show up later as a save
        // that wrote nothing.
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void selectInvoice(int index) {
        mainWindow().selectTab(1);
        mainWindow().invoicePanel().selectIndex(index);
    }

    std::unique_ptr<FatalRecorder> recorder_;
};

TEST_P(SaveFaultTest, NewFirm) {
    loopSave([&] {
        inEditor("NF", [](QDialog& editor) {
            setText(editor, "txtFirma", QStringLiteral("Gama"));
            setText(editor, "txtUlice", QStringLiteral("Nádražní 5"));
            click(editor, "cmdUložitP");
        });
    });
}

TEST_P(SaveFaultTest, RenamedFirm) {
    loopSave([&] {
        mainWindow().selectTab(0);
        mainWindow().firmPanel().selectIndex(0);
        inEditor("UF", [](QDialog& editor) {
            setText(editor, "txtFirma", QStringLiteral("Žofie"));
            click(editor, "cmdUložitP");
        });
    });
}

TEST_P(SaveFaultTest, NewInvoice) {
    loopSave([&] {
        inEditor("NFaktura", [](QDialog& editor) {
            setText(editor, "txtUliceO", QStringLiteral("Dlouhá 1"));
            click(editor, "cmdUložitP");
        });
    });
}

TEST_P(SaveFaultTest, RenumberedInvoiceWithItems) {
    loopSave([&] {
        selectInvoice(0);
        inEditor("UFaktury", [](QDialog& editor) {
            setText(editor, "txtFaktura", QStringLiteral("7"));
            click(editor, "cmdUložitP");
        });
    });
}

TEST_P(SaveFaultTest, NewItem) {
    // Set before the loop, so that the clean run's rows and those of each later run are masked
    // alike; otherwise two runs at different moments would never compare equal.
    maskCreationMoments_ = true;
    loopSave([&] {
        selectInvoice(0);
        inEditor("NPolozka", [](QDialog& editor) {
            child<QPlainTextEdit>(&editor, QStringLiteral("txtPolozka"))
                ->setPlainText(QStringLiteral("Šroub"));
            setText(editor, "txtPocet", QStringLiteral("2"));
            setText(editor, "txtCP", QStringLiteral("12,50"));
            click(editor, "cmdPFakturyUlozit");
        });
    });
}

TEST_P(SaveFaultTest, DeletedInvoiceWithItems) {
    loopSave([&] {
        selectInvoice(0);
        // The wait below ends at the first recorded message, so one left by an earlier run would
        // end it before the deletion had begun.
        prompts().clear();
        prompts().answer(Answer::Yes);
        // From the main loop, as a click on the menu would run it.
        QTimer::singleShot(0, menu("SFaktury"), &QAction::trigger);
        // The action only runs once waitFor lets the main loop turn; the recorded question is the
        // sign that it has.
        EXPECT_TRUE(waitFor([&] { return !prompts().messages().empty(); }));
    });
}

TEST_P(SaveFaultTest, CopiedInvoiceWithItems) {
    loopSave([&] {
        selectInvoice(0);
        // From the main loop, as a click on the menu would run it.
        QTimer::singleShot(0, menu("KFaktury"), &QAction::trigger);
        // The starting data has two invoices, so a count of 3 means the copy is there. After a
        // failed write that count may never come, and the recorded text ends the wait instead.
        EXPECT_TRUE(waitFor(
            [&] { return !recorder_->texts.empty() || mainWindow().invoicePanel().count() == 3; }));
    });
}

// Each save above is looped under all four passes, and passName makes the pass readable in the
// test's name.
INSTANTIATE_TEST_SUITE_P(EveryWriteAndSync, SaveFaultTest, ::testing::ValuesIn(kPasses), passName);

} // namespace
