// The firm editor under pasted and typed text from outside: every field keeps its limit in
// characters, warns once, and what it shows is what is stored and read back.
#include "input_fixture.h"

#include "store/database.h"
#include "store/firms.h"
#include "ui/firms/firm_panel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUtf8StringView>

using namespace korvana;
using korvana::test::codePoints;
using korvana::test::firstCodePoints;
using korvana::test::hostileTexts;
using korvana::test::InputTest;
using korvana::test::paste;
using korvana::test::shownText;

namespace {

// Ties the object name of each editor field to the FirmRow member it edits and to its limit in
// characters. The tests walk this table to fill, read and compare the fields, so a field that is
// not in it is not covered by them. Its columns are named once more, as SQL names, in
// WhatTheFieldsShowIsStoredAsValidUtf8AndReadsBackUnchanged.
const struct {
    const char* name;
    QString FirmRow::*column;
    int limit;
} kFields[] = {
    {"txtFirma", &FirmRow::Firma, 40},
    {"txtUlice", &FirmRow::Ulice, 40},
    {"txtPSC", &FirmRow::PSC, 10},
    {"txtOkres", &FirmRow::Okres, 30},
    {"txtStat", &FirmRow::Stat, 40},
    {"txtICO", &FirmRow::ICO, 15},
    {"txtDIC", &FirmRow::DIC, 15},
    {"txtTel1", &FirmRow::Tel1, 15},
    {"txtTel2", &FirmRow::Tel2, 15},
    {"txtFax", &FirmRow::Fax, 15},
    {"txtEmail", &FirmRow::Email, 50},
    {"txtWeb", &FirmRow::Web, 50},
    {"txtPoznamka", &FirmRow::Poznamka, 300},
    {"txtBanka", &FirmRow::Banka, 40},
    {"txtCisloUctu", &FirmRow::CisloUctu, 15},
    {"txtKodBanky", &FirmRow::KodBanky, 10},
    {"txtVarSymbol", &FirmRow::VarSymbol, 15},
    {"txtKonstSymbol", &FirmRow::KonstSymbol, 15},
};

// Compared with the prompt as a whole, so the wording here has to match the program's to the
// letter.
QString warning(int limit) {
    return QStringLiteral("Do tohoto pole je možné vložit maximálně %1 znaků").arg(limit);
}

// The field must be a memo, a combo box or a line edit; the last cast takes the third for granted.
// For a combo box just the edit text is emptied, since its clear() would remove the items of the
// list too.
void clearField(QWidget* field) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
        memo->clear();
    else if (auto* combo = qobject_cast<QComboBox*>(field))
        combo->setEditText(QString());
    else
        qobject_cast<QLineEdit*>(field)->clear();
}

QWidget* field(QWidget* editor, const char* name) {
    return korvana::test::child<QWidget>(editor, QString::fromUtf8(name));
}
QPushButton* saveButton(QWidget* editor) {
    return korvana::test::child<QPushButton>(editor, QStringLiteral("cmdUložitP"));
}

// Over every limit, with a NUL, a lone surrogate and right-to-left marks on the way.
QString mixedText() {
    // The lone high half stands right before an emoji, so it must not be joined with the emoji's
    // own halves. Without its NUL one round has 8 characters, and 60 rounds make 480, which is
    // over the largest limit of 300.
    return (QStringLiteral("\u202EAb") + QChar(0) + QChar(0xD83D) + QStringLiteral("😀 𝄞\u200F"))
        .repeated(60);
}

} // namespace

// newFirm() and editFirm() run `act` while the editor is open and return once it is gone, so
// checks of the store come after them.
class FirmInputTest : public InputTest {
protected:
    void newFirm(const std::function<void(QWidget*)>& act) {
        inModal([&] { mainWindow().menuItem(QStringLiteral("NF"))->trigger(); }, act);
    }
    // Edits the firm selected in the list, so a test has to select the right one first.
    void editFirm(const std::function<void(QWidget*)>& act) {
        inModal([&] { mainWindow().menuItem(QStringLiteral("UF"))->trigger(); }, act);
    }
    // A second firm with known contents, to show that work on another one leaves it alone.
    static FirmRow other() {
        FirmRow f;
        f.Firma = QStringLiteral("Alfa");
        f.Poznamka = QStringLiteral("poznámka Alfy");
        f.Ulice = QStringLiteral("Nádražní 5");
        return f;
    }
};

