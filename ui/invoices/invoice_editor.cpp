#include "ui/invoices/invoice_editor.h"

#include "core/banking.h"
#include "core/numbers.h"
#include "core/payment.h"
#include "core/prompts.h"
#include "store/collation.h"
#include "store/firms.h"
#include "store/invoices.h"
#include "store/session.h"
#include "ui/application.h"
#include "ui/widgets/date_edit.h"
#include "ui/widgets/save_buttons.h"
#include "ui/widgets/text_input.h"
#include "ui/widgets/twips.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace korvana {
namespace {

// Shows `text` in an editable combo box. It picks the matching list entry as the current one, so
// the arrow keys move on from there, but it is no choice from the list: nothing is copied.
void setComboText(QComboBox* combo, const QString& text) {
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo->setEditText(text);
}

} // namespace

InvoiceEditor::InvoiceEditor(Session& session, Prompts& prompts, Mode mode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      session_(session), prompts_(prompts), mode_(mode) {
    setObjectName(QStringLiteral("frmFaktura"));
    setWindowTitle(mode == Mode::New ? QStringLiteral("Nová faktura...")
                                     : QStringLiteral("Upravení faktury..."));
    const QStringList districts = {QStringLiteral("Bruntál"), QStringLiteral("Frýdek Místek"),
                                   QStringLiteral("Havířov"), QStringLiteral("Karviná"),
                                   QStringLiteral("Opava"),   QStringLiteral("Ostrava")};

    auto* top = new QGridLayout;
    top->addWidget(label("Faktura číslo:"), 0, 0);
    txtFaktura_ = textBox("txtFaktura", "číslo faktury");
    txtFaktura_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont numberFont(QStringLiteral("MS Sans Serif"));
    numberFont.setPointSize(12);
    txtFaktura_->setFont(numberFont);
    top->addWidget(txtFaktura_, 0, 1);
    top->addWidget(label("Datum vystavení:"), 1, 0);
    picDatumVystaveni_ =
        datePicker("picDatumVystaveni", "Datum vystavení", "datum vystavení faktury");
    top->addWidget(picDatumVystaveni_, 1, 1);
    top->addWidget(label("Datum usk. zdan. pl."), 2, 0);
    picDatumUZP_ = datePicker("picDatumUZP", "Datum uskutečnění zdanitelného plnění",
                              "datum uskutečnění zdanitelného plnění");
    top->addWidget(picDatumUZP_, 2, 1);
    top->addWidget(label("Datum splatnosti:"), 3, 0);
    picDatumSplatnosti_ =
        datePicker("picDatumSplatnosti", "Datum splatnosti", "datum splatnosti faktury");
    top->addWidget(picDatumSplatnosti_, 3, 1);
    top->addWidget(label("Způsob platby:"), 4, 0);
    txtZpusobPlatby_ = comboBox("txtZpusobPlatby", "způsob úhrady faktury", "Hotově",
                                {QString::fromUtf16(kTransfer), QString::fromUtf16(kCash),
                                 QString::fromUtf16(kCashOnDelivery)});
    top->addWidget(txtZpusobPlatby_, 4, 1);
    top->setColumnStretch(1, 1);
    // One label column for the whole window, so the fields of both frames line up.
    static constexpr int labelWidth = px(1900);
    top->setColumnMinimumWidth(0, labelWidth);

    auto frame = [this, top](const char* caption) {
        auto* box = new QGroupBox(QString::fromUtf8(caption), this);
        auto* grid = new QGridLayout(box);
        // The rows of both frames as far apart as those above them.
        grid->setVerticalSpacing(top->verticalSpacing());
        grid->setColumnMinimumWidth(0, labelWidth - grid->contentsMargins().left());
        grid->setColumnStretch(1, 3);
        grid->setColumnStretch(2, 2);
        return std::pair{box, grid};
    };
    // One row of a frame: its label, then one field across both columns or two side by side.
    auto row = [this](QGridLayout* grid, const char* text, QWidget* first,
                      QWidget* second = nullptr) {
        const int r = grid->rowCount();
        grid->addWidget(label(text), r, 0);
        grid->addWidget(first, r, 1, 1, second ? 1 : 2);
        if (second)
            grid->addWidget(second, r, 2);
    };

    auto [customer, customerGrid] = frame("Odběratel: ");
    customer->setObjectName(QStringLiteral("fraOdberatel"));
    txtFirmaO_ = comboBox("txtFirmaO", "název firmy odběratele", "", {});
    row(customerGrid, "Firma:", txtFirmaO_);
    txtUliceO_ = textBox("txtUliceO", "ulice odběratele");
    row(customerGrid, "Ulice:", txtUliceO_);
    txtPSCO_ = textBox("txtPSCO", "PSČ odběratele");
    txtOkresO_ = comboBox("txtOkresO", "okres odběratele", "Ostrava", districts);
    row(customerGrid, "PSČ / Okres:", txtPSCO_, txtOkresO_);
    txtICOO_ = textBox("txtICOO", "IČO odběratele");
    txtDICO_ = textBox("txtDICO", "DIČ odběratele");
    row(customerGrid, "IČO / DIČ:", txtICOO_, txtDICO_);

    auto [supplier, supplierGrid] = frame("Dodavatel: ");
    supplier->setObjectName(QStringLiteral("fraDodavatel"));
    txtFirmaD_ = comboBox("txtFirmaD", "název firmy dodavatele", "", {});
    row(supplierGrid, "Firma:", txtFirmaD_);
    txtUliceD_ = textBox("txtUliceD", "ulice dodavatele");
    row(supplierGrid, "Ulice:", txtUliceD_);
    txtPSCD_ = textBox("txtPSCD", "PSČ dodavatele");
    txtOkresD_ = comboBox("txtOkresD", "okres dodavatele", "Ostrava", districts);
    row(supplierGrid, "PSČ / okres:", txtPSCD_, txtOkresD_);
    txtICOD_ = textBox("txtICOD", "IČO dodavatele");
    txtDICD_ = textBox("txtDICD", "DIČ dodavatele");
    row(supplierGrid, "IČO / DIČ:", txtICOD_, txtDICD_);
    txtTel1D_ = textBox("txtTel1D", "telefon dodavatele");
    txtFaxD_ = textBox("txtFaxD", "fax dodavatele");
    row(supplierGrid, "Telefon  / Fax:", txtTel1D_, txtFaxD_);
    txtBankaD_ = comboBox("txtBankaD", "název bankovního ústavu dodavatele",
                          "Československá obchodní banka a.s.",
                          {QStringLiteral("Česká spořitelna a.s."),
                           QStringLiteral("Československá obchodní banka a.s."),
                           QStringLiteral("Ebanka"), QStringLiteral("Komerční banka a.s.")});
    row(supplierGrid, "Bankovní ústav:", txtBankaD_);
    txtCisloUctuD_ = textBox("txtCisloUctuD", "číslo účtu dodavatele");
    txtKodBankyD_ = comboBox("txtKodBankyD", "kód banky dodavatele", "0300",
                             {QStringLiteral("0300"), QStringLiteral("0800")});
    row(supplierGrid, "Číslo účtu / Kód banky:", txtCisloUctuD_, txtKodBankyD_);
    txtWeb_ = textBox("txtWeb", "webová adresa dodavatele");
    row(supplierGrid, "Web:", txtWeb_);

    std::tie(cmdStorno_, cmdUlozitP_) = makeSaveButtons(this);
    cmdUlozitP_->installEventFilter(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdStorno_);
    buttons->addWidget(cmdUlozitP_);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(customer);
    layout->addWidget(supplier);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // The designed client area, taller where the fields at their height need more.
    setFixedSize(px(6300), std::max(px(7530), layout->minimumSize().height()));

    connect(txtFaktura_, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdUlozitP_->setEnabled(!text.isEmpty()); });
    connect(picDatumVystaveni_, &QLineEdit::textChanged, this, [this] {
        const std::optional<QDate> issued = picDatumVystaveni_->date();
        if (duePeriod_ >= 0 && issued) {
            const QSignalBlocker ours(picDatumSplatnosti_);
            picDatumSplatnosti_->setDate(issued->addDays(duePeriod_));
        }
    });
    // A due date the user sets himself stays where he set it.
    connect(picDatumSplatnosti_, &QLineEdit::textChanged, this, [this] { duePeriod_ = -1; });
    // A choice reads the firm (and remembers the supplier): guarded like a command.
    connect(txtFirmaO_, &QComboBox::activated, this, guarded([this] { chooseCustomer(); }));
    connect(txtFirmaD_, &QComboBox::activated, this, guarded([this] { chooseSupplier(); }));
    connect(cmdStorno_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdUlozitP_, &QPushButton::clicked, this, [this] { save(); });
    cleanTextInput(this);
}

