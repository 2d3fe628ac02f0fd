#pragma once

#include <QDialog>

class QPushButton;
class QSpinBox;

namespace korvana {

// frmSplatnost: how many days after its issue date a new invoice falls due. "Uložit" hands the
// number over (saveRequested) to whoever opened it, which stores it and closes the window.
class DuePeriodDialog final : public QDialog {
    Q_OBJECT
public:
    explicit DuePeriodDialog(int days, QWidget* parent = nullptr);

    QSpinBox* txtSplatnost() const { return txtSplatnost_; }
    QPushButton* cmdUlozitP() const { return cmdUlozitP_; }
    QPushButton* cmdStorno() const { return cmdStorno_; }

Q_SIGNALS:
    void saveRequested(int days);

private:
    QSpinBox* txtSplatnost_ = nullptr;
    QPushButton* cmdUlozitP_ = nullptr;
    QPushButton* cmdStorno_ = nullptr;
};

} // namespace korvana
