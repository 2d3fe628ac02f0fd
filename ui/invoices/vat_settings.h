#pragma once

#include "core/vat.h"
#include "ui/widgets/storno_only_dialog.h"

class QLineEdit;
class QPushButton;

namespace korvana {

class Prompts;

// frmNastaveni: the two VAT rates. "Uložit" checks both and hands them to whoever opened it
// (saveRequested), which stores and applies them; the window stays open.
class VatSettings final : public StornoOnlyDialog {
    Q_OBJECT
public:
    // Shows `rates`, the rates in force.
    VatSettings(const VatRates& rates, Prompts& prompts, QWidget* parent = nullptr);

    QLineEdit* txtSS() const { return txtSS_; }
    QLineEdit* txtZS() const { return txtZS_; }
    QPushButton* cmdUlozitP() const { return cmdUlozitP_; }
    QPushButton* cmdStorno() const { return cmdStorno_; }

    // The rates could not be stored: Uložit can be pressed again, the boxes keep what was typed.
    void saveFailed();

Q_SIGNALS:
    // Uložit was pressed and both rates read; Uložit is already disabled.
    void saveRequested(const VatRates& rates);

private:
    void txtSazba_Change();
    void cmdUlozitP_Click();

    Prompts& prompts_;
    QLineEdit* txtSS_ = nullptr;
    QLineEdit* txtZS_ = nullptr;
    QPushButton* cmdUlozitP_ = nullptr;
    QPushButton* cmdStorno_ = nullptr;
};

} // namespace korvana