QLabel* InvoiceEditor::label(const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    l->setFont(font);
    return l;
}

QLineEdit* InvoiceEditor::textBox(const char* name, const char* tooltip) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setToolTip(QString::fromUtf8(tooltip));
    // Whole text selected on focus, by mouse as well as by Tab.
    edit->installEventFilter(this);
    return edit;
}

QComboBox* InvoiceEditor::comboBox(const char* name, const char* tooltip, const char* initial,
                                   QStringList items) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::fromUtf8(name));
    combo->setToolTip(QString::fromUtf8(tooltip));
    combo->setEditable(true);
    // The list only offers values: a typed text stays as typed, is not added to the list and
    // is not completed into another entry.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    // Only a choice from the list is a choice: a matching name typed and confirmed with Enter or
    // by leaving the box stays a typed text.
    disconnect(combo->lineEdit(), &QLineEdit::returnPressed, combo, nullptr);
    disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
    combo->addItems(sortedCzech(std::move(items)));
    setComboText(combo, QString::fromUtf8(initial));
    return combo;
}

DateEdit* InvoiceEditor::datePicker(const char* name, const char* caption, const char* tooltip) {
    auto* picker = new DateEdit(QString::fromUtf8(caption), this);
    picker->setObjectName(QString::fromUtf8(name));
    picker->setToolTip(QString::fromUtf8(tooltip));
    return picker;
}

