#pragma once

#include <QDate>
#include <QDialog>

#include <cstdint>

class QPushButton;

namespace korvana {

class DateEdit;
class Prompts;

// "Uhrazeno...": the date the selected invoice was paid. An empty field means not paid. "Uložit"
// hands the stored text over (saveRequested) to whoever opened it, which writes it and closes
// the window.
class PaidDateDialog final : public QDialog {
    Q_OBJECT
public:
    // `stored` is the invoice's paid date; an unpaid invoice is offered `today`.
    PaidDateDialog(std::int32_t number, const QString& stored, QDate today, Prompts& prompts,
                   QWidget* parent = nullptr);

    DateEdit* txtDatumUhrady() const { return txtDatumUhrady_; }
    QPushButton* cmdUlozitP() const { return cmdUlozitP_; }
    QPushButton* cmdStorno() const { return cmdStorno_; }

Q_SIGNALS:
    // The short date, or empty for "not paid".
    void saveRequested(const QString& stored);

private:
    DateEdit* txtDatumUhrady_ = nullptr;
    QPushButton* cmdUlozitP_ = nullptr;
    QPushButton* cmdStorno_ = nullptr;
};

} // namespace korvana
