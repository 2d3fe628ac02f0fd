#include "ui/firms/firm_panel.h"

#include "store/firms.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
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
    listColumn->addWidget(new QLabel(QStringLiteral("Název firmy:"), this));
    lstFirma_ = new QListWidget(this);
    lstFirma_->setObjectName(QStringLiteral("lstFirma"));
    lstFirma_->setToolTip(QStringLiteral("název firmy"));
    // Every entry has the same height: the list lays out ten thousand names without measuring each.
    lstFirma_->setUniformItemSizes(true);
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
    connect(lstFirma_, &QListWidget::itemSelectionChanged, this, [this] { lstFirma_Click(); });
    connect(lstFirma_, &QListWidget::itemClicked, this, [this] { lstFirma_Click(); });
    connect(lstFirma_, &QListWidget::itemDoubleClicked, this, [this] { Q_EMIT editRequested(); });
}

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
    runPendingRefill();
    QWidget::showEvent(event);
}

void FirmPanel::runPendingRefill() {
    if (refillPending_)
        NacteniFirem();
}

QListWidget* FirmPanel::lstFirma() {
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

QString FirmPanel::currentName() {
    runPendingRefill();
    const QListWidgetItem* item = lstFirma_->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

int FirmPanel::currentIndex() {
    return currentName().isEmpty() ? -1 : lstFirma_->currentRow();
}

int FirmPanel::count() {
    runPendingRefill();
    return lstFirma_->count();
}

void FirmPanel::selectIndex(int index) {
    runPendingRefill();
    // A change of the current row runs the selection step by itself.
    if (lstFirma_->currentRow() != index)
        lstFirma_->setCurrentRow(index);
    else
        lstFirma_Click();
}

void FirmPanel::selectName(const QString& name) {
    runPendingRefill();
    const QList<QListWidgetItem*> found = lstFirma_->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        selectIndex(lstFirma_->row(found.constFirst()));
}

void FirmPanel::NacteniFirem() {
    refillPending_ = false;
    lstFirma_->setUpdatesEnabled(false);
    {
        const QSignalBlocker blocker(lstFirma_);
        lstFirma_->clear();
        lstFirma_->addItems(FirmStore(db_).names());
    }
    // The selection step reports the firm it shows.
    if (lstFirma_->count() > 0) {
        selectIndex(0);
    } else {
        showFirm(nullptr);
        Q_EMIT firmShown(false);
    }
    lstFirma_->setUpdatesEnabled(true);
}

void FirmPanel::NacteniFiremWhenNeeded() {
    refillPending_ = true;
    Q_EMIT firmShown(FirmStore(db_).firstHasName());
}

void FirmPanel::lstFirma_Click() {
    runPendingRefill();
    const QString name = currentName();
    const std::optional<FirmRow> firm = name.isEmpty() ? std::nullopt : FirmStore(db_).find(name);
    showFirm(firm ? &*firm : nullptr);
    Q_EMIT firmShown(firm.has_value());
}

void FirmPanel::showFirm(const FirmRow* firm) {
    for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i]->setText(firm ? firm->*kLabels[i].column : QString());
    lblPoznamka_->setPlainText(firm ? firm->Poznamka : QString());
}

} // namespace korvana