bool InvoiceEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            // After the mouse press that brought the focus has placed the cursor.
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    } else if (watched == cmdUlozitP_ && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        return true; // Escape leaves the window open here
    }
    return QDialog::eventFilter(watched, event);
}

void InvoiceEditor::offerNumber(const QString& number) {
    txtFaktura_->setText(number);
}

void InvoiceEditor::setDates(QDate issued, QDate taxable) {
    picDatumVystaveni_->setDate(issued);
    picDatumUZP_->setDate(taxable);
}

void InvoiceEditor::setDuePeriod(int days) {
    {
        const QSignalBlocker ours(picDatumSplatnosti_);
        picDatumSplatnosti_->setDate(
            picDatumVystaveni_->date().value_or(QDate::currentDate()).addDays(days));
    }
    duePeriod_ = days;
}

void InvoiceEditor::setPaymentMethod(const QString& method) {
    setComboText(txtZpusobPlatby_, method);
}

void InvoiceEditor::load(const InvoiceRow& r) {
    txtFaktura_->setText(QString::number(r.IDFaktury));
    setComboText(txtZpusobPlatby_, r.ZpusobPlatby);
    setComboText(txtFirmaO_, r.FirmaO);
    txtUliceO_->setText(r.UliceO);
    txtPSCO_->setText(r.PSCO);
    setComboText(txtOkresO_, r.OkresO);
    txtICOO_->setText(r.ICOO);
    txtDICO_->setText(r.DICO);
    setComboText(txtFirmaD_, r.FirmaD);
    txtUliceD_->setText(r.UliceD);
    txtPSCD_->setText(r.PSCD);
    setComboText(txtOkresD_, r.OkresD);
    txtICOD_->setText(r.ICOD);
    txtDICD_->setText(r.DICD);
    txtTel1D_->setText(r.Tel1D);
    txtFaxD_->setText(r.FaxD);
    setComboText(txtBankaD_, r.BankaD);
    txtCisloUctuD_->setText(r.CisloUctuD);
    setComboText(txtKodBankyD_, r.KodBankyD);
    txtWeb_->setText(r.WebD);

    // A date text written under other regional settings does not read back: the picker offers
    // today, and the stored text stays until the user saves.
    const QDate today = QDate::currentDate();
    const struct {
        DateEdit* picker;
        const QString& stored;
        const char* caption;
    } dates[] = {{picDatumVystaveni_, r.DatumVystaveni, "Datum vystavení"},
                 {picDatumUZP_, r.DatumUZP, "Datum uskutečnění zdanitelného plnění"}};
    for (const auto& d : dates) {
        if (!d.picker->setStoredText(d.stored)) {
            d.picker->setDate(today);
            prompts_.ask(
                {QStringLiteral("%1 „%2“ nelze přečíst jako datum, nabízí se dnešní datum. "
                                "Faktura se změní, jen když ji uložíte.")
                     .arg(QString::fromUtf8(d.caption), d.stored),
                 QString(), Icon::Exclamation, Buttons::Ok, Answer::Ok});
        }
    }
    // An invoice from before due dates has none, and keeps none unless the user sets one.
    if (!picDatumSplatnosti_->setStoredText(r.DatumSplatnosti) && !r.DatumSplatnosti.isEmpty())
        prompts_.ask({QStringLiteral("Datum splatnosti „%1“ nelze přečíst jako datum, pole "
                                     "zůstává prázdné. Faktura se změní, jen když ji uložíte.")
                          .arg(r.DatumSplatnosti),
                      QString(), Icon::Exclamation, Buttons::Ok, Answer::Ok});
}

