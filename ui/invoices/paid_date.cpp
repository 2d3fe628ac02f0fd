/*
 * Turns one date field into a paid date in stored form, or into an empty string for an unpaid
 * invoice. The field is filled first, the buttons are laid out next, and a click on Uložit then
 * validates and emits. Uložit does not close the dialog by itself, while Storno rejects it at
 * once.
 */
#include "ui/invoices/paid_date.h"

#include "ui/widgets/date_edit.h"
#include "ui/widgets/save_buttons.h"

#include <QPushButton>

#include <tuple>

namespace korvana {

PaidDateDialog::PaidDateDialog(std::int32_t number, const QString& stored, QDate today,
                               Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmUhrazeno"));
    setWindowTitle(QStringLiteral("Uhrazeno – faktura č. %1").arg(number));

    txtDatumUhrady_ = new DateEdit(QStringLiteral("Datum úhrady"), this);
    txtDatumUhrady_->setObjectName(QStringLiteral("txtDatumUhrady"));
    // A stored text that is no date stays as it is, for the user to mend.
    if (stored.isEmpty())
        txtDatumUhrady_->setDate(today);
    else if (!txtDatumUhrady_->setStoredText(stored))
        txtDatumUhrady_->setText(stored);

    std::tie(cmdStorno_, cmdUlozitP_) =
        layOutOneField(this, QStringLiteral("Datum úhrady:"), txtDatumUhrady_,
                       QStringLiteral("Prázdné pole: faktura není uhrazena."));

    // The empty test comes before check(), so a blank or all-space field skips the date check.
    // `prompts` is captured by reference and must outlive the dialog.
    connect(cmdUlozitP_, &QPushButton::clicked, this, [this, &prompts] {
        if (txtDatumUhrady_->text().trimmed().isEmpty()) {
            Q_EMIT saveRequested(QString());
            return;
        }
        if (txtDatumUhrady_->check(prompts))
            Q_EMIT saveRequested(txtDatumUhrady_->storedText());
    });
    connect(cmdStorno_, &QPushButton::clicked, this, &QDialog::reject);
    txtDatumUhrady_->selectAll();
}

} // namespace korvana
