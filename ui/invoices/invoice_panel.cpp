#include "ui/invoices/invoice_panel.h"

#include "core/numbers.h"
#include "core/search.h"
#include "store/invoices.h"
#include "store/items.h"
#include "ui/widgets/twips.h"

#include <QAbstractListModel>
#include <QColor>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

namespace korvana {
namespace {

constexpr int kRowIdRole = Qt::UserRole + 1;
constexpr int kLayoutBatch = 4096;

constexpr int kColumnCount = 7;
const struct {
    const char* caption;
    int twips;
    bool amount; // right-aligned
} kColumns[kColumnCount] = {
    {"Název položky", 2600, false}, {"Počet M.J.", 1000, true}, {"M.J.", 800, false},
    {"Cena za M.J.", 1200, true},   {"DPH", 600, true},         {"Celkem bez DPH", 1400, true},
    {"Celkem s DPH", 500, true},
};

// The room a cell's text leaves: the style's margin on both sides of the text and the grid line.
int cellPadding(const QWidget* grid) {
    return 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 2;
}

// The widths of the grid's cell texts, summed from their characters' advances, so a thousand rows
// cost no text layout. Kerning is left out, so the text found widest is measured whole again; the
// cells' padding holds the pixel or two kerning may differ by.
class TextWidths {
public:
    explicit TextWidths(const QFontMetrics& metrics) : metrics_(metrics) { advances_.fill(-1); }

    int operator()(const QString& text) {
        int width = 0;
        for (const QChar c : text) {
            const char16_t unit = c.unicode();
            if (unit < advances_.size()) {
                int& advance = advances_[unit];
                if (advance < 0)
                    advance = metrics_.horizontalAdvance(c);
                width += advance;
            } else {
                width += metrics_.horizontalAdvance(c);
            }
        }
        return width;
    }

    int exact(const QString& text) const { return metrics_.horizontalAdvance(text); }

private:
    const QFontMetrics& metrics_;
    std::array<int, 0x180> advances_; // Latin and Czech letters, digits, signs
};

// Shows the whole text of a cell that its column cuts; a cell that shows in full has no tooltip.
class FullTextTooltips final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString text = index.data(Qt::DisplayRole).toString();
        const int room = option.rect.width() - cellPadding(view);
        // A line break shows as one line of a row: the rest is hidden as well.
        if (!text.isEmpty() && (text.contains(QLatin1Char('\n')) ||
                                view->fontMetrics().horizontalAdvance(text) > room)) {
            QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
            return true;
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
};

} // namespace

// The invoice numbers in the list's order, each shown as its digits. They are read a block at a
// time as the list is scrolled on (or an entry further down is selected), the way Qt's own
// query models read: neither the numbers nor their count are read before the window shows.
class InvoiceNumbers : public QAbstractListModel {
public:
    InvoiceNumbers(Database& db, QObject* parent) : QAbstractListModel(parent), db_(db) {}

    void reset() {
        beginResetModel();
        loaded_.clear();
        more_ = true;
        total_.reset();
        shown_.reset();
        fetch(kBlock);
        endResetModel();
    }

    // Shows only `numbers` (the search's result), or every invoice again.
    void show(std::optional<std::vector<std::int32_t>> numbers) {
        beginResetModel();
        shown_ = std::move(numbers);
        endResetModel();
    }

    // Adds `numbers` at the end of what the search shows.
    void append(const std::vector<std::int32_t>& numbers) {
        if (!shown_ || numbers.empty())
            return;
        const int from = int(shown_->size());
        beginInsertRows({}, from, from + int(numbers.size()) - 1);
        shown_->insert(shown_->end(), numbers.begin(), numbers.end());
        endInsertRows();
    }

    // Every entry of the list, read or not yet.
    int total() const {
        if (shown_)
            return int(shown_->size());
        if (!more_)
            return int(loaded_.size());
        if (!total_)
            total_ = InvoiceStore(db_).count();
        return *total_;
    }

    // Reads the numbers up to row `row` when they are not read yet; whether it is there.
    bool reach(int row) {
        if (row < 0)
            return false;
        if (shown_)
            return row < int(shown_->size());
        if (row >= int(loaded_.size()) && more_) {
            const int from = int(loaded_.size());
            const int wanted = row + 1 - from;
            const int count = (wanted + kBlock - 1) / kBlock * kBlock;
            beginInsertRows({}, from, from + count - 1);
            const int got = fetch(count);
            // The rows announced and not there are taken back at once.
            endInsertRows();
            if (got < count) {
                beginRemoveRows({}, from + got, from + count - 1);
                loaded_.resize(std::size_t(from) + std::size_t(got));
                endRemoveRows();
            }
        }
        return row < int(loaded_.size());
    }