void InvoiceEditor::fillFirmLists(const QStringList& names) {
    // One list model for both boxes: a hundred thousand names as item objects, twice, would
    // keep the window from opening for half a second.
    firmNames_ = names;
    auto* model = new QStringListModel(names, this);
    for (QComboBox* combo : {txtFirmaD_, txtFirmaO_}) {
        const QString text = combo->currentText();
        // The layout gives the boxes their width: measuring ten thousand names for a size hint,
        // or for every row of the popup, would keep the window from opening for a tenth of a
        // second.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        if (auto* view = qobject_cast<QListView*>(combo->view()))
            view->setUniformItemSizes(true);
        combo->setModel(model);
        // Found in the names themselves: the box's own search makes a variant of every row.
        combo->setCurrentIndex(int(names.indexOf(text)));
        combo->setEditText(text);
    }
}

void InvoiceEditor::chooseCustomer() {
    const std::optional<FirmRow> firm =
        FirmStore(session_.database()).find(txtFirmaO_->currentText());
    if (!firm)
        return;
    txtUliceO_->setText(firm->Ulice);
    txtPSCO_->setText(firm->PSC);
    setComboText(txtOkresO_, firm->Okres);
    txtICOO_->setText(firm->ICO);
    txtDICO_->setText(firm->DIC);
}

void InvoiceEditor::chooseSupplier() {
    const QString name = txtFirmaD_->currentText();
    session_.settings().remember(keys::kSupplier, name);
    if (!mayBeFirm(name))
        return;
    const std::optional<FirmRow> firm = FirmStore(session_.database()).find(name);
    if (!firm)
        return;
    txtDICD_->setText(firm->DIC);
    txtICOD_->setText(firm->ICO);
    txtUliceD_->setText(firm->Ulice);
    txtFaxD_->setText(firm->Fax);
    txtTel1D_->setText(firm->Tel1);
    setComboText(txtBankaD_, firm->Banka);
    txtPSCD_->setText(firm->PSC);
    setComboText(txtOkresD_, firm->Okres);
    txtCisloUctuD_->setText(firm->CisloUctu);
    setComboText(txtKodBankyD_, firm->KodBanky);
    txtWeb_->setText(firm->Web);
}

