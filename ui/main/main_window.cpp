#include "ui/main/main_window.h"

#include "core/product.h"
#include "store/session.h"
#include "ui/firms/firm_panel.h"
#include "ui/invoices/invoice_panel.h"
#include "ui/widgets/twips.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>

namespace korvana {
namespace {

struct MenuItem {
    const char* name;
    const char* caption;
    QKeySequence shortcut;
};

} // namespace

MainWindow::MainWindow(Session& session, Prompts& prompts, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session), prompts_(prompts) {
    setObjectName(QStringLiteral("frmFakturace"));
    setWindowTitle(product::name());
    setAttribute(Qt::WA_DeleteOnClose, false);

    ctab_ = new QTabWidget(this);
    ctab_->setObjectName(QStringLiteral("ctab"));
    firmPanel_ = new FirmPanel(session_.database(), ctab_);
    invoicePanel_ = new InvoicePanel(session_.database(), ctab_);
    ctab_->addTab(firmPanel_, QStringLiteral("Adresář firem"));
    ctab_->addTab(invoicePanel_, QStringLiteral("Faktury"));
    setCentralWidget(ctab_);

    buildMenus();
    buildToolbar();
    connect(firmPanel_, &FirmPanel::firmShown, this, &MainWindow::setFirmShown);
    connect(invoicePanel_, &InvoicePanel::invoiceShown, this, &MainWindow::setInvoiceShown);
    connectFirmCommands();
    connectInvoiceCommands();
    connectItemCommands();
    connectPrintCommands();
    connectDataCommands();

    // Menu shortcuts win over any child that would take the key for itself (Ctrl+V is the
    // restore, never a paste), and Escape in the lists, the grid or the firm details ends the
    // program: the filter sees every key before the widget does.
    escapeCloses_ = {firmPanel_->lstFirma(), firmPanel_->Picture1(), invoicePanel_->lstFaktura(),
                     invoicePanel_->GPolozka()};
    qApp->installEventFilter(this);

    // Outer size 11370 × 8325 twips, fixed.
    setFixedSize(px(11370), px(8325));

    // Start-up steps 6 to 9.
    firmPanel_->NacteniFiremWhenNeeded();
    invoicePanel_->NacteniFaktur();
    selectTab(1);
    invoicePanel_->setUpGridColumns();
}

void MainWindow::selectTab(int index) {
    ctab_->setCurrentIndex(index);
}

QAction* MainWindow::menuItem(const QString& name) const {
    return findChild<QAction*>(name);
}

QAction* MainWindow::toolbarButton(int position) const {
    if (position < 1 || position > toolbarPositions_.size())
        return nullptr;
    QAction* action = toolbarPositions_[position - 1];
    return action->isSeparator() ? nullptr : action;
}

void MainWindow::buildMenus() {
    auto addItems = [this](QMenu* menu, std::initializer_list<MenuItem> items) {
        bool first = true;
        for (const MenuItem& item : items) {
            if (!first)
                menu->addSeparator();
            first = false;
            QAction* action = menu->addAction(QString::fromUtf8(item.caption));
            action->setObjectName(QString::fromUtf8(item.name));
            action->setShortcut(item.shortcut);
            action->setShortcutContext(Qt::WindowShortcut);
            addAction(action); // shortcuts work while the menu is closed
        }
    };

    QMenu* firmy = menuBar()->addMenu(QStringLiteral("&Firmy"));
    firmy->setObjectName(QStringLiteral("menu"));
    addItems(firmy, {{"NF", "&Nová firma", QKeySequence(Qt::CTRL | Qt::Key_N)},
                     {"UF", "&Upravení firmy", QKeySequence(Qt::CTRL | Qt::Key_U)},
                     {"SF", "&Smazání firmy", QKeySequence(Qt::Key_Delete)}});

    QMenu* faktury = menuBar()->addMenu(QStringLiteral("F&aktury"));
    faktury->setObjectName(QStringLiteral("faktury"));
    QMenu* faktura = faktury->addMenu(QStringLiteral("Faktura"));
    faktura->setObjectName(QStringLiteral("faktura"));
    addItems(faktura, {{"NFaktura", "&Nová faktura", {}},
                       {"UFaktury", "&Upravení faktury", {}},
                       {"SFaktury", "&Smazání faktury", {}}});
    faktury->addSeparator();
    QMenu* polozka = faktury->addMenu(QStringLiteral("Položka"));
    polozka->setObjectName(QStringLiteral("Polozka"));
    addItems(polozka, {{"NPolozka", "Nová položka", {}},
                       {"Upolozky", "Upravení položky", {}},
                       {"SPolozky", "Smazání položky", {}}});
    faktury->addSeparator();
    addItems(faktury, {{"Nastaveni", "Nastavení", {}}});

    QMenu* data = menuBar()->addMenu(QStringLiteral("Data"));
    data->setObjectName(QStringLiteral("Data"));
    addItems(data, {{"VZ", "Vytvoření zálohy", QKeySequence(Qt::CTRL | Qt::Key_H)},
                    {"VZD", "Vložení zálohovaných dat", QKeySequence(Qt::CTRL | Qt::Key_V)}});

    QMenu* tisk = menuBar()->addMenu(QStringLiteral("&Tisk"));
    tisk->setObjectName(QStringLiteral("TiskN"));
    addItems(tisk, {{"TiskFaktury", "Faktury", {}},
                    {"TiskPK", "&Výpis firem", QKeySequence(Qt::CTRL | Qt::Key_T)}});
}

void MainWindow::buildToolbar() {
    tbNastroje_ = addToolBar(QStringLiteral("tbNastroje"));
    tbNastroje_->setObjectName(QStringLiteral("tbNastroje"));
    tbNastroje_->setMovable(false);
    tbNastroje_->setFloatable(false);
    tbNastroje_->setFixedHeight(px(510));
    tbNastroje_->setToolButtonStyle(Qt::ToolButtonIconOnly);

    const struct {
        const char* key; // nullptr: separator
        const char* tooltip;
        QStyle::StandardPixmap icon;
    } buttons[] = {
        {"NFirma", "Přidání nové firmy (CTRL+N)", QStyle::SP_FileDialogNewFolder},
        {"UFirmy", "Upravení firmy (CTRL+U)", QStyle::SP_FileDialogDetailedView},
        {"OFirmy", "Odstranění firmy (Del)", QStyle::SP_TrashIcon},
        {nullptr, nullptr, {}},
        {"NFaktura", "Přidání nové faktury ()", QStyle::SP_FileIcon},
        {"UFaktury", "Upravení faktury ( )", QStyle::SP_FileDialogContentsView},
        {"SFaktury", "Odstranění faktury ( )", QStyle::SP_DialogDiscardButton},
        {nullptr, nullptr, {}},
        {"ZD", "Vytvoření zálohy (CTRL+H)", QStyle::SP_DialogSaveButton},
        {"VZD", "Vložení zálohovaných dat (CTRL+V)", QStyle::SP_DialogOpenButton},
        {nullptr, nullptr, {}},
        {"TiskFirem", nullptr, QStyle::SP_FileDialogListView},
    };
    for (const auto& b : buttons) {
        if (!b.key) {
            toolbarPositions_.append(tbNastroje_->addSeparator());
            continue;
        }
        QAction* action = tbNastroje_->addAction(style()->standardIcon(b.icon), QString());
        // The key is the button's identity; the objectName carries a prefix because several keys
        // equal the names of menu items.
        action->setData(QString::fromUtf8(b.key));
        action->setObjectName(QStringLiteral("tb") + QString::fromUtf8(b.key));
        action->setToolTip(b.tooltip ? QString::fromUtf8(b.tooltip) : QString());
        toolbarPositions_.append(action);
    }
}

void MainWindow::setFirmShown(bool shown) {
    toolbarButton(2)->setEnabled(shown);
    toolbarButton(3)->setEnabled(shown);
    toolbarButton(5)->setEnabled(true);
    for (const char* name : {"UF", "SF", "TiskPK"})
        menuItem(QString::fromUtf8(name))->setEnabled(shown);
}

void MainWindow::setInvoiceShown(bool shown) {
    toolbarButton(5)->setEnabled(true);
    toolbarButton(6)->setEnabled(shown);
    toolbarButton(7)->setEnabled(shown);
    for (const char* name :
         {"UFaktury", "SFaktury", "NPolozka", "Upolozky", "SPolozky", "TiskFaktury"})
        menuItem(QString::fromUtf8(name))->setEnabled(shown);
}

void MainWindow::popUpMenuOn(QAbstractItemView* view, const char* menuName) {
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view, menuName](const QPoint& pos) {
                if (auto* menu = findChild<QMenu*>(QString::fromUtf8(menuName)))
                    menu->popup(view->viewport()->mapToGlobal(pos));
            });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        escapeCloses_.contains(watched)) {
        close();
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget != this && widget->window() == this) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QKeySequence pressed(key->keyCombination());
            for (QAction* action : actions()) {
                if (action->isEnabled() && !action->shortcut().isEmpty() &&
                    action->shortcut() == pressed) {
                    event->ignore();
                    return true;
                }
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!centred_) {
        centred_ = true;
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
}

} // namespace korvana
