#include "ui/firms/firm_panel.h"

#include "store/firms.h"
#include "ui/firms/firm_list.h"
#include "ui/firms/firm_load.h"
#include "ui/widgets/idle_work.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace korvana {
namespace {

// One display field of the detail area. A field without a caption shares the line of the one
// before it.
struct DetailField {
    const char* caption;
    const char* name;
    const char* tooltip;
    QString FirmRow::*column;
};

constexpr DetailField kLabels[] = {
    {"Ulice:", "lblUlice", "název ulice", &FirmRow::Ulice},
    {"PSČ / Okres:", "lblPSC", "PSČ", &FirmRow::PSC},
    {nullptr, "lblOkres", "okres", &FirmRow::Okres},
    {"Stát:", "lblStat", "Stát", &FirmRow::Stat},
    {"IČO / DIČ:", "lblICO", "IČO", &FirmRow::ICO},
    {nullptr, "lblDIC", "DIČ", &FirmRow::DIC},
    {"Tel1 / Tel2:", "lblTel1", "telefonní číslo 1", &FirmRow::Tel1},
    {nullptr, "lblTel2", "telefonní číslo 2", &FirmRow::Tel2},
    {"Fax:", "lblFax", "číslo faxu", &FirmRow::Fax},
    {"E-mail:", "lblEmail", "e-mailová adresa", &FirmRow::Email},
    {"Web:", "lblWeb", "webová adresa", &FirmRow::Web},
    // The note box stands here, between Web and the bank.
    {"Bank. ústav:", "lblBanka", "název bankovního ústavu", &FirmRow::Banka},
    {"č.ú. / Kód b.:", "lblCisloUctu", "číslo účtu", &FirmRow::CisloUctu},
    {nullptr, "lblKodBanky", "kód banky", &FirmRow::KodBanky},
    {"VS / KS:", "lblVarSymbol", "variabilní symbol", &FirmRow::VarSymbol},
    {nullptr, "lblKonstSymbol", "konstantní symbol", &FirmRow::KonstSymbol},
};
constexpr int kNoteAfter = 11; // index of the first label below the note box

QLabel* caption(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

FirmPanel::FirmPanel(Database& db, QWidget* parent) : QWidget(parent), db_(db) {
    setObjectName(QStringLiteral("firmPanel"));
    auto* layout = new QHBoxLayout(this);

    auto* listColumn = new QVBoxLayout;
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Hledat:"), this));
    txtHledat_ = new QLineEdit(this);
    txtHledat_->setObjectName(QStringLiteral("txtHledatFirmu"));
    txtHledat_->setToolTip(QStringLiteral("název, IČO, okres nebo ulice firmy"));
    txtHledat_->setClearButtonEnabled(true);
    txtHledat_->installEventFilter(this);
    searchRow->addWidget(txtHledat_, 1);
    listColumn->addLayout(searchRow);
    listColumn->addWidget(new QLabel(QStringLiteral("Název firmy:"), this));
    lstFirma_ = new QListView(this);
    lstFirma_->setObjectName(QStringLiteral("lstFirma"));
    lstFirma_->setToolTip(QStringLiteral("název firmy"));
    firms_ = new FirmList(this);
    lstFirma_->setModel(firms_);
    lstFirma_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstFirma_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list's entries have no tooltips of their own, and an item view would show none at all.
    // Every entry has the same height: the list lays out its names without measuring each.
    lstFirma_->setUniformItemSizes(true);
    // The view places every row it holds before it draws; in steps, the rows in sight first, so
    // no keystroke waits for a hundred thousand of them.
    lstFirma_->setLayoutMode(QListView::Batched);
    lstFirma_->setBatchSize(4096);
    lstFirma_->viewport()->installEventFilter(this);
    listColumn->addWidget(lstFirma_);
    layout->addLayout(listColumn, 2);

    auto* detailColumn = new QVBoxLayout;
    detailColumn->addWidget(new QLabel(QStringLiteral("Doplňující údaje o firmě:"), this));
    picture1_ = new QWidget(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setAutoFillBackground(true);
    QPalette white = picture1_->palette();
    white.setColor(QPalette::Window, Qt::white);
    picture1_->setPalette(white);
    picture1_->setFocusPolicy(Qt::ClickFocus);
    buildDetailArea();
    detailColumn->addWidget(picture1_, 1);
    layout->addLayout(detailColumn, 3);

    // The selection, not the current row: a mouse press moves the current row before it selects.
    connect(lstFirma_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { lstFirma_Click(); });
    connect(lstFirma_, &QListView::clicked, this, [this] {
        if (stepsRun_ == stepsAtPress_)
            lstFirma_Click();
    });
    connect(lstFirma_, &QListView::doubleClicked, this, [this] { Q_EMIT editRequested(); });
    connect(txtHledat_, &QLineEdit::textChanged, this, &FirmPanel::searchChanged);

    load_ = std::make_unique<FirmLoad>(db_);
    loadWork_ = new IdleWork([this] { return load_->step(); }, this);
    connect(loadWork_, &IdleWork::done, this, &FirmPanel::refillDone);
    releaseWork_ = new IdleWork([this] { return load_->release(); }, this);
    loadStart_ = new QTimer(this);
    loadStart_->setSingleShot(true);
    loadStart_->setInterval(kRefillDelayMs);
    connect(loadStart_, &QTimer::timeout, loadWork_, &IdleWork::start);
}

FirmPanel::~FirmPanel() = default;

void FirmPanel::buildDetailArea() {
    auto* grid = new QGridLayout(picture1_);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    int row = -1;
    auto addLabel = [&](int i) {
        const DetailField& field = kLabels[i];
        auto* label = new QLabel(picture1_);
        label->setObjectName(QString::fromUtf8(field.name));
        label->setToolTip(QString::fromUtf8(field.tooltip));
        // Stored text is shown as it stands, never read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        // A long value is cut at the border instead of widening the panel.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        label->setMinimumHeight(label->fontMetrics().height() + 6);
        label->installEventFilter(this);
        labels_.push_back(label);
        const bool sharesLine = i + 1 < int(std::size(kLabels)) && !kLabels[i + 1].caption;
        if (field.caption) {
            grid->addWidget(caption(field.caption, picture1_), ++row, 0);
            grid->addWidget(label, row, 1, 1, sharesLine ? 1 : 2);
        } else {
            grid->addWidget(label, row, 2);
        }
    };
    for (int i = 0; i < kNoteAfter; ++i)
        addLabel(i);

    grid->addWidget(caption("Poznámka:", picture1_), ++row, 0, Qt::AlignTop);
    lblPoznamka_ = new QPlainTextEdit(picture1_);
    lblPoznamka_->setObjectName(QStringLiteral("lblPoznamka"));
    lblPoznamka_->setToolTip(QStringLiteral("poznámka"));
    lblPoznamka_->setReadOnly(true);
    lblPoznamka_->installEventFilter(this);
    lblPoznamka_->viewport()->installEventFilter(this);
    grid->addWidget(lblPoznamka_, row, 1, 1, 2);
    grid->setRowStretch(row, 1);

    for (int i = kNoteAfter; i < int(std::size(kLabels)); ++i)
        addLabel(i);
}

bool FirmPanel::eventFilter(QObject* watched, QEvent* event) {
    const auto isLeftRelease = [event] {
        return event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    };
    if (watched == txtHledat_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Escape empties the box; it never ends the program from here.
        txtHledat_->clear();
        return true;
    }
    if (watched == lstFirma_->viewport() && event->type() == QEvent::ToolTip) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), lstFirma_->toolTip(),
                           lstFirma_);
        return true;
    }
    if (watched == lstFirma_->viewport() && event->type() == QEvent::MouseButtonPress)
        stepsAtPress_ = stepsRun_;
    if (watched == lblPoznamka_ && event->type() == QEvent::FocusIn) {
        // Tab opens the editor; a click opens it on release (below). The focus that comes back
        // when a window over this one closes is no request.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            Q_EMIT editRequested();
    } else if (watched == lblPoznamka_->viewport() && isLeftRelease()) {
        Q_EMIT editRequested();
    } else if (isLeftRelease() &&
               std::find(labels_.begin(), labels_.end(), watched) != labels_.end()) {
        Q_EMIT editRequested();
    }
    return QWidget::eventFilter(watched, event);
}

