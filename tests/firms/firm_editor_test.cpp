/*
 * Drives the firm editor with keys, clicks and menu actions, and checks both what the window shows
 * and what reaches the Firmy table. The usual path fills the table with startWith, triggers a menu
 * action and works on the modal editor inside a callback; once the action has returned, the list,
 * the selection and the stored row are compared. One table of field descriptions feeds the checks
 * of texts, limits, Escape, Enter and focus. Warnings go to scripted prompts that record them,
 * except in one test that opens real message boxes. The last two tests use the editor without a
 * main window and collect the rows it hands back.
 */
#include "firms_fixture.h"

#include "store/database.h"
#include "store/invoices.h"
#include "ui/firms/firm_editor.h"
#include "ui/firms/firm_panel.h"
#include "ui/qt_prompts.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace korvana;
using korvana::test::child;
using korvana::test::FirmsTest;
using korvana::test::type;

namespace {

// The eighteen fields: kind, tooltip, initial text, list, limit, select on focus, Escape closes.
enum class Kind { Text, Combo, Memo };
const struct {
    const char* name;
    Kind kind;
    const char* tooltip;
    const char* initial;
    QStringList items;
    QString FirmRow::*column;
    int limit;
    bool selects;
    bool escapeCloses;
} kFields[] = {
    {"txtFirma", Kind::Text, "", "", {}, &FirmRow::Firma, 40, true, true},
    {"txtUlice", Kind::Text, "", "", {}, &FirmRow::Ulice, 40, true, true},
    {"txtPSC", Kind::Text, "", "", {}, &FirmRow::PSC, 10, true, true},
    {"txtOkres",
     Kind::Combo,
     "",
     "Ostrava",
     {"Bruntál", "Frýdek Místek", "Havířov", "Karviná", "Opava", "Ostrava"},
     &FirmRow::Okres,
     30,
     true,
     true},
    {"txtStat",
     Kind::Combo,
     "",
     "Česká republika",
     {"Česká republika", "Maďarsko", "Polsko", "Rakousko", "Slovenská republika",
      "Spolková republika Německo", "Švýcarsko", "Ukrajina"},
     &FirmRow::Stat,
     40,
     true,
     true},
    {"txtICO", Kind::Text, "IČO", "", {}, &FirmRow::ICO, 15, true, true},
    {"txtDIC", Kind::Text, "DIČ", "", {}, &FirmRow::DIC, 15, true, true},
    {"txtTel1", Kind::Text, "Číslo telefonu 1", "", {}, &FirmRow::Tel1, 15, true, true},
    {"txtTel2", Kind::Text, "Číslo telefonu 2", "", {}, &FirmRow::Tel2, 15, true, true},
    {"txtFax", Kind::Text, "Číslo faxu ", "", {}, &FirmRow::Fax, 15, true, true},
    {"txtEmail", Kind::Text, "E-mailová adresa", "", {}, &FirmRow::Email, 50, true, true},
    {"txtWeb", Kind::Text, "webová adresa", "", {}, &FirmRow::Web, 50, true, true},
    {"txtPoznamka", Kind::Memo, "Text poznámky", "", {}, &FirmRow::Poznamka, 300, false, true},
    {"txtBanka",
     Kind::Combo,
     "Název bankovního ústavu",
     "Československá obchodní banka a.s.",
     {"Česká spořitelna", "Československá obchodní banka a.s.", "Ebanka", "Komerční banka a .s."},
     &FirmRow::Banka,
     40,
     false,
     false},
    {"txtCisloUctu", Kind::Text, "Číslo účtu", "", {}, &FirmRow::CisloUctu, 15, true, true},
    {"txtKodBanky",
     Kind::Combo,
     "Kód banky",
     "0300",
     {"0300", "0800"},
     &FirmRow::KodBanky,
     10,
     true,
     true},
    {"txtVarSymbol", Kind::Text, "Variabilní symbol", "", {}, &FirmRow::VarSymbol, 15, true, true},
    {"txtKonstSymbol",
     Kind::Text,
     "Konstantní symbol",
     "",
     {},
     &FirmRow::KonstSymbol,
     15,
     true,
     true},
};

// Tries the note, then the combo box, and takes whatever is left for a line edit. The last cast is
// not checked, so the widget must be one of these three.
QString fieldText(QWidget* field) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
        return memo->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(field))
        return combo->currentText();
    return qobject_cast<QLineEdit*>(field)->text();
}

// Replaces the whole text in one change, unlike typing, which makes one change per key; the length
// test counts its warnings on that. For a combo box it sets the edit text and leaves the list
// alone, which needs an editable box.
void setFieldText(QWidget* field, const QString& text) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
        memo->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(field))
        combo->setEditText(text);
    else
        qobject_cast<QLineEdit*>(field)->setText(text);
}

// Finds a widget of any kind. Combo boxes and the note have to be fetched through this one, as
// line accepts nothing but line edits.
QWidget* field(QDialog* editor, const char* name) {
    return child<QWidget>(editor, QString::fromUtf8(name));
}
QLineEdit* line(QDialog* editor, const char* name) {
    return child<QLineEdit>(editor, QString::fromUtf8(name));
}
// The name has a letter outside ASCII, so it must be a UTF-16 literal here or go through fromUtf8,
// as in field.
QPushButton* save(QDialog* editor) {
    return child<QPushButton>(editor, QStringLiteral("cmdUložitP"));
}

