#include "ui/firms/firm_editor.h"

#include "core/banking.h"
#include "core/prompts.h"
#include "core/text.h"
#include "store/collation.h"
#include "store/firms.h"
#include "ui/widgets/save_buttons.h"
#include "ui/widgets/text_input.h"
#include "ui/widgets/twips.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

#include <algorithm>

namespace korvana {
namespace {

enum class Kind { Text, Combo, Memo };

// One input field. A field without a label shares the row of the one before it.
struct FieldDefinition {
    const char* name;
    Kind kind;
    const char* label;
    const char* tooltip; // nullptr: none
    const char* initial; // the text the window opens with
    const char* items;   // a combo box's list, '|' between the entries
    QString FirmRow::*column;
    int limit; // characters
    bool selectOnFocus;
    bool escapeCloses;
};

constexpr FieldDefinition kFields[] = {
    {"txtFirma", Kind::Text, "Firma:", nullptr, "", nullptr, &FirmRow::Firma, 40, true, true},
    {"txtUlice", Kind::Text, "Ulice:", nullptr, "", nullptr, &FirmRow::Ulice, 40, true, true},
    {"txtPSC", Kind::Text, "PSČ / Okres:", nullptr, "", nullptr, &FirmRow::PSC, 10, true, true},
    {"txtOkres", Kind::Combo, nullptr, nullptr, "Ostrava",
     "Bruntál|Frýdek Místek|Havířov|Karviná|Opava|Ostrava", &FirmRow::Okres, 30, true, true},
    {"txtStat", Kind::Combo, "Stát:", nullptr, "Česká republika",
     "Česká republika|Maďarsko|Polsko|Rakousko|Slovenská republika|Spolková republika "
     "Německo|Švýcarsko|Ukrajina",
     &FirmRow::Stat, 40, true, true},
    {"txtICO", Kind::Text, "IČO / DIČ:", "IČO", "", nullptr, &FirmRow::ICO, 15, true, true},
    {"txtDIC", Kind::Text, nullptr, "DIČ", "", nullptr, &FirmRow::DIC, 15, true, true},
    {"txtTel1", Kind::Text, "Tel.1 /  Tel.2:", "Číslo telefonu 1", "", nullptr, &FirmRow::Tel1, 15,
     true, true},
    {"txtTel2", Kind::Text, nullptr, "Číslo telefonu 2", "", nullptr, &FirmRow::Tel2, 15, true,
     true},
    {"txtFax", Kind::Text, "Fax:", "Číslo faxu ", "", nullptr, &FirmRow::Fax, 15, true, true},
    {"txtEmail", Kind::Text, "E-mail:", "E-mailová adresa", "", nullptr, &FirmRow::Email, 50, true,
     true},
    {"txtWeb", Kind::Text, "Web:", "webová adresa", "", nullptr, &FirmRow::Web, 50, true, true},
    {"txtPoznamka", Kind::Memo, "Poznámka:", "Text poznámky", "", nullptr, &FirmRow::Poznamka, 300,
     false, true},
    {"txtBanka", Kind::Combo, "Bank. ústav:", "Název bankovního ústavu",
     "Československá obchodní banka a.s.",
     "Česká spořitelna|Československá obchodní banka a.s.|Ebanka|Komerční banka a .s.",
     &FirmRow::Banka, 40, false, false},
    {"txtCisloUctu", Kind::Text, "Č. účtu / Kód banky:", "Číslo účtu", "", nullptr,
     &FirmRow::CisloUctu, 15, true, true},
    {"txtKodBanky", Kind::Combo, nullptr, "Kód banky", "0300", "0300|0800", &FirmRow::KodBanky, 10,
     true, true},
    {"txtVarSymbol", Kind::Text, "Var./ Konst. symbol:", "Variabilní symbol", "", nullptr,
     &FirmRow::VarSymbol, 15, true, true},
    {"txtKonstSymbol", Kind::Text, nullptr, "Konstantní symbol", "", nullptr, &FirmRow::KonstSymbol,
     15, true, true},
};

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

struct FirmEditor::Field {
    const FieldDefinition* definition = nullptr;
    QWidget* widget = nullptr; // what takes the focus and the keys
    QLineEdit* line = nullptr; // text boxes and the edit part of combo boxes
    PlainTextInput* memo = nullptr;