void FirmPanel::showEvent(QShowEvent* event) {
    // Shown before its list is ready, the tab comes up at once and the slices go on without
    // waiting; a command, a search or a selection asked meanwhile reads the rest at once.
    if (refillPending_) {
        loadStart_->stop();
        loadWork_->start();
        lstFirma_->viewport()->setCursor(Qt::BusyCursor);
    }
    QWidget::showEvent(event);
}

void FirmPanel::runPendingRefill() {
    if (!refillPending_)
        return;
    loadStart_->stop();
    loadWork_->start();
    loadWork_->finish(); // under the hourglass; done() puts the list in
}

QListView* FirmPanel::lstFirma() {
    runPendingRefill();
    return lstFirma_;
}

QWidget* FirmPanel::Picture1() {
    runPendingRefill();
    return picture1_;
}

QPlainTextEdit* FirmPanel::lblPoznamka() {
    runPendingRefill();
    return lblPoznamka_;
}

bool FirmPanel::isSelected(int row) const {
    const QModelIndex current = lstFirma_->currentIndex();
    return current.isValid() && current.row() == row &&
           lstFirma_->selectionModel()->isSelected(current);
}

QString FirmPanel::currentName() {
    runPendingRefill();
    const int row = lstFirma_->currentIndex().row();
    return isSelected(row) ? firms_->nameAt(row) : QString();
}

