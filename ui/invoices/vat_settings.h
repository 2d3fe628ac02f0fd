#pragma once

#include "ui/widgets/storno_only_dialog.h"

class QLineEdit;
class QPushButton;

namespace korvana {

class MainWindow;

// frmNastaveni: the two VAT rates. A save stores both and applies them at once for the rest of
// the run; the window stays open.
class VatSettings final : public StornoOnlyDialog {
    Q_OBJECT
public:
    explicit VatSettings(MainWindow& window);

    QLineEdit* txtSS() const { return txtSS_; }
    QLineEdit* txtZS() const { return txtZS_; }
    QPushButton* cmdUlozitP() const { return cmdUlozitP_; }
    QPushButton* cmdStorno() const { return cmdStorno_; }

private:
    void txtSazba_Change();
    void cmdUlozitP_Click();

    MainWindow& window_;
    QLineEdit* txtSS_ = nullptr;
    QLineEdit* txtZS_ = nullptr;
    QPushButton* cmdUlozitP_ = nullptr;
    QPushButton* cmdStorno_ = nullptr;
};

} // namespace korvana