    QString text() const { return memo ? memo->toPlainText() : line->text(); }
    void setText(const QString& text) const {
        if (memo)
            memo->setInputText(text);
        else
            line->setText(text);
    }
};

FirmEditor::FirmEditor(Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      prompts_(prompts) {
    setObjectName(QStringLiteral("frmFirma"));
    setWindowTitle(QStringLiteral("Upravení firmy..."));
    setModal(true);
    build();
    setFixedSize(px(5745), px(6690));
}

FirmEditor::~FirmEditor() = default;

void FirmEditor::build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid, 1);

    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPointSizeF(8.25);

    fields_.reserve(std::size(kFields));
    int row = -1;
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        const FieldDefinition& definition = kFields[i];
        Field field;
        field.definition = &definition;
        switch (definition.kind) {
        case Kind::Text:
            field.line = new QLineEdit(this);
            field.widget = field.line;
            break;
        case Kind::Combo: {
            auto* combo = new QComboBox(this);
            combo->setEditable(true);
            // The list only offers values: nothing typed is added to it, and nothing typed is
            // completed from it behind the user's back.
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);
            combo->addItems(
                sortedCzech(QString::fromUtf8(definition.items).split(QLatin1Char('|'))));
            field.line = combo->lineEdit();
            field.widget = combo;
            break;
        }
        case Kind::Memo:
            field.memo = new PlainTextInput(definition.limit, this);
            field.memo->setTabChangesFocus(true);
            field.memo->setMinimumHeight(px(900));
            field.widget = field.memo;
            break;
        }
        if (field.line) {
            // The guard keeps `limit` characters; a line edit copies its text once per unit it
            // takes in up to its maximum length, so a paste of ten megabytes would cost a copy of
            // 32767 units 32767 times. Twice the limit and one more character always holds more
            // than the limit, so the guard still cuts and warns as for the whole paste.
            field.line->setMaxLength(2 * (definition.limit + 1));
        }
        field.widget->setObjectName(QString::fromUtf8(definition.name));
        if (definition.tooltip)
            field.widget->setToolTip(QString::fromUtf8(definition.tooltip));
        field.widget->installEventFilter(this);

        const bool sharesRow = i + 1 < std::size(kFields) && !kFields[i + 1].label;
        if (definition.label) {
            auto* label = new QLabel(QString::fromUtf8(definition.label), this);
            label->setFont(labelFont);
            grid->addWidget(label, ++row, 0,
                            definition.kind == Kind::Memo ? Qt::AlignTop : Qt::Alignment());
            grid->addWidget(field.widget, row, 1, 1, sharesRow ? 1 : 2);
        } else {
            grid->addWidget(field.widget, row, 2);
        }
        fields_.push_back(field);
    }
    txtFirma_ = fields_.front().line;

    std::tie(cmdStorno_, cmdUlozitP_) = makeSaveButtons(this);
    cmdUlozitP_->setEnabled(false);
    cmdUlozitP_->installEventFilter(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdStorno_);
    buttons->addWidget(cmdUlozitP_);
    layout->addLayout(buttons);

    // Initial texts are set before the change handling is connected: they fit their limits. A
    // combo box's initial text is an entry of its list, and the list opens on it.
    for (const Field& field : fields_) {
        const QString initial = QString::fromUtf8(field.definition->initial);
        if (auto* combo = qobject_cast<QComboBox*>(field.widget))
            combo->setCurrentIndex(combo->findText(initial));
        else
            field.setText(initial);
    }
    for (Field& field : fields_) {
        if (field.memo)
            connect(field.memo, &QPlainTextEdit::textChanged, this,
                    [this, &field] { changed(field); });
        else
            connect(field.line, &QLineEdit::textChanged, this, [this, &field] { changed(field); });
    }

    connect(cmdStorno_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdUlozitP_, &QPushButton::clicked, this, [this] {
        if (numbersAccepted())
            Q_EMIT saveRequested(this->row());
    });
    cleanTextInput(this);
}