std::int64_t FirmPanel::currentRowId() {
    runPendingRefill();
    const int row = lstFirma_->currentIndex().row();
    return isSelected(row) ? firms_->rowIdAt(row) : 0;
}

int FirmPanel::currentIndex() {
    return currentName().isEmpty() ? -1 : lstFirma_->currentIndex().row();
}

QStringList FirmPanel::allNames() {
    runPendingRefill();
    return firms_->allNames();
}

int FirmPanel::count() {
    runPendingRefill();
    return firms_->rowCount();
}

void FirmPanel::selectIndex(int index) {
    runPendingRefill();
    // A change of the selected entry runs the selection step by itself; a position past the
    // list selects nothing.
    if (index >= 0 && index < firms_->rowCount() && !isSelected(index)) {
        lstFirma_->selectionModel()->setCurrentIndex(firms_->index(index),
                                                     QItemSelectionModel::ClearAndSelect);
        return;
    }
    if (index < 0 || index >= firms_->rowCount()) {
        const QSignalBlocker blocker(lstFirma_->selectionModel());
        lstFirma_->selectionModel()->clear();
    }
    lstFirma_Click();
}

void FirmPanel::selectName(const QString& name) {
    runPendingRefill();
    int row = firms_->rowOfName(name);
    if (row < 0 && !firms_->filter().isEmpty()) {
        // The firm is there but the search hides it: the whole list again, so it can be shown.
        const QSignalBlocker blocker(txtHledat_);
        txtHledat_->clear();
        firms_->setFilter(QString());
        row = firms_->rowOfName(name);
    }
    if (row >= 0)
        selectIndex(row);
}

void FirmPanel::NacteniFirem() {
    NacteniFiremWhenNeeded();
    if (isVisible())
        runPendingRefill();
}

void FirmPanel::refillDone() {
    refillPending_ = false;
    lstFirma_->viewport()->unsetCursor();
    lstFirma_->setUpdatesEnabled(false);
    {
        const QSignalBlocker blocker(lstFirma_->selectionModel());
        load_->discard(firms_->reset(load_->take()));
        // A search still typed in the box goes on finding by every field.
        if (!txtHledat_->text().trimmed().isEmpty())
            firms_->setSearchFields(FirmStore(db_).listing());
    }
    // The selection step reports the firm it shows.
    if (firms_->rowCount() > 0) {
        selectIndex(0);
    } else {
        showFirm(nullptr);
        Q_EMIT firmShown(false);
    }
    lstFirma_->setUpdatesEnabled(true);
    releaseWork_->start();
}

void FirmPanel::refreshFirm(std::int64_t rowId) {
    if (refillPending_)
        return; // the refill, when it runs, reads the firm with the others
    const std::optional<FirmListing> firm = FirmStore(db_).listingOf(rowId);
    const QSignalBlocker blocker(lstFirma_->selectionModel());
    firms_->update(rowId, firm ? &*firm : nullptr);
}

void FirmPanel::NacteniFiremWhenNeeded() {
    refillPending_ = true;
    loadWork_->cancel();
    load_->restart();
    loadStart_->start();
    Q_EMIT firmShown(FirmStore(db_).any());
}

void FirmPanel::searchChanged() {
    runPendingRefill();
    const std::int64_t selected = currentRowId();
    if (!firms_->hasSearchFields() && !txtHledat_->text().trimmed().isEmpty()) {
        // The first search after a refill reads what it searches besides the names.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        firms_->setSearchFields(FirmStore(db_).listing());
        QApplication::restoreOverrideCursor();
    }
    {
        const QSignalBlocker blocker(lstFirma_->selectionModel());
        firms_->setFilter(txtHledat_->text());
    }
    const int row = selected != 0 ? firms_->rowOfRowId(selected) : -1;
    if (firms_->rowCount() == 0) {
        lstFirma_Click(); // nothing shown: no firm, no commands
        return;
    }
    selectIndex(std::max(row, 0));
    lstFirma_->scrollTo(lstFirma_->currentIndex());
}

void FirmPanel::lstFirma_Click() {
    runPendingRefill();
    ++stepsRun_;
    const std::int64_t rowId = currentRowId();
    const std::optional<FirmRow> firm =
        rowId == 0 || currentName().isEmpty() ? std::nullopt : FirmStore(db_).findRow(rowId);
    showFirm(firm ? &*firm : nullptr);
    Q_EMIT firmShown(firm.has_value());
}

void FirmPanel::showFirm(const FirmRow* firm) {
    for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i]->setText(firm ? firm->*kLabels[i].column : QString());
    lblPoznamka_->setPlainText(firm ? firm->Poznamka : QString());
}

} // namespace korvana