    // The row whose text is exactly `text`; -1 when there is none.
    int rowOf(const QString& text) {
        bool ok = false;
        const std::int32_t number = text.toInt(&ok);
        if (!ok || QString::number(number) != text)
            return -1;
        if (shown_) {
            const auto found = std::find(shown_->begin(), shown_->end(), number);
            return found == shown_->end() ? -1 : int(found - shown_->begin());
        }
        const int row = InvoiceStore(db_).position(number);
        return reach(row) && loaded_[std::size_t(row)] == number ? row : -1;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : (shown_ ? int(shown_->size()) : int(loaded_.size()));
    }

    // The list reads on as it is scrolled to its end, a block at a time.
    bool canFetchMore(const QModelIndex& parent) const override {
        return !parent.isValid() && !shown_ && more_;
    }
    void fetchMore(const QModelIndex& parent) override {
        if (canFetchMore(parent))
            reach(int(loaded_.size()) + kBlock - 1);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        // An overdue invoice is shown in red.
        if (role == Qt::ForegroundRole && overdue_ &&
            checkIndex(index, CheckIndexOption::IndexIsValid) && overdue_(numberAt(index.row())))
            return QColor(Qt::red);
        if ((role != Qt::DisplayRole && role != Qt::EditRole) ||
            !checkIndex(index, CheckIndexOption::IndexIsValid))
            return {};
        return QString::number(numberAt(index.row()));
    }

    void setOverdue(std::function<bool(std::int32_t)> overdue) { overdue_ = std::move(overdue); }

    std::int32_t numberAt(int row) const {
        return shown_ ? (*shown_)[std::size_t(row)] : loaded_[std::size_t(row)];
    }

private:
    static constexpr int kBlock = 1024;
    std::function<bool(std::int32_t)> overdue_;

    // Reads the next `count` numbers; how many there were.
    int fetch(int count) {
        const std::vector<std::int32_t> next =
            InvoiceStore(db_).numbers(int(loaded_.size()), count);
        loaded_.insert(loaded_.end(), next.begin(), next.end());
        if (int(next.size()) < count)
            more_ = false;
        return int(next.size());
    }

