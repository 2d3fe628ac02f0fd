/*
 * Builds the window for one invoice item and turns what is typed there into an ItemRow. The
 * constructor leaves the frame hidden, so prepareNew() or prepareEdit() must run before the window
 * is shown: they set the mode, fill the fields and reveal the frame. Saving checks the fields,
 * computes the totals and emits saveRequested; storing the item and closing the window are left to
 * the receiver. clearForNext() empties the same window for another item.
 */
#include "ui/invoices/item_editor.h"

#include "core/numbers.h"
#include "core/prompts.h"
#include "core/text.h"
#include "core/vat.h"
#include "store/items.h"
#include "ui/widgets/twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>

namespace korvana {
namespace {

// In the unit px() converts to pixels. The window adds the margin on both sides: 5535 + 2 * 100 =
// 5735 wide and 3975 + 2 * 100 = 4175 high.
constexpr int kFrameWidth = 5535;
constexpr int kFrameHeight = 3975;
constexpr int kFrameMargin = 100;

QLineEdit* centredBox(const char* name, const char* tooltip, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setToolTip(QString::fromUtf8(tooltip));
    box->setAlignment(Qt::AlignCenter);
    return box;
}

QString rateText(int rate) {
    return QString::number(rate);
}

} // namespace

ItemEditor::ItemEditor(const VatRates& rates, Prompts& prompts, QWidget* parent)
    : StornoOnlyDialog(parent), prompts_(prompts) {
    setObjectName(QStringLiteral("frmPolozka"));

    fraPFaktury_ = new QGroupBox(this);
    fraPFaktury_->setObjectName(QStringLiteral("fraPFaktury"));
    // No layout of the window holds the frame, so it has no useful size until showFrame() places
    // it.
    fraPFaktury_->setVisible(false);
    auto* grid = new QGridLayout(fraPFaktury_);

    auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), fraPFaktury_);
        l->setBuddy(buddy);
        return l;
    };

    txtPolozka_ = new PlainTextInput(kNameLimit, fraPFaktury_);
    txtPolozka_->setObjectName(QStringLiteral("txtPolozka"));
    txtPolozka_->setToolTip(QStringLiteral("název položky"));
    txtPolozka_->setTabChangesFocus(true);
    // A multi-line box keeps Enter for itself, so the default button would not hear it;
    // eventFilter() takes the key first.
    txtPolozka_->installEventFilter(this);
    grid->addWidget(label("Název položky:", txtPolozka_), 0, 0, 1, 4);
    grid->addWidget(txtPolozka_, 1, 0, 1, 4);

    txtPocet_ = centredBox("txtPocet", "počet měrných jednotek", fraPFaktury_);
    txtPocet_->setText(QStringLiteral("1"));
    txtMJ_ = new QComboBox(fraPFaktury_);
    txtMJ_->setObjectName(QStringLiteral("txtMJ"));
    txtMJ_->setToolTip(QStringLiteral("měrná jednotka"));
    txtMJ_->setEditable(true);
    // A typed unit is the item's own: it does not join the list, and it is not completed into
    // one of its entries ("m" stays "m", never "m2").
    txtMJ_->setInsertPolicy(QComboBox::NoInsert);
    txtMJ_->setCompleter(nullptr);
    txtMJ_->addItems({QStringLiteral("ks"), QStringLiteral("pár"), QStringLiteral("balení"),
                      QStringLiteral("bm"), QStringLiteral("m2"), QStringLiteral("řez")});
    txtMJ_->setCurrentIndex(0);
    txtCP_ = centredBox("txtCP", "cena za měrnou jednotku", fraPFaktury_);
    txtDPH_ = new QComboBox(fraPFaktury_);
    txtDPH_->setObjectName(QStringLiteral("txtDPH"));

    grid->addWidget(label("Počet M.J.:", txtPocet_), 2, 0);
    grid->addWidget(label("M.J.", txtMJ_), 2, 1);
    grid->addWidget(label("Cena za M.J.:", txtCP_), 2, 2);
    grid->addWidget(label("DPH [%]:", txtDPH_), 2, 3);
    grid->addWidget(txtPocet_, 3, 0);
    grid->addWidget(txtMJ_, 3, 1);
    grid->addWidget(txtCP_, 3, 2);
    grid->addWidget(txtDPH_, 3, 3);
    grid->setRowStretch(4, 1);

    cmdPFakturyUlozit_ = new QPushButton(QStringLiteral("Uložit"), fraPFaktury_);
    cmdPFakturyUlozit_->setObjectName(QStringLiteral("cmdPFakturyUlozit"));
    cmdPFakturyUlozit_->setToolTip(QStringLiteral("Uložení údajů"));
    // The name starts empty, and txtPolozka_Change() enables the button once there is text.
    cmdPFakturyUlozit_->setEnabled(false);
    cmdPFakturyStorno_ = new QPushButton(QStringLiteral("Storno"), fraPFaktury_);
    cmdPFakturyStorno_->setObjectName(QStringLiteral("cmdPFakturyStorno"));
    cmdPFakturyStorno_->setToolTip(QStringLiteral("Návrat zpět "));
    // A focused auto-default button takes over as the default one; without this Storno would
    // displace Uložit.
    cmdPFakturyStorno_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPFakturyUlozit_);
    buttons->addWidget(cmdPFakturyStorno_);
    grid->addLayout(buttons, 5, 0, 1, 4);

    // Load: the rates in force at this opening.
    txtDPH_->addItems({rateText(0), rateText(rates.reduced), rateText(rates.basic)});

    connect(txtPolozka_, &QPlainTextEdit::textChanged, this, &ItemEditor::txtPolozka_Change);
    connect(cmdPFakturyUlozit_, &QPushButton::clicked, this, &ItemEditor::cmdPFakturyUlozit_Click);
    connect(cmdPFakturyStorno_, &QPushButton::clicked, this, &QDialog::reject);
    cleanTextInput(this);
}

