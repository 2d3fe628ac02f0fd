#pragma once

#include <QWidget>

#include "ui/invoices/invoice_facts.h"
#include "ui/widgets/idle_work.h"

#include <QDate>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

class QComboBox;
class QListView;
class QTableWidget;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvana {

class Database;
class InvoiceNumbers;

// The invoice tab: the invoice list lstFaktura, the selected invoice's header, its items grid
// GPolozka and the total with VAT.
class InvoicePanel : public QWidget {
    Q_OBJECT
public:
    explicit InvoicePanel(Database& db, QWidget* parent = nullptr);

    QListView* lstFaktura() const { return lstFaktura_; }
    QLineEdit* txtHledatFakturu() const { return txtHledat_; }
    // "Všechny" / "Neuhrazené" / "Po splatnosti", applied together with the search text.
    QComboBox* cboStavFaktur() const { return cboStav_; }
    QTableWidget* GPolozka() const { return gPolozka_; }
    QPushButton* cmdfaktura() const { return cmdfaktura_; } // "Náhled faktury"
    QPushButton* cmdNP() const { return cmdNP_; }           // "Nová položka"
    QPushButton* cmdUP() const { return cmdUP_; }           // "Upravit položku"
    QPushButton* cmdSP() const { return cmdSP_; }           // "Smazat položku"

    // The selected invoice's list text; empty when no entry is selected.
    QString currentText() const;
    // That text read as a number (leading digits, 0 when empty).
    std::int32_t currentNumber() const;
    int currentIndex() const;
    int count() const;
    // Selecting an entry runs the selection step.
    void selectIndex(int index);
    void selectText(const QString& text);

    // The item operation under way, or none since an invoice was selected: after a refill the
    // grid's current row is the new item's (New), stays where it was (Edit), or there is none.
    enum class ItemMode { None, New, Edit, Delete };
    ItemMode itemMode() const { return itemMode_; }
    void setItemMode(ItemMode mode) { itemMode_ = mode; }

    // The text of the grid's current cell; empty when no row is current.
    QString currentCellText() const;
    // Makes column 0 the grid's current column (the row stays).
    void makeFirstColumnCurrent();
    // The database row of the grid's current row; 0 when none.
    std::int64_t currentItemRowId() const;

    // Gives the grid its seven column captions and widths.
    void setUpGridColumns();

    // The clock that says which invoices are overdue; the system date unless a test sets one.
    void setToday(std::function<QDate()> today) { today_ = std::move(today); }
    // Which invoices are unpaid and overdue, with the overdue ones' count and total: read while
    // the window is idle after a refill, known() once all are read.
    OverdueFacts& overdue() { return *overdue_; }
    const OverdueFacts& overdue() const { return *overdue_; }
    // What the search box compares, read after the overdue figures.
    SearchFacts& searched() { return *search_; }
    // How long a keystroke or a choice reads what the filter needs before it shows what it found.
    void setKeystrokeReadMs(int ms) { keystrokeReadMs_ = ms; }

    // The whole refill: the list, and every invoice read again for the figures and the search
    // (start-up, a restore, a record changed elsewhere), while the window is idle once it shows.
    void NacteniFaktur();
    // Begins the reads of the whole refill when the window has just been shown.
    void readWhileIdle();
    // The refill after invoices were written here (saved, renumbered, copied, deleted, paid):
    // only those are read again for the figures and the search.
    void invoicesWritten(std::initializer_list<std::int32_t> numbers);
    // An item of the invoice was saved or deleted: its total may have changed.
    void itemsWritten(std::int32_t invoice);
    void lstFaktura_Click();
    void NacteniPolozek();

Q_SIGNALS:
    // The invoice-shown (true) or no-invoice (false) command state.
    void invoiceShown(bool shown);
    // A double click on the list or a click on one of the six header labels: edit the invoice.
    void editRequested();
    // The overdue figures changed, or became known.
    void overdueChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // How long the filter waits for what it needs to read: all of it (a refill, after a
    // command), or about a slice (a keystroke or a choice), the rest added as it is read.
    enum class Wait { All, Slice };
    // The numbers the search box's text finds among those the choice keeps, in the list's order,
    // of the invoices read so far; the rest follow as they are read (takeInRead()).
    std::vector<std::int32_t> found(Wait wait);
    // The list shows what the search box and the choice find, or every invoice.
    void showFiltered(Wait wait);
    // What the filter finds among the invoices numbered above `after` and up to `upTo`.
    std::vector<std::int32_t> foundIn(std::int64_t after, std::int64_t upTo) const;
    // Up to which number the filter's facts are all read.
    std::int64_t filterReadUpTo() const;
    // More invoices were read: those of them the filter finds are added at the list's end.
    void takeInRead();
    // The search box's text changed: the list shows what it finds, the selection stays on the
    // invoice it was on while that one is shown, else on the first one.
    void applySearch();
    // Sizes the grid's columns to their captions, their content and the grid's width.
    void fitColumns();
    // Whether `row` is the current entry and selected.
    bool isSelected(int row) const;
    void showHeader(const QString& customer, const QString& supplier, const QString& issued,
                    const QString& taxable, const QString& due, const QString& payment);

    // Whether the list shows less than every invoice: a search text or a choice other than all.
    bool filtering() const;
    // The list anew from the first invoice, filtered as the search box and the choice say, their
    // facts read as `wait` says.
    void refillList(Wait wait);

    Database& db_;
    std::function<QDate()> today_ = [] { return QDate::currentDate(); };
    OverdueFacts* overdue_ = nullptr;
    SearchFacts* search_ = nullptr;
    QLineEdit* txtHledat_ = nullptr;
    QComboBox* cboStav_ = nullptr;
    // The filter the list shows, and up to which number it has looked.
    InvoiceSearch shownSearch_;
    int shownChoice_ = 0;
    bool shownText_ = false;
    // Half a slice: the keystroke also filters, selects and redraws within a frame.
    int keystrokeReadMs_ = IdleWork::kSliceMs / 2;
    std::int64_t shownUpTo_ = 0;
    // Two hundred thousand invoice numbers make no item objects: the list reads them from a
    // model, block by block as it draws them.
    QListView* lstFaktura_ = nullptr;
    InvoiceNumbers* numbers_ = nullptr;
    QLabel* lblFirmaO_ = nullptr;
    QLabel* lblFirmaD_ = nullptr;
    QLabel* lblDV_ = nullptr;
    QLabel* lblDUZ_ = nullptr;
    QLabel* lblDatumSplatnosti_ = nullptr; // empty for an invoice from before due dates
    QLabel* lblDatumUhrady_ = nullptr;     // empty while unpaid
    QLabel* lblZpusobPlatby_ = nullptr;
    QTableWidget* gPolozka_ = nullptr;
    QLabel* lblCelkemSDPH_ = nullptr;
    QPushButton* cmdfaktura_ = nullptr;
    QPushButton* cmdNP_ = nullptr;
    QPushButton* cmdUP_ = nullptr;
    QPushButton* cmdSP_ = nullptr;
    ItemMode itemMode_ = ItemMode::None;
    bool columnsSetUp_ = false;
    // The widest cell text of each column, in pixels.
    int widestText_[7] = {};
    // A click on the list runs the selection step unless pressing the button already ran it by
    // changing the selected entry.
    int stepsRun_ = 0;
    int stepsAtPress_ = -1;
};

} // namespace korvana
