/*
 * Shows the invoice numbers in a list and the selected invoice's items and total in a grid.
 * NacteniFaktur fills the list and selects its first entry; that runs lstFaktura_Click, which
 * emits invoiceShown and calls NacteniPolozek to rebuild the grid from the database. The database
 * row id travels in a hidden role of each item's first cell, so operations can find the row
 * without relying on its name. tag_ carries the last operation into the next grid refill and
 * decides which row becomes current.
 */
#include "ui/main/invoice_panel.h"

#include "core/numbers.h"
#include "store/invoices.h"
#include "store/items.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace korvana {
namespace {

// Sits above Qt::UserRole, outside the roles Qt uses for display, so the id is never drawn. Writer
// and reader are NacteniPolozek and currentItemRowId, both on column 0.
constexpr int kRowIdRole = Qt::UserRole + 1;

// Twips at 96 dpi.
constexpr int px(int twips) { return twips / 15; }

} // namespace

InvoicePanel::InvoicePanel(Database& db, QWidget* parent) : QWidget(parent), db_(db) {
    setObjectName(QStringLiteral("invoicePanel"));
    auto* layout = new QHBoxLayout(this);

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel(QStringLiteral("Faktura číslo:"), this));
    lstFaktura_ = new QListWidget(this);
    lstFaktura_->setObjectName(QStringLiteral("lstFaktura"));
    listColumn->addWidget(lstFaktura_);
    layout->addLayout(listColumn, 1);

    auto* right = new QVBoxLayout;
    auto button = [this](const char* name, const char* caption, const char* tooltip) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromUtf8(name));
        b->setToolTip(QString::fromUtf8(tooltip));
        // Starts disabled; invoiceShown(true) is what enables it.
        b->setEnabled(false);
        return b;
    };
    cmdfaktura_ = button("cmdfaktura", "Náhled faktury", "náhled faktury");
    cmdNP_ = button("cmdNP", "Nová položka", "Nová položka ");
    cmdUP_ = button("cmdUP", "Upravit položku", "Upravení položky");
    cmdSP_ = button("cmdSP", "Smazat položku", "Smazání označené položky");
    right->addWidget(cmdfaktura_, 0, Qt::AlignRight);
    gPolozka_ = new QTableWidget(0, 7, this);
    gPolozka_->setObjectName(QStringLiteral("GPolozka"));
    // Read-only: nothing typed into a cell could change which item an operation acts on.
    gPolozka_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gPolozka_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gPolozka_->setSelectionMode(QAbstractItemView::SingleSelection);
    gPolozka_->verticalHeader()->setVisible(false);
    right->addWidget(gPolozka_, 1);

    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(cmdNP_);
    totalRow->addWidget(cmdUP_);
    totalRow->addWidget(cmdSP_);
    totalRow->addStretch(1);
    auto* caption = new QLabel(QStringLiteral("Celkem s DPH:"), this);
    QFont captionFont = caption->font();
    captionFont.setBold(true);
    captionFont.setItalic(true);
    caption->setFont(captionFont);
    totalRow->addWidget(caption);
    lblCelkemSDPH_ = new QLabel(this);
    lblCelkemSDPH_->setObjectName(QStringLiteral("lblCelkemSDPH"));
    QFont totalFont = lblCelkemSDPH_->font();
    totalFont.setBold(true);
    lblCelkemSDPH_->setFont(totalFont);
    lblCelkemSDPH_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // 1800 twips / 15 = 120 pixels, which keeps the total's place when the label is empty.
    lblCelkemSDPH_->setMinimumWidth(px(1800));
    totalRow->addWidget(lblCelkemSDPH_);
    right->addLayout(totalRow);
    layout->addLayout(right, 5);

    // The item buttons and the preview follow the invoice state like the menu items.
    connect(this, &InvoicePanel::invoiceShown, this, [this](bool shown) {
        for (QPushButton* b : {cmdfaktura_, cmdNP_, cmdUP_, cmdSP_})
            b->setEnabled(shown);
    });
    // Clicking the row that is already current changes no row, so itemClicked is needed to reload
    // it. A click on another row fires both signals and reloads the grid twice, which is harmless
    // as the second pass rebuilds the same content.
    connect(lstFaktura_, &QListWidget::currentRowChanged, this, [this] { lstFaktura_Click(); });
    connect(lstFaktura_, &QListWidget::itemClicked, this, [this] { lstFaktura_Click(); });
}

