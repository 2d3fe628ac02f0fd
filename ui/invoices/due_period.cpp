/*
 * Builds a one-field dialog for a number of days and passes the confirmed value on through
 * saveRequested, leaving the window open for the receiver to close.
 */
#include "ui/invoices/due_period.h"

#include "store/settings.h"
#include "ui/widgets/save_buttons.h"

#include <QPushButton>
#include <QSpinBox>

#include <tuple>

namespace korvana {

// CustomizeWindowHint turns off the default title bar hints, so only the title is asked for, with
// no close button.
DuePeriodDialog::DuePeriodDialog(int days, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmSplatnost"));
    setWindowTitle(QStringLiteral("Splatnost faktur"));

    txtSplatnost_ = new QSpinBox(this);
    txtSplatnost_->setObjectName(QStringLiteral("txtSplatnost"));
    txtSplatnost_->setToolTip(QStringLiteral("počet dní od vystavení do splatnosti nové faktury"));
    // Set before the value: under a spin box's default range of 0 to 99, a start value of 120
    // would be cut to 99.
    txtSplatnost_->setRange(0, kLongestDuePeriod);
    txtSplatnost_->setSuffix(QStringLiteral(" dní"));
    txtSplatnost_->setAlignment(Qt::AlignRight);
    txtSplatnost_->setValue(days);

    // The cancel button comes first in the returned pair; both pointers must be set before the
    // connects below.
    std::tie(cmdStorno_, cmdUlozitP_) = layOutOneField(
        this, QStringLiteral("Splatnost nové faktury:"), txtSplatnost_,
        QStringLiteral("Datum splatnosti nové faktury je datum vystavení a tento počet dní."));

    connect(cmdUlozitP_, &QPushButton::clicked, this, [this] {
        // What is typed but not yet taken in counts too.
        txtSplatnost_->interpretText();
        Q_EMIT saveRequested(txtSplatnost_->value());
    });
    connect(cmdStorno_, &QPushButton::clicked, this, &QDialog::reject);
    // The first digit typed replaces the old number.
    txtSplatnost_->selectAll();
}

} // namespace korvana