void ItemEditor::showFrame(const QString& caption) {
    fraPFaktury_->setGeometry(px(kFrameMargin), px(kFrameMargin), px(kFrameWidth),
                              px(kFrameHeight));
    fraPFaktury_->setVisible(true);
    setFixedSize(px(kFrameWidth + 2 * kFrameMargin), px(kFrameHeight + 2 * kFrameMargin));
    setWindowTitle(caption);
    cmdPFakturyUlozit_->setDefault(true);
    txtPolozka_->setFocus();
}

// Count 1 and the first unit, "ks", are already set by the constructor, so only the price and the
// rate are filled in here.
void ItemEditor::prepareNew() {
    mode_ = Mode::New;
    showFrame(QStringLiteral(" Nová položka"));
    txtCP_->setText(QStringLiteral("1"));
    // Chosen by place in the constructor's list of 0, reduced and basic: a new item starts at the
    // reduced rate, and reordering that list would change this.
    txtDPH_->setCurrentIndex(1);
}

void ItemEditor::prepareEdit(const ItemRow& item) {
    mode_ = Mode::Edit;
    editedRowId_ = item.rowId;
    txtPolozka_->setInputText(item.NazevPolozky);
    txtPocet_->setText(formatGeneral(item.PocetMJ));
    txtCP_->setText(formatGeneral(item.CenaZaMJ));
    // The box is editable, so a unit that is not in its list is shown as stored.
    txtMJ_->setCurrentText(item.MJ);
    // A rate no longer in force joins the list, so saving an edit keeps the stored rate.
    // (+ 0.0 turns a negative zero into "0", not "-0".)
    const QString stored = QString::number(roundWholeHalfEven(item.DPH) + 0.0, 'f', 0);
    // The match is on the whole text. With entries 0, 12 and 21, a stored 21 gives entry 2, while
    // a stored 19 is not found, is appended and becomes entry 3.
    int entry = txtDPH_->findText(stored);
    if (entry < 0) {
        txtDPH_->addItem(stored);
        entry = txtDPH_->count() - 1;
    }
    txtDPH_->setCurrentIndex(entry);
    showFrame(QStringLiteral(" Upravení položky"));
    txtPolozka_->moveCursor(QTextCursor::End);
}

