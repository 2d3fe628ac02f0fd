#pragma once

#include "store/items.h"
#include "ui/widgets/storno_only_dialog.h"
#include "ui/widgets/text_input.h"

#include <cstdint>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace korvana {

class Prompts;
struct VatRates;

// frmPolozka: the item editor. It checks the count, the price and the rate and computes the
// totals; "Uložit" hands the item to whoever opened it (saveRequested), which writes it and then
// readies the window for the next item (new mode) or closes it (edit mode).
class ItemEditor final : public StornoOnlyDialog {
    Q_OBJECT
public:
    enum class Mode { New, Edit };

    // Loads the window: the VAT list gets "0", the reduced and the basic rate of `rates`.
    ItemEditor(const VatRates& rates, Prompts& prompts, QWidget* parent = nullptr);

    // New mode: count "1", price "1", unit "ks", the reduced rate, an empty name.
    void prepareNew();
    // Edit mode for the stored row `item`; the row handed back keeps its rowId.
    void prepareEdit(const ItemRow& item);
    Mode mode() const { return mode_; }

    // Ready for the next item: no name, count and price "1"; unit and rate stay.
    void clearForNext();

    QGroupBox* fraPFaktury() const { return fraPFaktury_; }
    QPlainTextEdit* txtPolozka() const { return txtPolozka_; }
    QLineEdit* txtPocet() const { return txtPocet_; }
    QComboBox* txtMJ() const { return txtMJ_; }
    QLineEdit* txtCP() const { return txtCP_; }
    QComboBox* txtDPH() const { return txtDPH_; }
    QPushButton* cmdPFakturyUlozit() const { return cmdPFakturyUlozit_; }
    QPushButton* cmdPFakturyStorno() const { return cmdPFakturyStorno_; }

    static constexpr int kNameLimit = 255;

Q_SIGNALS:
    // Uložit was pressed and every field reads: the item without its invoice and creation moment
    // (those are the saver's), its totals computed. The window stays open.
    void saveRequested(const ItemRow& item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFrame(const QString& caption);
    void txtPolozka_Change();
    void cmdPFakturyUlozit_Click();
    // Tells the user that `field` does not hold a number and puts the caret there.
    void refuseNumber(QLineEdit* field, const QString& text);

    Prompts& prompts_;
    Mode mode_ = Mode::New;
    std::int64_t editedRowId_ = 0;
    QGroupBox* fraPFaktury_ = nullptr;
    PlainTextInput* txtPolozka_ = nullptr;
    QLineEdit* txtPocet_ = nullptr;
    QComboBox* txtMJ_ = nullptr;
    QLineEdit* txtCP_ = nullptr;
    QComboBox* txtDPH_ = nullptr;
    QPushButton* cmdPFakturyUlozit_ = nullptr;
    QPushButton* cmdPFakturyStorno_ = nullptr;
};

} // namespace korvana