// Clears the name field and types `name`.
void typeName(QDialog* editor, const QString& name) {
    // Works through key presses as a user would, so the field is really empty for a moment before
    // the first new character arrives.
    QLineEdit* firma = line(editor, "txtFirma");
    firma->setFocus();
    firma->selectAll();
    QTest::keyClick(firma, Qt::Key_Backspace);
    type(firma, name);
}

// Cycles through a to z, so each place in the text can be told from its neighbours and a cut at
// the wrong end shows. A shorter result is always the beginning of a longer one: repeated(500) cut
// to 300 characters equals repeated(300).
QString repeated(int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text.append(QChar(u'a' + i % 26));
    return text;
}

// The editor alone, without a main window, shown, with every row it hands back on "Uložit".
struct AloneEditor {
    // The connection only collects the row. Nothing here closes the window or reports a duplicate,
    // so the tests see what the editor does by itself.
    explicit AloneEditor(Prompts& prompts) : editor(prompts) {
        editor.show();
        QObject::connect(&editor, &FirmEditor::saveRequested,
                         [this](const FirmRow& firm) { handed.push_back(firm); });
    }
    // The leading colons pick the free function; without them the name would find this member,
    // which takes one argument.
    QLineEdit* line(const char* name) { return ::line(&editor, name); }

    std::vector<FirmRow> handed; // outlives the editor that fills it
    FirmEditor editor;
};

} // namespace

// Adds to the fixture the two ways into the editor and short forms for the current tab and the
// recorded messages.
class FirmEditorTest : public FirmsTest {
protected:
    void newFirm(const std::function<void(QDialog*)>& act) {
        drive([&] { mainWindow().menuItem(QStringLiteral("NF"))->trigger(); }, act);
    }
    // The result tells whether the editor was still open after act had finished, which is how the
    // Escape and Enter tests learn if a key closed it.
    bool editFirm(const std::function<void(QDialog*)>& act) {
        return drive([&] { mainWindow().menuItem(QStringLiteral("UF"))->trigger(); }, act);
    }
    int tab() { return child<QTabWidget>(&mainWindow(), QStringLiteral("ctab"))->currentIndex(); }
    // Returns copies, so a message taken from here stays valid after prompts().clear(). Callers
    // that keep one must copy it out of the temporary vector, as they do with a plain const
    // Message.
    std::vector<Message> messages() {
        std::vector<Message> out;
        for (const auto& m : prompts().messages())
            out.push_back(m.message);
        return out;
    }
};