// One editor serves for all pastes. What a field should take of a hostile text is h.taken, and the
// limit applies to that: in txtPSC 10 characters pass in silence, while 11 are cut to 10 with one
// warning.
TEST_F(FirmInputTest, EveryFieldKeepsItsLimitInCharactersAndWarnsOnceForAnyPaste) {
    startMainWindow();
    newFirm([&](QWidget* editor) {
        for (const auto& f : kFields) {
            QWidget* w = field(editor, f.name);
            for (const auto& h : hostileTexts()) {
                clearField(w);
                // Cleared before each paste, after the field is emptied, so that the messages read
                // below belong to this paste alone.
                prompts().clear();
                paste(w, h.text);
                const QString shown = shownText(w);
                EXPECT_EQ(shown, firstCodePoints(h.taken, f.limit)) << f.name << ", " << h.what;
                EXPECT_TRUE(shown.isValidUtf16()) << f.name << ", " << h.what;
                const std::vector<QString> expected = codePoints(h.taken) > f.limit
                                                          ? std::vector{warning(f.limit)}
                                                          : std::vector<QString>{};
                EXPECT_EQ(texts(), expected) << f.name << ", " << h.what;
            }
        }
        EXPECT_TRUE(editor->isVisible());
    });
    // Nothing was saved, so the store has no firm however much was pasted.
    EXPECT_EQ(FirmStore(db()).names(), QStringList());
}

// However the text comes in, a run of NULs longer than what a line edit takes in at once does not
// hide the text behind it: the field keeps its first characters and warns.
TEST_F(FirmInputTest, NulsBeforeAnOverLongTextKeepTheTextWhateverBringsItIn) {
    const QString text = QStringLiteral("Nádražní 😀 ").repeated(10);
    // 40,000 NULs are more than the 32,767 characters a QLineEdit holds by default, so a cut made
    // before the NULs are dropped would leave nothing of the text. The text has 110 characters,
    // enough to go over the limit of 40.
    const QString hostile = QString(QChar(0)).repeated(40'000) + text;
    // QLineEdit handles the key, its menu and a drop in separate event handlers, so a field that
    // cleans the text in one of them could still miss it in another.
    const struct {
        const char* way;
        std::function<void(QLineEdit*)> bringIn;
    } ways[] = {
        {"Ctrl+V to the focused widget",
         [&](QLineEdit* line) {
             QApplication::clipboard()->setText(hostile);
             QApplication::setActiveWindow(line->window());
             line->setFocus();
             // The line edit inside a combo box passes its focus on to the combo box, so the key
             // goes to whichever widget really has the focus, as it does for a user.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
         }},
        {"Paste in the context menu",
         [&](QLineEdit* line) {
             QApplication::clipboard()->setText(hostile);
             QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, line->rect().center(),
                                         line->mapToGlobal(line->rect().center()));
             QCoreApplication::sendEvent(line, &menuEvent);
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_NE(menu, nullptr);
             // Found by object name, because the label of the item depends on the language.
             QAction* pasteAction =
                 korvana::test::child<QAction>(menu, QStringLiteral("edit-paste"));
             ASSERT_NE(pasteAction, nullptr);
             pasteAction->trigger();
             // Triggering the action from code does not close the menu, and an open popup would
             // get in the way of the next round.
             menu->close();
         }},
        {"a drop",
         [&](QLineEdit* line) {
             QMimeData data;
             data.setText(hostile);
             // A drop goes where the drag entered.
             QDragEnterEvent enter(line->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                                   Qt::NoModifier);
             QCoreApplication::sendEvent(line, &enter);
             ASSERT_TRUE(enter.isAccepted());
             QDropEvent drop(QPointF(line->rect().center()), Qt::CopyAction, &data, Qt::LeftButton,
                             Qt::NoModifier);
             QCoreApplication::sendEvent(line, &drop);
             EXPECT_TRUE(drop.isAccepted());
         }},
    };
    startMainWindow();
    newFirm([&](QWidget* editor) {
        for (const auto& way : ways) {
            // Both fields have a limit of 40, so the same text and warning are expected of each.
            for (const char* name : {"txtUlice", "txtStat"}) {
                QWidget* w = field(editor, name);
                clearField(w);
                prompts().clear();
                auto* combo = qobject_cast<QComboBox*>(w);
                // The events go to the line edit inside a combo box, while the result is read from
                // the field as a whole.
                way.bringIn(combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(w));
                EXPECT_EQ(shownText(w), firstCodePoints(text, 40)) << way.way << ", " << name;
                EXPECT_EQ(texts(), std::vector{warning(40)}) << way.way << ", " << name;
            }
        }
    });
}

