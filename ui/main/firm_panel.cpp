/*
 * Lists the firm names from the database and reports through firmShown whether the selected one
 * still has a row there. Refilling, selecting from code and clicking all lead to lstFirma_Click,
 * which looks the name up afresh. No firm data is cached beyond the list texts.
 */
#include "ui/main/firm_panel.h"

#include "store/firms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace korvana {

FirmPanel::FirmPanel(Database& db, QWidget* parent) : QWidget(parent), db_(db) {
    setObjectName(QStringLiteral("firmPanel"));
    auto* layout = new QHBoxLayout(this);

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel(QStringLiteral("Název firmy:"), this));
    lstFirma_ = new QListWidget(this);
    lstFirma_->setObjectName(QStringLiteral("lstFirma"));
    lstFirma_->setToolTip(QStringLiteral("název firmy"));
    listColumn->addWidget(lstFirma_);
    layout->addLayout(listColumn, 2);

    auto* detailColumn = new QVBoxLayout;
    detailColumn->addWidget(new QLabel(QStringLiteral("Doplňující údaje o firmě:"), this));
    picture1_ = new QWidget(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    // A plain child widget does not paint its palette's window colour unless this is set, so the
    // white below depends on it.
    picture1_->setAutoFillBackground(true);
    QPalette white = picture1_->palette();
    white.setColor(QPalette::Window, Qt::white);
    picture1_->setPalette(white);
    picture1_->setFocusPolicy(Qt::ClickFocus);
    detailColumn->addWidget(picture1_, 1);
    layout->addLayout(detailColumn, 3);

    // currentRowChanged covers keyboard and code; itemClicked adds the click on the row that is
    // already current, which changes no row. A click on another row runs the step twice, so it
    // must stay repeatable.
    connect(lstFirma_, &QListWidget::currentRowChanged, this, [this] { lstFirma_Click(); });
    connect(lstFirma_, &QListWidget::itemClicked, this, [this] { lstFirma_Click(); });
}

// A list can keep a current item that is no longer selected; that counts as no firm.
QString FirmPanel::currentName() const {
    const QListWidgetItem* item = lstFirma_->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

int FirmPanel::currentIndex() const { return currentName().isEmpty() ? -1 : lstFirma_->currentRow(); }

int FirmPanel::count() const { return lstFirma_->count(); }

void FirmPanel::selectIndex(int index) {
    // A change of the current row runs the selection step by itself.
    if (lstFirma_->currentRow() != index)
        lstFirma_->setCurrentRow(index);
    else
        lstFirma_Click();
}

// With duplicate names the first match wins; an unknown name leaves the selection alone.
void FirmPanel::selectName(const QString& name) {
    const QList<QListWidgetItem*> found = lstFirma_->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        selectIndex(lstFirma_->row(found.constFirst()));
}

void FirmPanel::NacteniFirem() {
    lstFirma_->setUpdatesEnabled(false);
    {
        // Keeps clearing and filling from running the selection step on a half-built list. The
        // block ends before selectIndex(0), which needs the signal.
        const QSignalBlocker blocker(lstFirma_);
        lstFirma_->clear();
        lstFirma_->addItems(FirmStore(db_).names());
    }
    if (lstFirma_->count() > 0) {
        selectIndex(0);
        Q_EMIT firmShown(true);
    } else {
        Q_EMIT firmShown(false);
    }
    lstFirma_->setUpdatesEnabled(true);
}

void FirmPanel::lstFirma_Click() {
    const QString name = currentName();
    const std::optional<FirmRow> firm = name.isEmpty() ? std::nullopt : FirmStore(db_).find(name);
    Q_EMIT firmShown(firm.has_value());
}

} // namespace korvana
