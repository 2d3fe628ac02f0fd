#pragma once

#include <QDate>
#include <QDialog>

class QPushButton;

namespace korvana {

class DateEdit;
class Prompts;
class Session;

// The date range of a period export: the first and the last date of issue, entered as the
// invoice editor enters dates. Opens on the previous calendar month, the usual period an
// accountant asks for.
class IsdocPeriodDialog final : public QDialog {
    Q_OBJECT
public:
    IsdocPeriodDialog(Prompts& prompts, QDate today, QWidget* parent = nullptr);

    // The range once accepted; a null date while a field holds no date.
    QDate from() const;
    QDate to() const;
    DateEdit* picOd() const { return picOd_; }
    DateEdit* picDo() const { return picDo_; }
    QPushButton* cmdExport() const { return cmdExport_; }

private:
    void cmdExport_Click();

    Prompts& prompts_;
    DateEdit* picOd_ = nullptr;
    DateEdit* picDo_ = nullptr;
    QPushButton* cmdExport_ = nullptr;
};

// "Export ISDOC za období...": asks for the date range and a folder (the ISDOC folder under the
// data root at first), writes one file per invoice issued in the range under a progress dialog
// that can cancel, and ends with the count written and every invoice skipped with its reason.
void ExportIsdocZaObdobi(Session& session, Prompts& prompts, QWidget* parent);

} // namespace korvana