TEST_F(FirmInputTest, TypingIntoAFullFieldOfEmojiLosesTheLastWholeCharacter) {
    startMainWindow();
    newFirm([&](QWidget* editor) {
        auto* name = qobject_cast<QLineEdit*>(field(editor, "txtFirma"));
        // 40 characters in 80 QChars: the field is full, but not over its limit.
        name->setText(QStringLiteral("😀").repeated(40));
        prompts().clear();
        name->setFocus();
        name->setCursorPosition(2); // after the first emoji
        QTest::keyClick(name, Qt::Key_X);
        // The x makes 41 characters, and the last emoji goes as a whole: one emoji, the x and 38
        // more are 40 again. Dropping a single QChar would leave half a pair. The cursor ends up
        // behind the text, not behind the x.
        EXPECT_EQ(name->text(), QStringLiteral("😀x") + QStringLiteral("😀").repeated(38));
        EXPECT_EQ(name->cursorPosition(), name->text().size());
        EXPECT_EQ(texts(), std::vector{warning(40)});
    });
}

TEST_F(FirmInputTest, WhatTheFieldsShowIsStoredAsValidUtf8AndReadsBackUnchanged) {
    openSession();
    FirmStore(db()).insert(other());
    startMainWindow();
    FirmRow shown;
    newFirm([&](QWidget* editor) {
        for (const auto& f : kFields)
            paste(field(editor, f.name), mixedText());
        // Each field gets a text over its limit and warns once, so there are as many messages as
        // fields.
        EXPECT_EQ(prompts().messages().size(), std::size(kFields));
        // Read before saving, because the editor is closed afterwards. The row built here is the
        // measure for all that follows.
        for (const auto& f : kFields)
            shown.*f.column = shownText(field(editor, f.name));
        QTest::mouseClick(saveButton(editor), Qt::LeftButton);
        EXPECT_FALSE(editor->isVisible());
    });
    // The pasted name was inserted second but comes first: behind its leading mark it starts with
    // "Ab", which sorts before "Al".
    ASSERT_EQ(FirmStore(db()).names(), (QStringList{shown.Firma, QStringLiteral("Alfa")}));
    EXPECT_EQ(FirmStore(db()).find(shown.Firma), shown);
    EXPECT_EQ(FirmStore(db()).find(QStringLiteral("Alfa")), other());
    for (const char* column :
         {"Firma", "Ulice", "PSC", "Okres", "Stat", "ICO", "DIC", "Tel1", "Tel2", "Fax", "Email",
          "Web", "Poznamka", "Banka", "KodBanky", "CisloUctu", "VarSymbol", "KonstSymbol"}) {
        // The condition picks the row that is not Alfa. The bytes are checked as stored, since a
        // conversion to QString would cover up invalid ones.
        const QByteArray bytes =
            korvana::test::storedBytes(db(), "Firmy", column, "Firma <> 'Alfa'");
        EXPECT_TRUE(QUtf8StringView(bytes).isValidUtf8()) << column;
        // The stores keep a NUL they are given, so its absence shows that the editor dropped it
        // before saving.
        EXPECT_FALSE(bytes.contains('\0')) << column;
    }

    // Opened again, every field shows the stored text, and nothing is over a limit.
    mainWindow().firmPanel().selectName(shown.Firma);
    // Removes the warnings of the first editor, so that an empty list below means that opening a
    // stored firm raises none.
    prompts().clear();
    editFirm([&](QWidget* editor) {
        for (const auto& f : kFields)
            EXPECT_EQ(shownText(field(editor, f.name)), shown.*f.column) << f.name;
        EXPECT_TRUE(texts().empty());
    });
}

// Marks that show as nothing do not make a new firm out of a taken name.
TEST_F(FirmInputTest, ANameThatDiffersOnlyByInvisibleCharactersIsTaken) {
    openSession();
    FirmStore(db()).insert(other());
    startMainWindow();
    // A mark at the end, a mark at the start and a NUL inside. Each must be taken for "Alfa": the
    // save is refused with the message that the name exists, and the editor stays open.
    for (const QString& name : {QStringLiteral("Alfa\u200F"), QStringLiteral("\u202EAlfa"),
                                QStringLiteral("Al") + QChar(0) + QStringLiteral("fa")}) {
        prompts().clear();
        newFirm([&](QWidget* editor) {
            paste(field(editor, "txtFirma"), name);
            QTest::mouseClick(saveButton(editor), Qt::LeftButton);
            EXPECT_TRUE(editor->isVisible());
        });
        EXPECT_EQ(texts(), std::vector{QStringLiteral("Firma pod tímto názvem již existuje")});
    }
    EXPECT_EQ(FirmStore(db()).names(), QStringList{QStringLiteral("Alfa")});
}
