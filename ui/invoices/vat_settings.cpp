/*
 * Lets the user edit two VAT rates, read as 16-bit whole numbers, and emits them together once
 * both texts parse. The boxes are filled from the caller's rates, edits decide whether Uložit is
 * enabled, and a click validates, disables the button and emits. Nothing is stored here: the
 * receiver of saveRequested does that and calls saveFailed() when it cannot.
 */
#include "ui/invoices/vat_settings.h"

#include "core/numbers.h"
#include "core/prompts.h"
#include "core/vat.h"
#include "ui/widgets/save_buttons.h"
#include "ui/widgets/text_input.h"
#include "ui/widgets/twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace korvana {

VatSettings::VatSettings(const VatRates& rates, Prompts& prompts, QWidget* parent)
    : StornoOnlyDialog(parent), prompts_(prompts) {
    setObjectName(QStringLiteral("frmNastaveni"));
    setWindowTitle(QStringLiteral("Nastavení DPH"));
    setFixedSize(px(4350), px(4515));

    auto* frame = new QGroupBox(QStringLiteral("DPH "), this);
    frame->setObjectName(QStringLiteral("fraDPH"));
    auto* grid = new QGridLayout(frame);
    auto rateBox = [frame](const char* name) {
        auto* box = new QLineEdit(frame);
        box->setObjectName(QString::fromUtf8(name));
        box->setAlignment(Qt::AlignCenter);
        return box;
    };
    txtSS_ = rateBox("txtSS");
    txtZS_ = rateBox("txtZS");
    auto* ssLabel = new QLabel(QStringLiteral("Snížená sazba (%): "), frame);
    ssLabel->setBuddy(txtSS_);
    auto* zsLabel = new QLabel(QStringLiteral("Základní sazba (%):"), frame);
    zsLabel->setBuddy(txtZS_);
    grid->addWidget(ssLabel, 0, 0);
    grid->addWidget(txtSS_, 0, 1);
    grid->addWidget(zsLabel, 1, 0);
    grid->addWidget(txtZS_, 1, 1);

    // The pair arrives with Storno first. Both are plain buttons, so a swapped tie would compile
    // and put the save slot on the cancel button.
    std::tie(cmdStorno_, cmdUlozitP_) = makeSaveButtons(this);
    cmdUlozitP_->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdUlozitP_);
    buttons->addWidget(cmdStorno_);
    layout->addLayout(buttons);

    // Load: the rates in force, as held in memory.
    txtSS_->setText(QString::number(rates.reduced));
    txtZS_->setText(QString::number(rates.basic));

    // Connected after the boxes are filled; otherwise the two setText calls would run
    // txtSazba_Change and enable Uložit before any edit.
    connect(txtSS_, &QLineEdit::textChanged, this, &VatSettings::txtSazba_Change);
    connect(txtZS_, &QLineEdit::textChanged, this, &VatSettings::txtSazba_Change);
    connect(cmdUlozitP_, &QPushButton::clicked, this, &VatSettings::cmdUlozitP_Click);
    connect(cmdStorno_, &QPushButton::clicked, this, &QDialog::reject);
    cleanTextInput(this);
}

// Only emptiness counts here: a text such as "abc" enables Uložit and is turned away on the click.
void VatSettings::txtSazba_Change() {
    cmdUlozitP_->setEnabled(!txtSS_->text().isEmpty() && !txtZS_->text().isEmpty());
}

void VatSettings::cmdUlozitP_Click() {
    // Both are checked before either is stored.
    const std::optional<std::int16_t> reduced = readVatRate(txtSS_->text());
    const std::optional<std::int16_t> basic = readVatRate(txtZS_->text());
    // Stops at the first box that does not read. With "12" and "abc" the message names Základní
    // sazba, that box gets the focus with its text selected, and nothing is emitted.
    for (const auto& [rate, box, label] : {std::tuple{reduced, txtSS_, "Snížená sazba"},
                                           std::tuple{basic, txtZS_, "Základní sazba"}}) {
        if (!rate) {
            prompts_.refuse(
                QString::fromUtf8(label) +
                QStringLiteral(" (%) musí být číslo od -32768 do 32767, například 21."));
            box->setFocus();
            box->selectAll();
            return;
        }
    }

    // Disabled before the emit, because a directly connected receiver may call saveFailed() during
    // it; disabling afterwards would undo that.
    cmdUlozitP_->setEnabled(false);
    Q_EMIT saveRequested(VatRates{*reduced, *basic});
}

void VatSettings::saveFailed() {
    cmdUlozitP_->setEnabled(true);
}

} // namespace korvana