bool ItemEditor::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the name box presses Uložit like everywhere else in the window; Ctrl+Enter or
    // Shift+Enter starts a new line of the name.
    if (watched == txtPolozka_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
                txtPolozka_->insertPlainText(QStringLiteral("\n"));
            else if (cmdPFakturyUlozit_->isEnabled())
                cmdPFakturyUlozit_->click();
            // The key is consumed even when Uložit is disabled, so plain Enter on an empty name
            // does nothing instead of adding a line break.
            return true;
        }
    }
    return StornoOnlyDialog::eventFilter(watched, event);
}

void ItemEditor::txtPolozka_Change() {
    const QString name = txtPolozka_->toPlainText();
    if (characterCount(name) > kNameLimit) {
        // setPlainText() emits textChanged, which would enter this method again from within
        // itself.
        const QSignalBlocker blocker(txtPolozka_);
        // left() counts UTF-16 units, and one character may take two, so the limit in characters
        // is converted first. Replacing the text also sends the cursor to the start, hence the
        // move to the end.
        txtPolozka_->setPlainText(name.left(unitsOfFirstCharacters(name, kNameLimit)));
        txtPolozka_->moveCursor(QTextCursor::End);
    }
    cmdPFakturyUlozit_->setEnabled(!txtPolozka_->toPlainText().isEmpty());
}

// The field is selected after the message, so the next typing replaces the refused entry.
void ItemEditor::refuseNumber(QLineEdit* field, const QString& text) {
    prompts_.refuse(text);
    field->setFocus();
    field->selectAll();
}

// Each failed check returns before saveRequested, leaving the window open with its entries as
// typed.
void ItemEditor::cmdPFakturyUlozit_Click() {
    // Everything is read and checked before anything is written.
    const std::optional<double> count = readLocaleNumber(txtPocet_->text());
    if (!count) {
        refuseNumber(txtPocet_,
                     QStringLiteral("Počet M.J. není číslo. Zadejte jej například jako 2 nebo 2") +
                         QLocale().decimalPoint() + QStringLiteral("5."));
        return;
    }
    const std::optional<double> price = readLocaleNumber(txtCP_->text());
    if (!price) {
        refuseNumber(txtCP_, QStringLiteral(
                                 "Cena za M.J. není číslo. Zadejte ji například jako 150 nebo 12") +
                                 QLocale().decimalPoint() + QStringLiteral("50."));
        return;
    }
    bool rateOk = false;
    // Fails for text that is not a whole number from -32768 to 32767: a stored rate of 40000 joins
    // the list in prepareEdit() but is refused here.
    const std::int16_t rate = txtDPH_->currentText().toShort(&rateOk);
    if (!rateOk) {
        // Only a rate from a foreign file can be this far out; never store it as another rate.
        prompts_.refuse(QStringLiteral("Sazba DPH %1 % není platná. Vyberte jinou sazbu.")
                            .arg(txtDPH_->currentText()));
        txtDPH_->setFocus();
        return;
    }
    const ItemTotals totals = computeItemTotals(*count, *price, rate);
    // Two valid numbers can still multiply beyond what a double holds: 1e200 times 1e200 is
    // infinite.
    if (!std::isfinite(totals.withVat)) {
        refuseNumber(txtPocet_,
                     QStringLiteral("Počet M.J. krát cena za M.J. je příliš velké číslo."));
        return;
    }

    ItemRow item;
    // Row 0 stands for an item not stored yet; an edited item carries the row it was loaded from.
    item.rowId = mode_ == Mode::Edit ? editedRowId_ : 0;
    item.NazevPolozky = txtPolozka_->toPlainText();
    item.PocetMJ = *count;
    item.MJ = txtMJ_->currentText();
    item.CenaZaMJ = *price;
    item.DPH = rate;
    item.CelkemBezDPH = totals.withoutVat;
    item.CelkemSDPH = totals.withVat;
    // The fields are not touched here, so the entries are still there if the receiver cannot store
    // the item.
    Q_EMIT saveRequested(item);
}

// The unit and the rate stay as last chosen. Clearing the name also runs txtPolozka_Change(),
// which disables Uložit until a new name is typed.
void ItemEditor::clearForNext() {
    txtPolozka_->clear();
    txtPocet_->setText(QStringLiteral("1"));
    txtCP_->setText(QStringLiteral("1"));
    txtPolozka_->setFocus();
}

} // namespace korvana