    Database& db_;
    // The numbers read so far, from the first; two hundred thousand are most of a start-up, and
    // the list shows twenty.
    std::vector<std::int32_t> loaded_;
    bool more_ = true;
    mutable std::optional<int> total_;
    std::optional<std::vector<std::int32_t>> shown_;
};

InvoicePanel::InvoicePanel(Database& db, QWidget* parent) : QWidget(parent), db_(db) {
    setObjectName(QStringLiteral("invoicePanel"));
    overdue_ = new OverdueFacts(
        db_, [this] { return today_(); }, this);
    search_ = new SearchFacts(db_, this);
    auto* layout = new QHBoxLayout(this);

    auto* listColumn = new QVBoxLayout;
    // Above the list and as narrow as it: the items grid keeps the width.
    listColumn->addWidget(new QLabel(QStringLiteral("Hledat:"), this));
    txtHledat_ = new QLineEdit(this);
    txtHledat_->setObjectName(QStringLiteral("txtHledatFakturu"));
    txtHledat_->setToolTip(
        QStringLiteral("číslo faktury, odběratel nebo jeho IČO, období (2024, 3.2024)"));
    txtHledat_->setClearButtonEnabled(true);
    txtHledat_->installEventFilter(this);
    txtHledat_->setFixedWidth(px(1500));
    listColumn->addWidget(txtHledat_);
    cboStav_ = new QComboBox(this);
    cboStav_->setObjectName(QStringLiteral("cboStavFaktur"));
    cboStav_->addItems(
        {QStringLiteral("Všechny"), QStringLiteral("Neuhrazené"), QStringLiteral("Po splatnosti")});
    cboStav_->setToolTip(QStringLiteral("které faktury seznam ukazuje"));
    cboStav_->setFixedWidth(px(1500));
    listColumn->addWidget(cboStav_);
    listColumn->addWidget(new QLabel(QStringLiteral("Faktura číslo:"), this));
    lstFaktura_ = new QListView(this);
    lstFaktura_->setObjectName(QStringLiteral("lstFaktura"));
    numbers_ = new InvoiceNumbers(db_, this);
    numbers_->setOverdue([this](std::int32_t number) { return overdue_->isOverdue(number); });
    lstFaktura_->setModel(numbers_);
    lstFaktura_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstFaktura_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every entry is one line of digits: no need to measure tens of thousands of them.
    lstFaktura_->setUniformItemSizes(true);
    // The view places every row it holds before it draws; in steps, the rows in sight first, so
    // neither the start nor a search waits for two hundred thousand of them.
    lstFaktura_->setLayoutMode(QListView::Batched);
    lstFaktura_->setBatchSize(kLayoutBatch);
    lstFaktura_->viewport()->installEventFilter(this);
    listColumn->addWidget(lstFaktura_);
    // Eleven digits need no more; the items grid takes the rest of the width.
    lstFaktura_->setFixedWidth(px(1500));
    layout->addLayout(listColumn);

    auto* right = new QVBoxLayout;
    auto headerLabel = [this](const char* name, Qt::Alignment alignment) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromUtf8(name));
        // Stored text is shown as it stands, never read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(alignment | Qt::AlignVCenter);
        label->setMinimumHeight(px(315));
        label->installEventFilter(this);
        return label;
    };
    auto caption = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    lblFirmaO_ = headerLabel("lblFirmaO", Qt::AlignLeft);
    lblFirmaD_ = headerLabel("lblFirmaD", Qt::AlignLeft);
    lblDV_ = headerLabel("lblDV", Qt::AlignHCenter);
    lblDUZ_ = headerLabel("lblDUZ", Qt::AlignHCenter);
    lblDatumSplatnosti_ = headerLabel("lblDatumSplatnosti", Qt::AlignHCenter);
    lblDatumUhrady_ = headerLabel("lblDatumUhrady", Qt::AlignHCenter);
    lblZpusobPlatby_ = headerLabel("lblZpusobPlatby", Qt::AlignHCenter);

    auto button = [this](const char* name, const char* text, const char* tooltip) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromUtf8(name));
        b->setToolTip(QString::fromUtf8(tooltip));
        b->setEnabled(false);
        return b;
    };
    cmdfaktura_ = button("cmdfaktura", "Náhled faktury", "náhled faktury");
    cmdNP_ = button("cmdNP", "Nová položka", "Nová položka ");
    cmdUP_ = button("cmdUP", "Upravit položku", "Upravení položky");
    cmdSP_ = button("cmdSP", "Smazat položku", "Smazání označené položky");

    auto* header = new QGridLayout;
    header->addWidget(caption("Odběratel:"), 0, 0, 1, 6);
    header->addWidget(lblFirmaO_, 1, 0, 1, 6);
    header->addWidget(caption("Dodavatel:"), 2, 0, 1, 6);
    header->addWidget(lblFirmaD_, 3, 0, 1, 6);
    header->addWidget(caption("Datum vystavení:"), 4, 0);
    header->addWidget(caption("Datum usk. zdan. pl."), 4, 1);
    header->addWidget(caption("Datum splatnosti:"), 4, 2);
    header->addWidget(caption("Datum úhrady:"), 4, 3);
    // Over the preview button's column too, which has no caption: the five captions side by side
    // are wider than the fixed window leaves them, and "Datum usk. zdan. pl." was cut short.
    header->addWidget(caption("Způsob platby:"), 4, 4, 1, 2);
    header->addWidget(lblDV_, 5, 0);
    header->addWidget(lblDUZ_, 5, 1);
    header->addWidget(lblDatumSplatnosti_, 5, 2);
    header->addWidget(lblDatumUhrady_, 5, 3);
    header->addWidget(lblZpusobPlatby_, 5, 4);
    header->addWidget(cmdfaktura_, 5, 5);
    for (int c = 0; c < 5; ++c)
        header->setColumnStretch(c, 2);
    header->setColumnStretch(5, 1);
    right->addLayout(header);

    gPolozka_ = new QTableWidget(0, 7, this);
    gPolozka_->setObjectName(QStringLiteral("GPolozka"));
    // Read-only: nothing typed into a cell could change which item an operation acts on.
    gPolozka_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gPolozka_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gPolozka_->setSelectionMode(QAbstractItemView::SingleSelection);
    gPolozka_->setWordWrap(false);
    gPolozka_->verticalHeader()->setVisible(false);
    gPolozka_->setItemDelegate(new FullTextTooltips(gPolozka_));
    // The columns follow the grid's width as well as its content.
    gPolozka_->viewport()->installEventFilter(this);
    right->addWidget(gPolozka_, 1);

    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(cmdNP_);
    totalRow->addWidget(cmdUP_);
    totalRow->addWidget(cmdSP_);
    totalRow->addStretch(1);
    QLabel* totalCaption = caption("Celkem s DPH:");
    QFont captionFont = totalCaption->font();
    captionFont.setBold(true);
    captionFont.setItalic(true);
    totalCaption->setFont(captionFont);
    totalRow->addWidget(totalCaption);
    lblCelkemSDPH_ = new QLabel(this);
    lblCelkemSDPH_->setObjectName(QStringLiteral("lblCelkemSDPH"));
    QFont totalFont = lblCelkemSDPH_->font();
    totalFont.setBold(true);
    lblCelkemSDPH_->setFont(totalFont);
    lblCelkemSDPH_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCelkemSDPH_->setMinimumWidth(px(1800));
    totalRow->addWidget(lblCelkemSDPH_);
    right->addLayout(totalRow);
    layout->addLayout(right, 1);

    // The item buttons and the preview follow the invoice state like the menu items; without an
    // invoice the header is blank (the grid and the total keep what they show).
    connect(this, &InvoicePanel::invoiceShown, this, [this](bool shown) {
        for (QPushButton* b : {cmdfaktura_, cmdNP_, cmdUP_, cmdSP_})
            b->setEnabled(shown);
        if (!shown)
            showHeader({}, {}, {}, {}, {}, {});
    });
    // The selection, not the current row: a mouse press moves the current row before it selects.
    connect(lstFaktura_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { lstFaktura_Click(); });
    connect(lstFaktura_, &QListView::clicked, this, [this] {
        if (stepsRun_ == stepsAtPress_)
            lstFaktura_Click();
    });
    connect(lstFaktura_, &QListView::doubleClicked, this, &InvoicePanel::editRequested);
    connect(txtHledat_, &QLineEdit::textChanged, this, [this] { applySearch(); });
    // The red entries and the status bar once the figures are known; then the search rows are
    // read, while nobody waits for them.
    connect(overdue_, &OverdueFacts::becameKnown, this, [this] {
        lstFaktura_->viewport()->update();
        Q_EMIT overdueChanged();
        search_->start();
    });
    connect(cboStav_, &QComboBox::currentIndexChanged, this, [this] { applySearch(); });
    connect(overdue_, &OverdueFacts::advanced, this, &InvoicePanel::takeInRead);
    connect(search_, &SearchFacts::advanced, this, &InvoicePanel::takeInRead);
    // A search that had the search rows read first leaves the figures to be read after them.
    connect(search_, &SearchFacts::becameKnown, this, [this] { overdue_->start(); });
}

