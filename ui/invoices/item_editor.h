#pragma once

#include "ui/widgets/storno_only_dialog.h"
#include "ui/widgets/text_input.h"

#include <cstdint>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace korvana {

class MainWindow;
struct ItemRow;

// frmPolozka: the item editor. It writes the row itself and refreshes the items grid; whether a
// save adds or changes a row follows the grid's mode marker, as it stands when the save runs.
class ItemEditor final : public StornoOnlyDialog {
    Q_OBJECT
public:
    // Loads the window: the VAT list gets "0", the reduced and the basic rate in force now.
    explicit ItemEditor(MainWindow& window);

    // New mode: count "1", price "1", unit "ks", the reduced rate, an empty name.
    void prepareNew();
    // Edit mode for the stored row `item`; a save rewrites that very row.
    void prepareEdit(const ItemRow& item);

    QGroupBox* fraPFaktury() const { return fraPFaktury_; }
    QPlainTextEdit* txtPolozka() const { return txtPolozka_; }
    QLineEdit* txtPocet() const { return txtPocet_; }
    QComboBox* txtMJ() const { return txtMJ_; }
    QLineEdit* txtCP() const { return txtCP_; }
    QComboBox* txtDPH() const { return txtDPH_; }
    QPushButton* cmdPFakturyUlozit() const { return cmdPFakturyUlozit_; }
    QPushButton* cmdPFakturyStorno() const { return cmdPFakturyStorno_; }

    static constexpr int kNameLimit = 255;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFrame(const QString& caption);
    void txtPolozka_Change();
    void cmdPFakturyUlozit_Click();
    // Ready for the next item: no name, count and price "1"; unit and rate stay.
    void clearForNext();
    // Tells the user that `field` does not hold a number and puts the caret there.
    void refuseNumber(QLineEdit* field, const QString& text);

    MainWindow& window_;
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

// The new-item command: nothing when no invoice is selected, otherwise the editor in new mode.
void NovaPolozka(MainWindow& window);
// Opens the editor for the item of the grid's current row; nothing when no item row is current.
void UpraveniPolozky(MainWindow& window);
// Deletes the item of the grid's current row after a question.
void SmazaniPolozky(MainWindow& window);

} // namespace korvana