TEST_F(FirmEditorTest, ANewFirmWindowHasItsFieldsTextsAndStates) {
    startWith({QStringLiteral("Alfa")});
    newFirm([&](QDialog* editor) {
        EXPECT_EQ(tab(), 0);
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Nová firma..."));
        EXPECT_TRUE(editor->isModal());
        EXPECT_FALSE(editor->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(editor->windowFlags() &
                     (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // Both divisions come out even, so the expected size is 383 by 446.
        EXPECT_EQ(editor->size(), QSize(5745 / 15, 6690 / 15));
        for (const auto& f : kFields) {
            QWidget* w = field(editor, f.name);
            EXPECT_EQ(w->toolTip(), QString::fromUtf8(f.tooltip)) << f.name;
            EXPECT_EQ(fieldText(w), QString::fromUtf8(f.initial)) << f.name;
            if (f.kind == Kind::Combo) {
                auto* combo = qobject_cast<QComboBox*>(w);
                // An assertion in the callback leaves only the callback; the checks after newFirm
                // still run.
                ASSERT_NE(combo, nullptr) << f.name;
                EXPECT_TRUE(combo->isEditable());
                QStringList items;
                for (int i = 0; i < combo->count(); ++i)
                    items.append(combo->itemText(i));
                // Compares the order of the entries as well as their texts.
                EXPECT_EQ(items, f.items) << f.name;
            }
            // Checks both directions: the note must be a multi-line field, and no other field may
            // be one.
            EXPECT_EQ(f.kind == Kind::Memo, qobject_cast<QPlainTextEdit*>(w) != nullptr) << f.name;
        }
        auto* storno = child<QPushButton>(editor, QStringLiteral("cmdStorno"));
        EXPECT_EQ(storno->text(), QStringLiteral("Storno"));
        EXPECT_EQ(storno->toolTip(), QStringLiteral("Návrat zpět (bez uložení)"));
        EXPECT_EQ(save(editor)->text(), QStringLiteral("Uložit"));
        EXPECT_EQ(save(editor)->toolTip(), QStringLiteral("Uložení údajů"));
        EXPECT_TRUE(save(editor)->isDefault());
        // A new firm has no name yet, and without a name there is nothing to save. The other
        // fields may stay empty.
        EXPECT_FALSE(save(editor)->isEnabled());
        QStringList labels;
        for (QLabel* label : editor->findChildren<QLabel*>())
            labels.append(label->text());
        // The labels come in the order in which the window's children were added, so this also
        // pins that order.
        EXPECT_EQ(labels,
                  (QStringList{"Firma:", "Ulice:", "PSČ / Okres:", "Stát:", "IČO / DIČ:",
                               "Tel.1 /  Tel.2:", "Fax:", "E-mail:", "Web:", "Poznámka:",
                               "Bank. ústav:", "Č. účtu / Kód banky:", "Var./ Konst. symbol:"}));
        // Clearing the name switches Uložit off again, and Enter then does nothing.
        typeName(editor, QStringLiteral("X"));
        EXPECT_TRUE(save(editor)->isEnabled());
        // Del in a field deletes a character, never the selected firm.
        QTest::keyClick(line(editor, "txtFirma"), Qt::Key_Home);
        // Home puts the caret before the X, so Delete has a character to remove. Del in the main
        // window deletes a firm, which is why the firm count is checked after the window has gone.
        QTest::keyClick(line(editor, "txtFirma"), Qt::Key_Delete);
        EXPECT_EQ(line(editor, "txtFirma")->text(), QString());
        EXPECT_FALSE(save(editor)->isEnabled());
        QTest::keyClick(line(editor, "txtFirma"), Qt::Key_Return);
        EXPECT_TRUE(editor->isVisible());
    });
    // Still Alfa alone: neither Delete nor Enter in the editor reached the table.
    EXPECT_EQ(firmCount(), 1);
    EXPECT_TRUE(prompts().messages().empty());
}

TEST_F(FirmEditorTest, SavingANewFirmWritesTheEighteenColumnsAndSelectsIt) {
    startWith({QStringLiteral("Alfa"), QStringLiteral("Cyril")});
    // Starts on the invoice tab, so that the selection checked at the end also shows the new firm
    // being found from there.
    mainWindow().selectTab(1);
    newFirm([&](QDialog* editor) {
        typeName(editor, QStringLiteral("Beta"));
        type(line(editor, "txtUlice"), QStringLiteral("Nádražní 5"));
        type(field(editor, "txtPoznamka"), QStringLiteral("řádek 1"));
        // Shift with Return breaks the line; Return alone would save the firm with half a note.
        QTest::keyClick(field(editor, "txtPoznamka"), Qt::Key_Return, Qt::ShiftModifier);
        type(field(editor, "txtPoznamka"), QStringLiteral("řádek 2"));
        QTest::mouseClick(save(editor), Qt::LeftButton);
        EXPECT_FALSE(editor->isVisible());
    });
    // Beta has to land between the two others by name, not at the end where it was added.
    EXPECT_EQ(listed(), (QStringList{"Alfa", "Beta", "Cyril"}));
    EXPECT_EQ(selected(), QStringLiteral("Beta"));
    EXPECT_EQ(child<QLabel>(&mainWindow(), QStringLiteral("lblUlice"))->text(),
              QStringLiteral("Nádražní 5"));
    // The four combo boxes were not touched, yet their initial texts are part of the saved row.
    // Members not set here stay empty, as the fields did.
    FirmRow expected;
    expected.Firma = QStringLiteral("Beta");
    expected.Ulice = QStringLiteral("Nádražní 5");
    expected.Okres = QStringLiteral("Ostrava");
    expected.Stat = QStringLiteral("Česká republika");
    expected.Poznamka = QStringLiteral("řádek 1\nřádek 2");
    expected.Banka = QStringLiteral("Československá obchodní banka a.s.");
    expected.KodBanky = QStringLiteral("0300");
    EXPECT_EQ(stored(QStringLiteral("Beta")), expected);
    // Empty fields are empty texts, the spare columns stay null.
    auto q = db().query("SELECT PSC IS NULL, PSC = '', Text1 IS NULL, Text5 IS NULL FROM Firmy "
                        "WHERE Firma = 'Beta'");
    // A null QString and an empty one compare equal, so the row comparison above cannot tell NULL
    // from an empty text. The query asks the engine itself.
    ASSERT_TRUE(q->executeStep());
    EXPECT_EQ(q->getColumn(0).getInt(), 0);
    EXPECT_EQ(q->getColumn(1).getInt(), 1);
    EXPECT_EQ(q->getColumn(2).getInt(), 1);
    EXPECT_EQ(q->getColumn(3).getInt(), 1);
}

TEST_F(FirmEditorTest, ANameTakenWithoutRegardToCaseIsRefusedForANewAndARenamedFirm) {
    startWith({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    // Run after each refused save. It checks the message and the state of the window, then shows
    // that the user can go on from there.
    auto expectRefused = [&](QDialog* editor, bool nameSelected) {
        ASSERT_EQ(messages().size(), 1u);
        const Message m = messages().front();
        EXPECT_EQ(m.text, QStringLiteral("Firma pod tímto názvem již existuje"));
        EXPECT_EQ(m.title, QStringLiteral("Existence firmy"));
        EXPECT_EQ(m.icon, Icon::Critical);
        EXPECT_EQ(m.buttons, Buttons::Ok);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_FALSE(save(editor)->isEnabled());
        // The Enter case starts from the street field, so focus on the name shows that the refusal
        // moved it there.
        EXPECT_TRUE(line(editor, "txtFirma")->hasFocus());
        // The selection is required only after a click on Uložit; the Enter case passes false and
        // leaves it open.
        if (nameSelected) {
            EXPECT_EQ(line(editor, "txtFirma")->selectedText(), line(editor, "txtFirma")->text());
        }
        // Any change that leaves a name switches Uložit on again.
        QTest::keyClick(line(editor, "txtFirma"), Qt::Key_End);
        type(line(editor, "txtFirma"), QStringLiteral("x"));
        EXPECT_TRUE(save(editor)->isEnabled());
        // The next round again expects exactly one message, so this one has to go.
        prompts().clear();
    };
    newFirm([&](QDialog* editor) {
        typeName(editor, QStringLiteral("BETA"));
        QTest::keyClick(line(editor, "txtUlice"), Qt::Key_Return);
        expectRefused(editor, false);
    });
    // Alfa renamed to beta, and to ALFA: its own name in another case counts as taken too.
    for (const char* name : {"beta", "ALFA"}) {
        // Both rounds open the same firm, because the refused rename in the first left the table
        // and the order as they were.
        mainWindow().firmPanel().selectIndex(0);
        editFirm([&](QDialog* editor) {
            typeName(editor, QString::fromUtf8(name));
            QTest::mouseClick(save(editor), Qt::LeftButton);
            expectRefused(editor, true);
        });
    }
    EXPECT_EQ(listed(), (QStringList{"Alfa", "Beta"}));
    EXPECT_EQ(stored(QStringLiteral("Alfa")), sampleFirm(QStringLiteral("Alfa")));
}

TEST_F(FirmEditorTest, OpenAndSaveUnchangedKeepsEveryColumnWithoutACheck) {
    startWith({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    // Text1 has no field in the editor. A save that rewrote the whole row from the fields would
    // lose this value.
    db().sql().exec("UPDATE Firmy SET Text1 = 'spare' WHERE Firma = 'Beta'");
    mainWindow().firmPanel().selectIndex(1);
    editFirm([&](QDialog* editor) {
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Upravení firmy..."));
        EXPECT_TRUE(save(editor)->isEnabled());
        const FirmRow beta = sampleFirm(QStringLiteral("Beta"));
        for (const auto& f : kFields)
            EXPECT_EQ(fieldText(field(editor, f.name)), beta.*f.column) << f.name;
        QTest::keyClick(line(editor, "txtWeb"), Qt::Key_Return);
        EXPECT_FALSE(editor->isVisible());
    });
    // An unchanged name is not looked up as a duplicate, otherwise the firm would collide with its
    // own row.
    EXPECT_TRUE(prompts().messages().empty());
    EXPECT_EQ(stored(QStringLiteral("Beta")), sampleFirm(QStringLiteral("Beta")));
    EXPECT_EQ(db().sql().execAndGet("SELECT Text1 FROM Firmy WHERE Firma = 'Beta'").getString(),
              "spare");
    EXPECT_EQ(firmCount(), 2);
    EXPECT_EQ(selected(), QStringLiteral("Beta"));
}

TEST_F(FirmEditorTest, RenamingTheFirstFirmToALastNameRewritesOneRowAndKeepsThePosition) {
    startWith({QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Cyril")});
    // No selection is made here: after startWith the first firm, Alfa, is the selected one.
    editFirm([&](QDialog* editor) {
        typeName(editor, QStringLiteral("Žofie"));
        QTest::keyClick(field(editor, "txtPoznamka"), Qt::Key_Return); // Enter in the note saves
    });
    EXPECT_EQ(listed(), (QStringList{"Beta", "Cyril", "Žofie"}));
    EXPECT_EQ(selected(), QStringLiteral("Beta")); // position 0, now another firm
    EXPECT_EQ(child<QLabel>(&mainWindow(), QStringLiteral("lblUlice"))->text(),
              QStringLiteral("Beta ulice"));
    // Only the name may differ. The street, for instance, must still be the one made for Alfa,
    // which shows that the old row was rewritten and not replaced by a fresh one.
    FirmRow renamed = sampleFirm(QStringLiteral("Alfa"));
    renamed.Firma = QStringLiteral("Žofie");
    EXPECT_EQ(stored(QStringLiteral("Žofie")), renamed);
    EXPECT_FALSE(stored(QStringLiteral("Alfa")));
    // Still three rows, so the rename neither added a second row nor left the old one behind.
    EXPECT_EQ(firmCount(), 3);
}

TEST_F(FirmEditorTest, TheLengthGuardCutsFromTheEndAndWarnsOncePerChange) {
    startMainWindow();
    newFirm([&](QDialog* editor) {
        // The 41st character typed into the middle of a full name loses the last one.
        QLineEdit* firma = line(editor, "txtFirma");
        const QString forty = repeated(40);
        type(firma, forty);
        // Exactly 40 characters are allowed; the warning starts with the 41st.
        ASSERT_TRUE(prompts().messages().empty());
        firma->setCursorPosition(5);
        type(firma, QStringLiteral("Z"));
        // Five old characters, the Z and 34 more make 40. The n that stood last is gone, while the
        // character just typed stays.
        EXPECT_EQ(firma->text(), forty.left(5) + QStringLiteral("Z") + forty.mid(5, 34));
        // The cut leaves the caret at the end, not behind the Z at position 6.
        EXPECT_EQ(firma->cursorPosition(), 40);
        EXPECT_FALSE(firma->hasSelectedText());
        ASSERT_EQ(messages().size(), 1u);
        const Message m = messages().front();
        EXPECT_EQ(m.text, QStringLiteral("Do tohoto pole je možné vložit maximálně 40 znaků"));
        EXPECT_EQ(m.title, QStringLiteral("Upozornění"));
        EXPECT_EQ(m.icon, Icon::None);
        EXPECT_EQ(m.buttons, Buttons::Ok);
        prompts().clear();

        // 500 characters pasted into the note.
        auto* note = child<QPlainTextEdit>(editor, QStringLiteral("txtPoznamka"));
        QGuiApplication::clipboard()->setText(repeated(500));
        note->setFocus();
        // A paste is one change however long it is, so 500 characters bring one warning and not
        // 200.
        QTest::keyClick(note, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(note->toPlainText(), repeated(300));
        EXPECT_EQ(note->textCursor().position(), 300);
        EXPECT_FALSE(note->textCursor().hasSelection());
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages().front().text,
                  QStringLiteral("Do tohoto pole je možné vložit maximálně 300 znaků"));
        prompts().clear();

        // Every field's own limit, for typing into a combo box too.
        for (const auto& f : kFields) {
            setFieldText(field(editor, f.name), repeated(f.limit));
            EXPECT_TRUE(prompts().messages().empty()) << f.name;
            // Seven over the limit, so the guard must cut back to the limit itself and not just
            // drop one character. For txtKodBanky, 17 characters become 10.
            setFieldText(field(editor, f.name), repeated(f.limit + 7));
            EXPECT_EQ(fieldText(field(editor, f.name)), repeated(f.limit)) << f.name;
            ASSERT_EQ(messages().size(), 1u) << f.name;
            EXPECT_EQ(
                messages().front().text,
                QStringLiteral("Do tohoto pole je možné vložit maximálně %1 znaků").arg(f.limit));
            prompts().clear();
        }
        // The loop above left this box holding its full 30 characters, so the Q typed at the end
        // is the 31st and must be cut again.
        QLineEdit* okres = qobject_cast<QComboBox*>(field(editor, "txtOkres"))->lineEdit();
        okres->end(false);
        type(field(editor, "txtOkres"), QStringLiteral("Q"));
        EXPECT_EQ(okres->text(), repeated(30));
        EXPECT_EQ(messages().size(), 1u);
    });
}

TEST_F(FirmEditorTest, AStoredValueOverItsLimitIsCutWithTheWarningWhileFilling) {
    openSession();
    FirmRow f = sampleFirm(QStringLiteral("Alfa"));
    f.PSC = QStringLiteral("12345678901234");
    // Written through the store and before the main window starts: the editor would not let 14
    // characters through, and the window has to find the firm when it loads its list.
    FirmStore(db()).insert(f);
    startMainWindow();
    editFirm([&](QDialog* editor) {
        EXPECT_EQ(line(editor, "txtPSC")->text(), QStringLiteral("1234567890"));
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages().front().text,
                  QStringLiteral("Do tohoto pole je možné vložit maximálně 10 znaků"));
    });
    // The table still holds all 14 characters. The cut touches only the text in the window until
    // somebody saves.
    EXPECT_EQ(stored(QStringLiteral("Alfa"))->PSC, f.PSC); // Storno: nothing written
}

TEST_F(FirmEditorTest, EscapeClosesFromEveryFieldButTheBankAndUlozit) {
    startWith({QStringLiteral("Alfa")});
    struct Case {
        const char* name;
        bool closes;
    };
    std::vector<Case> cases;
    // The eighteen fields take their expectation from the table; the two buttons are added by
    // hand, which makes twenty cases.
    for (const auto& f : kFields)
        cases.push_back({f.name, f.escapeCloses});
    cases.push_back({"cmdStorno", true});
    cases.push_back({"cmdUložitP", false});
    for (const Case& c : cases) {
        const bool leftOpen = editFirm([&](QDialog* editor) {
            QWidget* w = field(editor, c.name);
            w->setFocus();
            // Gives the window an unsaved change, so an Escape that saved by mistake would show in
            // the stored row. Typing the name moves the focus there, hence the second setFocus
            // below.
            typeName(editor, QStringLiteral("Změna"));
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        // editFirm reports an editor left open, so the expected value is the opposite of closes.
        EXPECT_EQ(leftOpen, !c.closes) << c.name;
    }
    // After twenty rounds with a changed name Alfa is stored as before, and no round asked whether
    // to drop the change.
    EXPECT_EQ(stored(QStringLiteral("Alfa")), sampleFirm(QStringLiteral("Alfa")));
    EXPECT_TRUE(prompts().messages().empty());
}

TEST_F(FirmEditorTest, EnterSavesFromEveryFieldAndShiftEnterBreaksTheNote) {
    startWith({QStringLiteral("Alfa")});
    for (const auto& f : kFields) {
        const bool leftOpen = editFirm([&](QDialog* editor) {
            QWidget* w = field(editor, f.name);
            w->setFocus();
            // Key_Enter is the key on the number pad; the other tests press Key_Return, and both
            // have to save.
            QTest::keyClick(w, Qt::Key_Enter);
        });
        EXPECT_FALSE(leftOpen) << f.name;
    }
    editFirm([&](QDialog* editor) {
        auto* note = child<QPlainTextEdit>(editor, QStringLiteral("txtPoznamka"));
        note->setFocus();
        // The caret must stand behind the stored note, because the expected text is that note with
        // the new lines added.
        note->moveCursor(QTextCursor::End);
        QTest::keyClick(note, Qt::Key_Return, Qt::ShiftModifier);
        type(note, QStringLiteral("třetí"));
        // Control with Return breaks the line as well, which gives the line break at the end of
        // the expected note. Only the plain Return that follows saves.
        QTest::keyClick(note, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(editor->isVisible());
        QTest::keyClick(note, Qt::Key_Return);
    });
    EXPECT_EQ(stored(QStringLiteral("Alfa"))->Poznamka,
              sampleFirm(QStringLiteral("Alfa")).Poznamka + QStringLiteral("\ntřetí\n"));
}

TEST_F(FirmEditorTest, MarkedFieldsSelectTheirWholeTextOnFocus) {
    startWith({QStringLiteral("Alfa")});
    editFirm([&](QDialog* editor) {
        // The focus waits on a button between the checks, so each click or Tab really brings it
        // into the field anew.
        field(editor, "cmdStorno")->setFocus();
        for (const auto& f : kFields) {
            // The note has no line edit to ask for a selection, and it is not expected to select.
            if (f.kind == Kind::Memo)
                continue;
            QWidget* w = field(editor, f.name);
            QLineEdit* edit = f.kind == Kind::Combo ? qobject_cast<QComboBox*>(w)->lineEdit()
                                                    : line(editor, f.name);
            // Clears what an earlier focus may have selected, so the selection read below comes
            // from this click alone.
            edit->deselect();
            // The click goes to the line edit inside a combo box, near its left edge, and so does
            // not open the list.
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(3, edit->height() / 2));
            // Lets anything queued by the click or the focus change run before the selection is
            // read.
            QCoreApplication::processEvents();
            EXPECT_EQ(edit->selectedText(), f.selects ? edit->text() : QString()) << f.name;
            field(editor, "cmdStorno")->setFocus();
            // Tab as well: a line edit would select its text by itself.
            edit->deselect();
            // Here txtBanka is the telling case: its text must end up unselected although Tab
            // normally selects it.
            w->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            EXPECT_EQ(edit->selectedText(), f.selects ? edit->text() : QString()) << f.name;
            field(editor, "cmdStorno")->setFocus();
        }
    });
}

TEST_F(FirmEditorTest, DeletingReselectsTheFollowerTheFirstOrNothing) {
    MainWindow& w =
        startWith({QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Cyril")});
    w.selectTab(1);
    // No keeps the firm.
    w.firmPanel().selectIndex(1);
    // This answer serves only the first question. The deletions below have none prepared and go
    // through on the default answer, Yes.
    prompts().answer(Answer::No);
    w.menuItem(QStringLiteral("SF"))->trigger();
    ASSERT_EQ(messages().size(), 1u);
    const Message m = messages().front();
    EXPECT_EQ(m.text, QStringLiteral("Chcete odstranit firmu: - Beta - ?"));
    EXPECT_EQ(m.title, QStringLiteral("Odstranění firmy z adresáře"));
    EXPECT_EQ(m.icon, Icon::Question);
    EXPECT_EQ(m.buttons, Buttons::YesNo);
    EXPECT_EQ(m.defaultAnswer, Answer::Yes);
    // The deletion was asked for from the invoice tab, and the firm tab comes forward even though
    // the answer was No.
    EXPECT_EQ(tab(), 0);
    EXPECT_EQ(firmCount(), 3);

    // A middle firm: its follower. Del from the invoice tab.
    w.selectTab(1);
    w.firmPanel().selectIndex(1);
    // The key goes to the invoice list, yet it is the selected firm that is deleted: Beta at index
    // 1, after which Cyril moves up to that index.
    QTest::keyClick(child<QWidget>(&w, QStringLiteral("lstFaktura")), Qt::Key_Delete);
    EXPECT_EQ(tab(), 0);
    EXPECT_EQ(listed(), (QStringList{"Alfa", "Cyril"}));
    EXPECT_EQ(selected(), QStringLiteral("Cyril"));

    // The last firm: the first one, not the new last.
    w.firmPanel().selectIndex(1);
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_EQ(listed(), QStringList{"Alfa"});
    EXPECT_EQ(selected(), QStringLiteral("Alfa"));

    // The only firm: an empty list and blank details; the toolbar button works too.
    w.toolbarButton(3)->trigger();
    // Deleting the last remaining firm leaves nothing to select, so the details must be cleared
    // and not keep showing Alfa, and the menu item must switch off.
    EXPECT_EQ(list()->model()->rowCount(), 0);
    EXPECT_EQ(child<QLabel>(&w, QStringLiteral("lblUlice"))->text(), QString());
    EXPECT_EQ(child<QPlainTextEdit>(&w, QStringLiteral("lblPoznamka"))->toPlainText(), QString());
    EXPECT_FALSE(w.menuItem(QStringLiteral("SF"))->isEnabled());
    EXPECT_EQ(firmCount(), 0);
}

TEST_F(FirmEditorTest, ANameFullOfQuotesAndSqlIsJustAName) {
    startWith({QStringLiteral("Alfa")});
    // Holds single and double quotes, a percent sign, a backslash, a semicolon and a comment mark.
    // Put into SQL as text it would break the statement; passed as a value it is ordinary data.
    const QString odd = QStringLiteral("O'Neil \"a\" 5% \\ '; DROP TABLE x;--");
    newFirm([&](QDialog* editor) {
        typeName(editor, odd);
        QTest::keyClick(line(editor, "txtFirma"), Qt::Key_Return);
    });
    EXPECT_EQ(selected(), odd);
    // The details are filled only if the new firm is found again by this name, so the lookup is
    // covered as well as the insert.
    EXPECT_EQ(child<QLabel>(&mainWindow(), QStringLiteral("lblStat"))->text(),
              QStringLiteral("Česká republika"));
    const QString renamed = odd + QStringLiteral("'");
    editFirm([&](QDialog* editor) {
        EXPECT_EQ(line(editor, "txtFirma")->text(), odd);
        // End clears any selection, so the quote is added to the name and does not replace it.
        QTest::keyClick(line(editor, "txtFirma"), Qt::Key_End);
        type(line(editor, "txtFirma"), QStringLiteral("'"));
        QTest::keyClick(line(editor, "txtFirma"), Qt::Key_Return);
    });
    mainWindow().firmPanel().selectName(renamed);
    EXPECT_EQ(selected(), renamed);
    EXPECT_TRUE(stored(renamed));
    mainWindow().menuItem(QStringLiteral("SF"))->trigger();
    // Takes the last message, the question about this deletion, which must show the name
    // unaltered.
    EXPECT_EQ(messages().back().text,
              QStringLiteral("Chcete odstranit firmu: - ") + renamed + QStringLiteral(" - ?"));
    // Only the oddly named firm has gone; Alfa is untouched.
    EXPECT_EQ(listed(), QStringList{"Alfa"});
    EXPECT_EQ(stored(QStringLiteral("Alfa")), sampleFirm(QStringLiteral("Alfa")));
}

TEST_F(FirmEditorTest, RenamingAndDeletingAFirmLeaveItsInvoicesAlone) {
    openSession();
    addFirms({QStringLiteral("Alfa"), QStringLiteral("Beta")});
    // The invoice names both firms in its own columns: Alfa is about to be renamed and Beta
    // deleted, so one row covers both cases.
    InvoiceRow invoice;
    invoice.IDFaktury = 7;
    invoice.FirmaO = QStringLiteral("Alfa");
    invoice.UliceO = QStringLiteral("Alfa ulice");
    invoice.FirmaD = QStringLiteral("Beta");
    // Firms and invoice are stored before the main window starts, so it loads them like any
    // existing data.
    InvoiceStore(db()).insert(invoice);
    startMainWindow();
    editFirm([&](QDialog* editor) {
        typeName(editor, QStringLiteral("Alfa nová"));
        type(line(editor, "txtUlice"), QStringLiteral("jinde"));
        QTest::keyClick(line(editor, "txtUlice"), Qt::Key_Return);
    });
    mainWindow().firmPanel().selectName(QStringLiteral("Beta"));
    mainWindow().menuItem(QStringLiteral("SF"))->trigger();
    EXPECT_EQ(listed(), QStringList{"Alfa nová"});
    // The invoice keeps the old name and street of Alfa and the name of the deleted Beta. It holds
    // its own copy of these texts and does not follow the firm table.
    EXPECT_EQ(InvoiceStore(db()).find(7), invoice);
}

TEST_F(FirmEditorTest, TheRealWarningBoxOpensFromInsideTypingAndPasting) {
    openSession();
    QtPrompts real;
    // Builds its own window on the fixture's session, because this test needs real message boxes
    // in place of the scripted prompts.
    MainWindow w(session(), real);
    w.show();
    w.activateWindow();
    // Focus and caret are checked below, and they mean something only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QStringList boxes;
    // Answers the next message box; it runs nested inside the key press that caused it.
    auto answerBox = [&] {
        // The function is held by a shared pointer that it also captures by value, so it can
        // schedule itself again after answerBox has returned. It looks every 5 ms until a message
        // box is on top.
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [&, poll] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // Title, text and a note on the icon are joined into one string, so the final
                // comparison covers all three for both boxes.
                boxes.append(
                    box->windowTitle() + QStringLiteral("|") + box->text() +
                    (box->icon() == QMessageBox::NoIcon ? QStringLiteral("|no icon") : QString()));
                box->accept();
            } else {
                QTimer::singleShot(5, *poll);
            }
        };
        // Has to be scheduled before the key press: the box runs its own event loop inside that
        // press, and nothing after the press runs until the box is closed.
        QTimer::singleShot(0, *poll);
    };
    korvana::test::onNextModal([&](QWidget* modal) {
        auto* editor = qobject_cast<QDialog*>(modal);
        ASSERT_NE(editor, nullptr);
        // The name field takes keys and focus properly only once the editor is the active window.
        ASSERT_TRUE(
            korvana::test::waitFor([editor] { return QApplication::activeWindow() == editor; }));
        QLineEdit* firma = line(editor, "txtFirma");
        type(firma, repeated(40));
        answerBox();
        type(firma, QStringLiteral("x"));
        EXPECT_EQ(firma->text(), repeated(40));
        // The focus is back from the box with the caret at the end and nothing selected, so the
        // next keys edit the name instead of replacing it.
        // (Offscreen, the window system hands the editor no activation of its own.)
        editor->activateWindow();
        EXPECT_TRUE(korvana::test::waitFor([&] { return QApplication::focusWidget() == firma; }));
        QCoreApplication::processEvents();
        EXPECT_FALSE(firma->hasSelectedText());
        EXPECT_EQ(firma->cursorPosition(), 40);
        QTest::keyClick(firma, Qt::Key_Backspace);
        type(firma, QStringLiteral("Z"));
        // Backspace removed the 40th character and Z took its place. Had the name been selected,
        // the Z would stand alone.
        EXPECT_EQ(firma->text(), repeated(39) + QStringLiteral("Z"));
        auto* note = child<QPlainTextEdit>(editor, QStringLiteral("txtPoznamka"));
        note->setFocus();
        QGuiApplication::clipboard()->setText(repeated(500));
        answerBox();
        QTest::keyClick(note, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(note->toPlainText(), repeated(300));
        // Ends the modal editor, so that the trigger below returns and the collected boxes can be
        // compared.
        editor->reject();
    });
    w.menuItem(QStringLiteral("NF"))->trigger();
    EXPECT_EQ(boxes, (QStringList{
                         "Upozornění|Do tohoto pole je možné vložit maximálně 40 znaků|no icon",
                         "Upozornění|Do tohoto pole je možné vložit maximálně 300 znaků|no icon"}));
}

// The editor alone, without a main window: what is typed comes back as the row, and the window
// stays open until the one who saves closes it.
TEST_F(FirmEditorTest, AloneItHandsBackTheTypedRowAndKeepsTheWindowForARefusal) {
    // The local name hides the fixture's function of the same name, which is why that is called
    // through this.
    korvana::test::ScriptedPrompts& prompts = this->prompts();
    AloneEditor alone(prompts);
    FirmEditor& editor = alone.editor;
    const std::vector<FirmRow>& handed = alone.handed;

    type(alone.line("txtFirma"), QStringLiteral("Čistírna Hora"));
    type(alone.line("txtICO"), QStringLiteral("25596641"));
    auto* note = child<QPlainTextEdit>(&editor, QStringLiteral("txtPoznamka"));
    note->setFocus();
    QTest::keyClicks(note, QStringLiteral("a"));
    QTest::keyClick(note, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(note, QStringLiteral("b"));
    QTest::keyClick(note, Qt::Key_Return); // Enter in the note presses Uložit

    // Exactly one row: the line break made with Shift did not save, and the Return at the end
    // saved once.
    ASSERT_EQ(handed.size(), 1u);
    const FirmRow& firm = handed.front();
    EXPECT_EQ(firm.Firma, QStringLiteral("Čistírna Hora"));
    EXPECT_EQ(firm.ICO, QStringLiteral("25596641"));
    EXPECT_EQ(firm.Poznamka, QStringLiteral("a\nb"));
    // Untouched boxes hand back the texts the window opened with.
    EXPECT_EQ(firm.Okres, QStringLiteral("Ostrava"));
    EXPECT_EQ(firm.Stat, QStringLiteral("Česká republika"));
    EXPECT_EQ(firm.KodBanky, QStringLiteral("0300"));
    EXPECT_EQ(firm.Ulice, QString());
    // Handing back the row does not close the window. The receiver may still find the name taken,
    // and the typed text must then be there to correct.
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(prompts.messages().empty());

    // Stands in for the receiver that found a duplicate. With true the name comes back selected,
    // ready to be typed over.
    editor.refuseDuplicate(true);
    EXPECT_EQ(prompts.texts(),
              std::vector<QString>{QStringLiteral("Firma pod tímto názvem již existuje")});
    EXPECT_FALSE(child<QPushButton>(&editor, QStringLiteral("cmdUložitP"))->isEnabled());
    EXPECT_EQ(alone.line("txtFirma")->selectedText(), QStringLiteral("Čistírna Hora"));
    EXPECT_TRUE(editor.isVisible());

    // A filled row comes back whole.
    const FirmRow filled = sampleFirm(QStringLiteral("Jiná"));
    editor.fill(filled);
    // A row put in and read back unchanged shows that no field is left out or mixed up on the way.
    EXPECT_EQ(editor.row(), filled);
    editor.close();
}

// Numbers that look wrong are asked about once, all together; No keeps the window on the first.
TEST_F(FirmEditorTest, NumbersThatLookWrongAreSavedOnlyAfterOneQuestion) {
    korvana::test::ScriptedPrompts& prompts = this->prompts();
    AloneEditor alone(prompts);
    FirmEditor& editor = alone.editor;
    const std::vector<FirmRow>& handed = alone.handed;
    type(alone.line("txtFirma"), QStringLiteral("Překlep s.r.o."));
    // The DIČ lacks the letters CZ. In the account number the prefix 19 passes the usual weighted
    // check, while the part after the dash sums to 120, which 11 does not divide; with a final 9
    // it would be 121.
    type(alone.line("txtDIC"), QStringLiteral("25596641"));
    type(alone.line("txtCisloUctu"), QStringLiteral("19-2000145398"));
    auto* save = child<QPushButton>(&editor, QStringLiteral("cmdUložitP"));

    prompts.answer(Answer::No);
    QTest::mouseClick(save, Qt::LeftButton);
    // No means that nothing is handed on, not even the fields that were in order.
    EXPECT_TRUE(handed.empty());
    ASSERT_EQ(prompts.messages().size(), 1u);
    const Message& asked = prompts.messages()[0].message;
    // Both complaints stand in one question, the DIČ before the account number. The empty IČO is
    // not mentioned, so an empty number is no reason to ask.
    EXPECT_EQ(asked.text, QStringLiteral("DIČ 25596641 není ve tvaru CZ a 8 až 10 číslic.\n"
                                         "Číslo účtu 19-2000145398 neprošlo kontrolou modulo 11.\n"
                                         "\nUložit přesto?"));
    EXPECT_EQ(asked.buttons, Buttons::YesNo);
    EXPECT_EQ(asked.icon, Icon::Question);
    // The first number complained of gets the focus. Asking the editor for its focus widget also
    // works when the window is not the active one.
    EXPECT_EQ(editor.focusWidget(), alone.line("txtDIC"));

    // Nothing was corrected, so the same question comes again and this time the default answer
    // lets the save through.
    QTest::mouseClick(save, Qt::LeftButton); // Ano, the default
    ASSERT_EQ(handed.size(), 1u);
    // The number is handed on as typed; the check only asks and never alters a value.
    EXPECT_EQ(handed.front().CisloUctu, QStringLiteral("19-2000145398"));
    editor.close();
}