// The current item counts only while it is selected. currentNumber and currentIndex build on this
// text, so a deselected entry is no invoice for them either.
QString InvoicePanel::currentText() const {
    const QListWidgetItem* item = lstFaktura_->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

std::int32_t InvoicePanel::currentNumber() const { return invoiceNumberOfListText(currentText()); }

int InvoicePanel::currentIndex() const { return currentText().isEmpty() ? -1 : lstFaktura_->currentRow(); }

int InvoicePanel::count() const { return lstFaktura_->count(); }

void InvoicePanel::selectIndex(int index) {
    // A change of the current row runs the selection step by itself.
    if (lstFaktura_->currentRow() != index)
        lstFaktura_->setCurrentRow(index);
    else
        lstFaktura_Click();
}

// The whole text must match; when nothing does, the selection stays as it was.
void InvoicePanel::selectText(const QString& text) {
    const QList<QListWidgetItem*> found = lstFaktura_->findItems(text, Qt::MatchExactly);
    if (!found.isEmpty())
        selectIndex(lstFaktura_->row(found.constFirst()));
}

QString InvoicePanel::currentCellText() const {
    const QTableWidgetItem* item = gPolozka_->currentItem();
    return item ? item->text() : QString();
}

// Moves within the current row to the name column, so that currentCellText afterwards gives the
// item's name whichever cell was clicked. Without a current row nothing happens.
void InvoicePanel::makeFirstColumnCurrent() {
    const int row = gPolozka_->currentRow();
    if (row >= 0)
        gPolozka_->setCurrentCell(row, 0);
}

// Returns 0 for "no item": when no row is current, and also on the blank row of an empty invoice,
// whose cells carry no id and so convert to 0. Callers test for 0 before they edit or delete.
std::int64_t InvoicePanel::currentItemRowId() const {
    const int row = gPolozka_->currentRow();
    const QTableWidgetItem* item = row >= 0 ? gPolozka_->item(row, 0) : nullptr;
    return item ? item->data(kRowIdRole).toLongLong() : 0;
}

// The entries must stay in the order of the cells built in NacteniPolozek and match the seven
// columns made in the constructor. Widths are divided as integers: 2600 twips give 173 pixels, 500
// give 33.
void InvoicePanel::setUpGridColumns() {
    static const struct {
        const char* caption;
        int twips;
    } columns[] = {{"Název položky", 2600}, {"Počet M.J.", 1000},     {"M.J.", 800},        {"Cena za M.J.", 1200},
                   {"DPH", 600},            {"Celkem bez DPH", 1400}, {"Celkem s DPH", 500}};
    QStringList captions;
    for (const auto& column : columns)
        captions.append(QString::fromUtf8(column.caption));
    gPolozka_->setHorizontalHeaderLabels(captions);
    for (int i = 0; i < 7; ++i)
        gPolozka_->setColumnWidth(i, px(columns[i].twips));
}

void InvoicePanel::NacteniFaktur() {
    lstFaktura_->setUpdatesEnabled(false);
    {
        // Without the block, clearing and filling could run lstFaktura_Click, with its database
        // reads, on a list still being built. It must be released before selectIndex(0), whose row
        // change loads the first invoice's items.
        const QSignalBlocker blocker(lstFaktura_);
        lstFaktura_->clear();
        QStringList texts;
        for (std::int32_t number : InvoiceStore(db_).numbers())
            texts.append(QString::number(number));
        lstFaktura_->addItems(texts);
    }
    if (lstFaktura_->count() > 0) {
        selectIndex(0);
        Q_EMIT invoiceShown(true);
    } else {
        Q_EMIT invoiceShown(false);
    }
    lstFaktura_->setUpdatesEnabled(true);
}

// The number is looked up again, since the invoice may have gone from the database while its text
// is still listed. The tag is cleared before NacteniPolozek reads it, so a row choice left from
// one invoice is not applied to the next.
void InvoicePanel::lstFaktura_Click() {
    const bool shown = !currentText().isEmpty() && InvoiceStore(db_).find(currentNumber()).has_value();
    if (shown)
        tag_.clear();
    Q_EMIT invoiceShown(shown);
    NacteniPolozek();
}

void InvoicePanel::NacteniPolozek() {
    const std::int32_t invoice = currentNumber();
    const ItemStore store(db_);
    const std::vector<ItemRow> items = store.ofInvoice(invoice);
    // Read before the row count changes, because shrinking the table can remove the current row.
    const int previousRow = gPolozka_->currentRow();

    gPolozka_->setUpdatesEnabled(false);
    // Deletes the old cells but leaves the column headers; clear() would drop those too.
    gPolozka_->clearContents();
    if (items.empty()) {
        // An invoice without items shows one blank row. Its cells have no row id, so it cannot be
        // edited or deleted as an item.
        gPolozka_->setRowCount(1);
        for (int c = 0; c < 7; ++c)
            gPolozka_->setItem(0, c, new QTableWidgetItem(QString()));
        lblCelkemSDPH_->clear();
    } else {
        const QString kc = QStringLiteral(" Kč");
        gPolozka_->setRowCount(static_cast<int>(items.size()));
        for (int r = 0; r < static_cast<int>(items.size()); ++r) {
            const ItemRow& item = items[static_cast<size_t>(r)];
            // The unit appears twice: "ks" fills its own column and also ends the price cell as "
            // Kč/ks".
            const QString cells[7] = {item.NazevPolozky,
                                      formatGeneral(item.PocetMJ),
                                      item.MJ,
                                      formatMoney(item.CenaZaMJ) + QStringLiteral(" Kč/") + item.MJ,
                                      formatGeneral(item.DPH) + QStringLiteral(" %"),
                                      formatMoney(item.CelkemBezDPH) + kc,
                                      formatMoney(item.CelkemSDPH) + kc};
            for (int c = 0; c < 7; ++c) {
                // The table takes ownership of the cell in setItem. The id is cast to qlonglong
                // because QVariant has a constructor for that type, whatever std::int64_t is on
                // the platform.
                auto* cell = new QTableWidgetItem(cells[c]);
                if (c == 0)
                    cell->setData(kRowIdRole, static_cast<qlonglong>(item.rowId));
                gPolozka_->setItem(r, c, cell);
            }
        }
        // The total comes from the store's sums, not from adding up the formatted cells; without
        // sums the label is empty.
        const std::optional<InvoiceSums> sums = store.sums(invoice);
        lblCelkemSDPH_->setText(sums ? formatGeneral(sums->withVat) + kc : QString());
    }
    gPolozka_->setUpdatesEnabled(true);

    // The current row follows the operation that ran last.
    if (tag_ == QLatin1String("1")) {
        // The last row, which is the blank one when the invoice has no items.
        gPolozka_->setCurrentCell(gPolozka_->rowCount() - 1, 0);
    } else if (tag_ == QLatin1String("2") && previousRow >= 0 && previousRow < gPolozka_->rowCount()) {
        // Returns to the same position if it still exists: with previousRow 4 and four rows left
        // (0 to 3) the test fails and no row becomes current. The column is raised to 0 when there
        // was none.
        gPolozka_->setCurrentCell(previousRow, std::max(0, gPolozka_->currentColumn()));
    } else {
        // The table would otherwise keep its old row index as current, and an edit or delete would
        // act on an item the user had not picked in this list.
        gPolozka_->setCurrentCell(-1, -1);
        gPolozka_->clearSelection();
    }
}

} // namespace korvana