void FirmEditor::fill(const FirmRow& firm) {
    for (const Field& field : fields_)
        field.setText(firm.*field.definition->column);
}

FirmRow FirmEditor::row() const {
    FirmRow firm;
    for (const Field& field : fields_)
        firm.*field.definition->column = field.text();
    return firm;
}

void FirmEditor::changed(Field& field) {
    if (field.line == txtFirma_)
        cmdUlozitP_->setEnabled(!txtFirma_->text().isEmpty());

    // The length guard: cut from the end, caret at the end, then say why. Cutting is a change
    // too, and it fits, so one over-long change warns once.
    const int limit = field.definition->limit;
    const QString text = field.text();
    if (characterCount(text) <= limit)
        return;
    const qsizetype kept = unitsOfFirstCharacters(text, limit);
    if (field.memo) {
        QTextCursor cut(field.memo->document());
        cut.setPosition(static_cast<int>(kept));
        cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        QTextCursor caret = field.memo->textCursor();
        caret.movePosition(QTextCursor::End);
        field.memo->setTextCursor(caret);
    } else {
        field.line->setText(text.left(kept));
        field.line->setCursorPosition(static_cast<int>(kept));
        field.line->deselect();
    }
    prompts_.warn(QStringLiteral("Do tohoto pole je možné vložit maximálně %1 znaků").arg(limit),
                  QStringLiteral("Upozornění"));
}

bool FirmEditor::eventFilter(QObject* watched, QEvent* event) {
    const auto field = std::find_if(fields_.begin(), fields_.end(),
                                    [watched](const Field& f) { return f.widget == watched; });
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && watched == cmdUlozitP_)
            return true; // Escape on Uložit keeps the window
        if (key->key() == Qt::Key_Escape && field != fields_.end()) {
            if (field->definition->escapeCloses)
                reject();
            return true;
        }
        if (isEnter(key) && field != fields_.end() && field->memo) {
            // In the note Enter saves like everywhere else; Shift+Enter (or Ctrl+Enter) breaks the
            // line.
            if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
                field->memo->textCursor().insertText(QStringLiteral("\n"));
            else if (cmdUlozitP_->isEnabled())
                cmdUlozitP_->click();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && field != fields_.end() && field->line) {
        QLineEdit* line = field->line;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
            // The focus coming back from a message or a list keeps the caret where it was: after
            // the length warning that is the end of the cut text.
        } else if (field->definition->selectOnFocus) {
            line->selectAll();
            // A click puts the caret where it lands, after the focus came.
            if (reason == Qt::MouseFocusReason)
                QTimer::singleShot(0, line, &QLineEdit::selectAll);
        } else if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            // A line edit selects its text when Tab brings the focus; this field does not. Its
            // combo box hands the focus on after this filter has run.
            QTimer::singleShot(0, line, [line] {
                if (line->selectedText() == line->text())
                    line->deselect();
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool FirmEditor::numbersAccepted() {
    const FirmRow firm = row();
    const std::vector<NumberDoubt> doubts =
        firmNumberDoubts(firm.ICO, firm.DIC, firm.CisloUctu, firm.KodBanky);
    if (doubts.empty())
        return true;
    QStringList lines;
    for (const NumberDoubt& doubt : doubts)
        lines.append(doubt.text);
    if (prompts_.confirm(lines.join(u'\n') + QStringLiteral("\n\nUložit přesto?"),
                         QStringLiteral("Kontrola údajů firmy")))
        return true;
    static const char* const kFieldNames[] = {"txtICO", "txtDIC", "txtCisloUctu", "txtKodBanky"};
    const char* name = kFieldNames[static_cast<int>(doubts.front().field)];
    if (auto* field = findChild<QWidget*>(QString::fromUtf8(name)))
        field->setFocus();
    return false;
}

void FirmEditor::refuseDuplicate(bool selectName) {
    prompts_.refuse(QStringLiteral("Firma pod tímto názvem již existuje"),
                    QStringLiteral("Existence firmy"));
    txtFirma_->setFocus();
    if (selectName)
        txtFirma_->selectAll();
    cmdUlozitP_->setEnabled(false);
}

} // namespace korvana
