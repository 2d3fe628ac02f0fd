#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QPushButton;

namespace korvana {

class Prompts;
class Session;

// The date range of a period export: the first and the last date of issue, entered as the
// invoice editor enters dates. Opens on the previous calendar month, the usual period an
// accountant asks for.
class IsdocPeriodDialog final : public QDialog {
    Q_OBJECT
public:
    IsdocPeriodDialog(Prompts& prompts, QDate today, QWidget* parent = nullptr);

    QDate from() const;
    QDate to() const;
    QDateEdit* picOd() const { return picOd_; }
    QDateEdit* picDo() const { return picDo_; }
    QPushButton* cmdExport() const { return cmdExport_; }

private:
    void cmdExport_Click();

    Prompts& prompts_;
    QDateEdit* picOd_ = nullptr;
    QDateEdit* picDo_ = nullptr;
    QPushButton* cmdExport_ = nullptr;
};

// "Export ISDOC za období...": asks for the date range and a folder (the ISDOC folder under the
// data root at first), writes one file per invoice issued in the range under a progress dialog
// that can cancel, and ends with the count written and every invoice skipped with its reason.
void ExportIsdocZaObdobi(Session& session, Prompts& prompts, QWidget* parent);

} // namespace korvana