bool InvoiceEditor::mayBeFirm(const QString& name) const {
    if (firmNames_.isEmpty())
        return true;
    // The names are in the collation's order: found by halves on their sort keys.
    const QByteArray key = czechSortKey(name);
    const auto at = std::partition_point(firmNames_.begin(), firmNames_.end(),
                                         [&](const QString& n) { return czechSortKey(n) < key; });
    return at != firmNames_.end() && czechSortKey(*at) == key;
}

InvoiceRow InvoiceEditor::fields(std::int32_t number) const {
    InvoiceRow r;
    r.IDFaktury = number;
    r.FirmaD = txtFirmaD_->currentText();
    r.CisloUctuD = txtCisloUctuD_->text();
    r.DICD = txtDICD_->text();
    r.FaxD = txtFaxD_->text();
    r.ICOD = txtICOD_->text();
    r.BankaD = txtBankaD_->currentText();
    r.OkresD = txtOkresD_->currentText();
    r.PSCD = txtPSCD_->text();
    r.Tel1D = txtTel1D_->text();
    r.UliceD = txtUliceD_->text();
    r.KodBankyD = txtKodBankyD_->currentText();
    r.FirmaO = txtFirmaO_->currentText();
    r.UliceO = txtUliceO_->text();
    r.PSCO = txtPSCO_->text();
    r.OkresO = txtOkresO_->currentText();
    r.ICOO = txtICOO_->text();
    r.DICO = txtDICO_->text();
    r.DatumVystaveni = picDatumVystaveni_->storedText();
    r.DatumUZP = picDatumUZP_->storedText();
    r.DatumSplatnosti = picDatumSplatnosti_->storedText();
    r.ZpusobPlatby = txtZpusobPlatby_->currentText();
    r.WebD = txtWeb_->text();
    return r;
}

QString InvoiceEditor::numberText() const {
    return txtFaktura_->text();
}

void InvoiceEditor::refuseDuplicate() {
    prompts_.refuse(QStringLiteral("Faktura pod tímto číslem již existuje!!!"));
    txtFaktura_->setFocus();
    txtFaktura_->selectAll();
    // Until the number is changed again.
    cmdUlozitP_->setEnabled(false);
}

void InvoiceEditor::save() {
    const std::optional<std::int32_t> number = readInvoiceNumber(txtFaktura_->text());
    if (!number) {
        prompts_.refuse(QStringLiteral("Opravte Cislo faktury!"));
        txtFaktura_->setFocus();
        return;
    }
    // A date that means no day is never handed over: the user mends it first. The due date may
    // stay empty.
    if (!picDatumVystaveni_->check(prompts_) || !picDatumUZP_->check(prompts_) ||
        (!picDatumSplatnosti_->text().trimmed().isEmpty() && !picDatumSplatnosti_->check(prompts_)))
        return;
    // Without an IBAN the tax document can carry no payment code, nor the customer's bank read
    // the account from it.
    if (isTransferPayment(txtZpusobPlatby_->currentText()) &&
        !czechIban(txtCisloUctuD_->text(), txtKodBankyD_->currentText()) &&
        !prompts_.confirm(
            QStringLiteral("Faktura se platí převodem, ale z čísla účtu a kódu banky dodavatele "
                           "nelze sestavit IBAN: doklad ponese jen číslo účtu, bez QR platby.\n\n"
                           "Uložit přesto?"),
            QStringLiteral("Upozornění"), Icon::Exclamation)) {
        txtCisloUctuD_->setFocus();
        return;
    }
    Q_EMIT saveRequested(fields(*number));
}

} // namespace korvana