bool InvoicePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtHledat_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Escape empties the box; it never ends the program from here.
        txtHledat_->clear();
        return true;
    }
    if (watched == gPolozka_->viewport() && event->type() == QEvent::Resize) {
        fitColumns();
    } else if (watched == lstFaktura_->viewport() && event->type() == QEvent::MouseButtonPress) {
        stepsAtPress_ = stepsRun_;
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
               (watched == lblFirmaO_ || watched == lblFirmaD_ || watched == lblDV_ ||
                watched == lblDUZ_ || watched == lblDatumSplatnosti_ ||
                watched == lblZpusobPlatby_)) {
        Q_EMIT editRequested();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void InvoicePanel::showHeader(const QString& customer, const QString& supplier,
                              const QString& issued, const QString& taxable, const QString& due,
                              const QString& payment) {
    lblFirmaO_->setText(customer);
    lblFirmaD_->setText(supplier);
    lblDV_->setText(issued);
    lblDUZ_->setText(taxable);
    lblDatumSplatnosti_->setText(due);
    lblZpusobPlatby_->setText(payment);
    lblDatumUhrady_->clear();
}

bool InvoicePanel::isSelected(int row) const {
    const QModelIndex current = lstFaktura_->currentIndex();
    return current.isValid() && current.row() == row &&
           lstFaktura_->selectionModel()->isSelected(current);
}

QString InvoicePanel::currentText() const {
    const QModelIndex current = lstFaktura_->currentIndex();
    return isSelected(current.row()) ? current.data().toString() : QString();
}

std::int32_t InvoicePanel::currentNumber() const {
    return invoiceNumberOfListText(currentText());
}

int InvoicePanel::currentIndex() const {
    return currentText().isEmpty() ? -1 : lstFaktura_->currentIndex().row();
}

int InvoicePanel::count() const {
    return numbers_->total();
}

void InvoicePanel::selectIndex(int index) {
    // A change of the selected entry runs the selection step by itself.
    if (numbers_->reach(index) && !isSelected(index))
        lstFaktura_->selectionModel()->setCurrentIndex(numbers_->index(index),
                                                       QItemSelectionModel::ClearAndSelect);
    else
        lstFaktura_Click();
}

void InvoicePanel::selectText(const QString& text) {
    int row = numbers_->rowOf(text);
    if (row < 0 && !txtHledat_->text().isEmpty()) {
        // The invoice is there but the search hides it: what the choice keeps again, so it can
        // be shown.
        const QSignalBlocker blocker(txtHledat_);
        txtHledat_->clear();
        const QSignalBlocker selection(lstFaktura_->selectionModel());
        showFiltered(Wait::All);
        row = numbers_->rowOf(text);
    }
    if (row >= 0)
        selectIndex(row);
}

QString InvoicePanel::currentCellText() const {
    const QTableWidgetItem* item = gPolozka_->currentItem();
    return item ? item->text() : QString();
}

void InvoicePanel::makeFirstColumnCurrent() {
    const int row = gPolozka_->currentRow();
    if (row >= 0)
        gPolozka_->setCurrentCell(row, 0);
}

std::int64_t InvoicePanel::currentItemRowId() const {
    const int row = gPolozka_->currentRow();
    const QTableWidgetItem* item = row >= 0 ? gPolozka_->item(row, 0) : nullptr;
    return item ? item->data(kRowIdRole).toLongLong() : 0;
}

void InvoicePanel::setUpGridColumns() {
    QStringList captions;
    for (const auto& column : kColumns)
        captions.append(QString::fromUtf8(column.caption));
    gPolozka_->setHorizontalHeaderLabels(captions);
    columnsSetUp_ = true;
    fitColumns();
}

void InvoicePanel::fitColumns() {
    if (!columnsSetUp_)
        return;
    // Each column is as wide as its caption and its widest value, and never narrower than
    // designed; the last one takes the width that is left. Where the grid is too narrow for all
    // that, the names give way first, then the grid scrolls.
    QHeaderView* header = gPolozka_->horizontalHeader();
    const int padding = cellPadding(gPolozka_);
    int widths[kColumnCount];
    int total = 0;
    for (int c = 0; c < kColumnCount; ++c) {
        widths[c] = std::max({px(kColumns[c].twips), header->sectionSizeHint(c),
                              c == 0 ? 0 : widestText_[c] + padding});
        total += widths[c];
    }
    const int room = gPolozka_->viewport()->width();
    if (total > room)
        widths[0] = std::max(header->sectionSizeHint(0), widths[0] - (total - room));
    header->setStretchLastSection(false);
    for (int c = 0; c < kColumnCount; ++c)
        header->resizeSection(c, widths[c]);
    header->setStretchLastSection(true);
}

bool InvoicePanel::filtering() const {
    return cboStav_->currentIndex() > 0 || !txtHledat_->text().trimmed().isEmpty();
}

void InvoicePanel::NacteniFaktur() {
    overdue_->reset();
    search_->reset();
    if (window()->isVisible())
        readWhileIdle();
    refillList(Wait::All);
    Q_EMIT overdueChanged();
}

void InvoicePanel::readWhileIdle() {
    // The search rows follow once the figures are known.
    overdue_->start();
}

void InvoicePanel::invoicesWritten(std::initializer_list<std::int32_t> numbers) {
    overdue_->keepToday();
    for (const std::int32_t number : numbers) {
        overdue_->update(number);
        search_->update(number);
    }
    refillList(Wait::Slice);
    Q_EMIT overdueChanged();
}

void InvoicePanel::itemsWritten(std::int32_t invoice) {
    overdue_->keepToday();
    overdue_->update(invoice);
    Q_EMIT overdueChanged();
}

void InvoicePanel::refillList(Wait wait) {
    lstFaktura_->setUpdatesEnabled(false);
    {
        const QSignalBlocker blocker(lstFaktura_->selectionModel());
        numbers_->reset();
        if (filtering())
            numbers_->show(found(wait));
    }
    // The selection step reports the invoice it shows.
    if (numbers_->rowCount() > 0)
        selectIndex(0);
    else
        Q_EMIT invoiceShown(false);
    lstFaktura_->setUpdatesEnabled(true);
}

void InvoicePanel::showFiltered(Wait wait) {
    if (filtering())
        numbers_->show(found(wait));
    else
        numbers_->show(std::nullopt);
}

std::vector<std::int32_t> InvoicePanel::found(Wait wait) {
    shownChoice_ = cboStav_->currentIndex();
    shownSearch_ = readInvoiceSearch(txtHledat_->text());
    shownText_ = !txtHledat_->text().trimmed().isEmpty();
    // Nothing is added to the list while it is being filled anew.
    shownUpTo_ = std::numeric_limits<std::int64_t>::max();
    if (shownChoice_ > 0)
        overdue_->keepToday();
    // What the filter needs is read first. A keystroke reads it for about half a slice, each fact a
    // step at least, and what the slice does not reach is added as it is read in the idle
    // moments: no keystroke waits for ten years of invoices. Only one of the two reads at a
    // time, as two would share one pass of the events.
    QElapsedTimer clock;
    clock.start();
    for (InvoiceFacts* needed : {shownChoice_ > 0 ? static_cast<InvoiceFacts*>(overdue_) : nullptr,
                                 shownText_ ? static_cast<InvoiceFacts*>(search_) : nullptr}) {
        if (!needed || needed->known())
            continue;
        (needed == overdue_ ? static_cast<InvoiceFacts*>(search_) : overdue_)->pause();
        if (wait == Wait::All)
            needed->finish();
        else
            needed->readFor(int(std::max<qint64>(0, keystrokeReadMs_ - clock.elapsed())));
        if (!needed->known())
            break;
    }
    shownUpTo_ = filterReadUpTo();
    return foundIn(std::numeric_limits<std::int64_t>::min(), shownUpTo_);
}

std::int64_t InvoicePanel::filterReadUpTo() const {
    std::int64_t upTo = std::numeric_limits<std::int64_t>::max();
    if (shownChoice_ > 0)
        upTo = std::min(upTo, overdue_->readUpTo());
    if (shownText_)
        upTo = std::min(upTo, search_->readUpTo());
    return upTo;
}

std::vector<std::int32_t> InvoicePanel::foundIn(std::int64_t after, std::int64_t upTo) const {
    const auto chosen = [&](std::int32_t number) {
        return shownChoice_ == 0 || (shownChoice_ == 1 && overdue_->isUnpaid(number)) ||
               (shownChoice_ == 2 && overdue_->isOverdue(number));
    };
    const auto inRange = [&](std::int32_t number) { return number > after && number <= upTo; };
    std::vector<std::int32_t> numbers;
    // Only the choice: the unpaid invoices are at hand already.
    if (!shownText_) {
        const std::vector<std::int32_t>& unpaid = overdue_->unpaid();
        for (auto at = std::upper_bound(unpaid.begin(), unpaid.end(), after);
             at != unpaid.end() && inRange(*at); ++at)
            if (chosen(*at))
                numbers.push_back(*at);
        return numbers;
    }
    const std::vector<SearchableInvoice>& rows = search_->rows();
    auto at = std::partition_point(rows.begin(), rows.end(), [&](const SearchableInvoice& row) {
        return row.number <= after;
    });
    for (; at != rows.end() && inRange(at->number); ++at)
        if (matches(shownSearch_, *at) && chosen(at->number))
            numbers.push_back(at->number);
    return numbers;
}

void InvoicePanel::takeInRead() {
    if (!filtering())
        return;
    const std::int64_t upTo = filterReadUpTo();
    if (upTo <= shownUpTo_)
        return;
    const std::vector<std::int32_t> more = foundIn(shownUpTo_, upTo);
    shownUpTo_ = upTo;
    const bool wasEmpty = numbers_->rowCount() == 0;
    numbers_->append(more);
    // A list that had nothing to show shows its first invoice as soon as there is one.
    if (wasEmpty && numbers_->rowCount() > 0)
        selectIndex(0);
}

void InvoicePanel::applySearch() {
    const QString selected = currentText();
    {
        const QSignalBlocker blocker(lstFaktura_->selectionModel());
        showFiltered(Wait::Slice);
    }
    // The invoice selected before while it is still shown, else the first one shown.
    const int row = selected.isEmpty() ? -1 : numbers_->rowOf(selected);
    if (numbers_->rowCount() == 0) {
        lstFaktura_Click(); // nothing shown: no invoice
        return;
    }
    selectIndex(std::max(row, 0));
    lstFaktura_->scrollTo(lstFaktura_->currentIndex());
}

void InvoicePanel::lstFaktura_Click() {
    ++stepsRun_;
    const std::optional<InvoiceRow> invoice =
        currentText().isEmpty() ? std::nullopt : InvoiceStore(db_).find(currentNumber());
    if (invoice) {
        const InvoiceRow& r = *invoice;
        const QString comma = QStringLiteral(", ");
        const QChar blank = QLatin1Char(' ');
        showHeader(r.FirmaO + comma + r.UliceO + comma + r.PSCO + blank + r.OkresO,
                   r.FirmaD + comma + r.UliceD + comma + r.PSCD + blank + r.OkresD,
                   r.DatumVystaveni, r.DatumUZP, r.DatumSplatnosti, r.ZpusobPlatby);
        lblDatumUhrady_->setText(InvoiceStore(db_).paidDate(r.IDFaktury));
        itemMode_ = ItemMode::None;
    }
    Q_EMIT invoiceShown(invoice.has_value());
    NacteniPolozek();
}

void InvoicePanel::NacteniPolozek() {
    const std::int32_t invoice = currentNumber();
    const ItemStore store(db_);
    const std::vector<ItemRow> items = store.ofInvoice(invoice);
    const int previousRow = gPolozka_->currentRow();

    gPolozka_->setUpdatesEnabled(false);
    gPolozka_->clearContents();
    std::fill(std::begin(widestText_), std::end(widestText_), 0);
    if (items.empty()) {
        gPolozka_->setRowCount(1);
        for (int c = 0; c < 7; ++c)
            gPolozka_->setItem(0, c, new QTableWidgetItem(QString()));
        lblCelkemSDPH_->clear();
    } else {
        const QString kc = QStringLiteral(" Kč");
        const QFontMetrics metrics = gPolozka_->fontMetrics();
        TextWidths widthOf(metrics);
        QString widest[kColumnCount];
        gPolozka_->setRowCount(static_cast<int>(items.size()));
        for (int r = 0; r < static_cast<int>(items.size()); ++r) {
            const ItemRow& item = items[static_cast<size_t>(r)];
            const QString cells[7] = {item.NazevPolozky,
                                      formatGeneral(item.PocetMJ),
                                      item.MJ,
                                      formatMoney(item.CenaZaMJ) + QStringLiteral(" Kč/") + item.MJ,
                                      formatGeneral(item.DPH) + QStringLiteral(" %"),
                                      formatMoney(item.CelkemBezDPH) + kc,
                                      formatMoney(item.CelkemSDPH) + kc};
            for (int c = 0; c < kColumnCount; ++c) {
                auto* cell = new QTableWidgetItem(cells[c]);
                if (c == 0)
                    cell->setData(kRowIdRole, static_cast<qlonglong>(item.rowId));
                else if (const int width = widthOf(cells[c]); width > widestText_[c]) {
                    widestText_[c] = width;
                    widest[c] = cells[c];
                }
                if (kColumns[c].amount)
                    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                gPolozka_->setItem(r, c, cell);
            }
        }
        for (int c = 1; c < kColumnCount; ++c)
            widestText_[c] = widthOf.exact(widest[c]);
        const std::optional<InvoiceSums> sums = store.sums(invoice);
        lblCelkemSDPH_->setText(sums ? formatGeneral(sums->withVat) + kc : QString());
    }
    fitColumns();
    gPolozka_->setUpdatesEnabled(true);

    // The current row follows the operation that ran last.
    if (itemMode_ == ItemMode::New) {
        gPolozka_->setCurrentCell(gPolozka_->rowCount() - 1, 0);
    } else if (itemMode_ == ItemMode::Edit && previousRow >= 0 &&
               previousRow < gPolozka_->rowCount()) {
        gPolozka_->setCurrentCell(previousRow, std::max(0, gPolozka_->currentColumn()));
    } else {
        gPolozka_->setCurrentCell(-1, -1);
        gPolozka_->clearSelection();
    }
}

} // namespace korvana
