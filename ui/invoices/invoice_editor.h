#pragma once

#include "store/invoices.h"

#include <QDate>
#include <QDialog>

#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvana {

class DateEdit;
class Prompts;
class Session;

// frmFaktura: the header of one invoice, with copies of the customer's and the supplier's data.
// It reads the firms to offer and copy from; "Uložit" checks the number and hands the header to
// whoever opened it (saveRequested), which writes it and closes the window with accept() or keeps
// it open with refuseDuplicate().
class InvoiceEditor : public QDialog {
    Q_OBJECT
public:
    enum class Mode { New, Edit };

    InvoiceEditor(Session& session, Prompts& prompts, Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return mode_; }

    void offerNumber(const QString& number);
    void setDates(QDate issued, QDate taxable);
    // A new invoice's due date: `days` after the issue date, and it moves with the issue date
    // until the user sets it himself.
    void setDuePeriod(int days);
    void setPaymentMethod(const QString& method);
    // Shows the stored header as stored; tells the user about a date text that does not read back.
    void load(const InvoiceRow& r);
    // Fills both firm lists with `names` (every firm name, in Czech order), keeping the texts
    // the boxes show.
    void fillFirmLists(const QStringList& names);
    // What choosing a supplier from the list does, also run once for a new invoice.
    void chooseSupplier();
    // The number as typed: an unchanged text is the invoice's own number.
    QString numberText() const;
    // The number is taken: says so and selects it; Uložit stays off until the number changes.
    void refuseDuplicate();

Q_SIGNALS:
    // Uložit was pressed with a number that reads; the window stays open.
    void saveRequested(const InvoiceRow& invoice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether a firm of this name (in the Czech order's sense: case aside) may be stored: false
    // only when the firm lists were filled and hold no such name. Spares a look through every
    // firm for a name that is none.
    bool mayBeFirm(const QString& name) const;
    QLabel* label(const char* text);
    QLineEdit* textBox(const char* name, const char* tooltip);
    QComboBox* comboBox(const char* name, const char* tooltip, const char* initial,
                        QStringList items);
    DateEdit* datePicker(const char* name, const char* caption, const char* tooltip);
    void chooseCustomer();
    InvoiceRow fields(std::int32_t number) const;
    void save();

    Session& session_;
    Prompts& prompts_;
    Mode mode_;
    QLineEdit* txtFaktura_ = nullptr;
    DateEdit* picDatumVystaveni_ = nullptr;
    DateEdit* picDatumUZP_ = nullptr;
    // Empty for an invoice from before due dates.
    DateEdit* picDatumSplatnosti_ = nullptr;
    int duePeriod_ = -1; // -1: the due date does not follow the issue date
    QComboBox* txtZpusobPlatby_ = nullptr;
    QComboBox* txtFirmaO_ = nullptr;
    QLineEdit* txtUliceO_ = nullptr;
    QLineEdit* txtPSCO_ = nullptr;
    QComboBox* txtOkresO_ = nullptr;
    QLineEdit* txtICOO_ = nullptr;
    QLineEdit* txtDICO_ = nullptr;
    QComboBox* txtFirmaD_ = nullptr;
    QLineEdit* txtUliceD_ = nullptr;
    QLineEdit* txtPSCD_ = nullptr;
    QComboBox* txtOkresD_ = nullptr;
    QLineEdit* txtICOD_ = nullptr;
    QLineEdit* txtDICD_ = nullptr;
    QLineEdit* txtTel1D_ = nullptr;
    QLineEdit* txtFaxD_ = nullptr;
    QComboBox* txtBankaD_ = nullptr;
    QLineEdit* txtCisloUctuD_ = nullptr;
    QComboBox* txtKodBankyD_ = nullptr;
    QLineEdit* txtWeb_ = nullptr;
    QPushButton* cmdStorno_ = nullptr;
    QPushButton* cmdUlozitP_ = nullptr;
    // The names the firm lists hold, in Czech order; empty until they are filled.
    QStringList firmNames_;
};

} // namespace korvana
