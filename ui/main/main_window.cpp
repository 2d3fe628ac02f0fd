/*
 * Builds the main window around two tabbed panels and puts one QAction per command into menus,
 * toolbar and popup menus. The constructor creates the panels, then the actions, then the
 * connections, and loads firms and invoices last, so that a signal raised while loading finds its
 * slot connected. Signals from the panels switch the commands that need a shown firm or invoice
 * and refresh the overdue text in the status bar. An application-wide event filter lets menu
 * shortcuts and Escape act before the focused widget does.
 */
#include "ui/main/main_window.h"

#include "core/numbers.h"
#include "core/product.h"
#include "store/session.h"
#include "ui/firms/firm_panel.h"
#include "ui/invoices/invoice_panel.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/twips.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

namespace korvana {

MainWindow::MainWindow(Session& session, Prompts& prompts, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session), prompts_(prompts) {
    setObjectName(QStringLiteral("frmFakturace"));
    setWindowTitle(product::name());
    // Closing only hides the window; the object stays alive until its owner destroys it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    ctab_ = new QTabWidget(this);
    ctab_->setObjectName(QStringLiteral("ctab"));
    firmPanel_ = new FirmPanel(session_.database(), ctab_);
    invoicePanel_ = new InvoicePanel(session_.database(), ctab_);
    ctab_->addTab(firmPanel_, QStringLiteral("Adresář firem"));
    ctab_->addTab(invoicePanel_, QStringLiteral("Faktury"));
    setCentralWidget(ctab_);

    // Menus come before the toolbar: buildToolbar reuses the actions created here, and a member
    // that is still null would pass for a separator in its table.
    buildMenus();
    buildToolbar();
    connect(firmPanel_, &FirmPanel::firmShown, this, &MainWindow::setFirmShown);
    connect(invoicePanel_, &InvoicePanel::invoiceShown, this, &MainWindow::setInvoiceShown);
    lblPoSplatnosti_ = new QLabel(this);
    lblPoSplatnosti_->setObjectName(QStringLiteral("lblPoSplatnosti"));
    lblPoSplatnosti_->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(lblPoSplatnosti_, 1);
    // The label is created before this connection because showOverdue writes to it without a null
    // check.
    connect(invoicePanel_, &InvoicePanel::overdueChanged, this, &MainWindow::showOverdue);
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
    // On the application object the filter receives the events of every window, dialogs included,
    // so eventFilter has to narrow them down itself.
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

// Searches the window's children for the exact object name, case-sensitively, and returns nullptr
// when there is none. tbTiskFirem is a named child action too, so it can also be found here.
QAction* MainWindow::menuItem(const QString& name) const {
    return findChild<QAction*>(name);
}

QAction* MainWindow::toolbarButton(int position) const {
    const QList<QAction*> buttons = tbNastroje_->actions();
    // Positions start at 1: position 5 reads buttons[4], the new invoice, after three firm buttons
    // and a separator. A position outside the bar gives nullptr, just as a separator does.
    if (position < 1 || position > buttons.size())
        return nullptr;
    QAction* action = buttons[position - 1];
    return action->isSeparator() ? nullptr : action;
}

void MainWindow::buildMenus() {
    // Shortcuts belong to the window, so they work while the menus are closed.
    const auto command = [this](const char* name, const char* caption,
                                const QKeySequence& shortcut = {}) {
        auto* action = new QAction(QString::fromUtf8(caption), this);
        // The object name is a lookup key: menuItem searches by it and buildToolbar hands it to
        // commandIcon, so a rename has to be followed in both places.
        action->setObjectName(QString::fromUtf8(name));
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        // Being added to the window also puts the action into actions(), the list eventFilter
        // searches for a matching shortcut.
        addAction(action);
        return action;
    };
    NF_ = command("NF", "&Nová firma", QKeySequence(Qt::CTRL | Qt::Key_N));
    UF_ = command("UF", "&Upravení firmy", QKeySequence(Qt::CTRL | Qt::Key_U));
    // A bare Delete is also an editing key, which is why eventFilter makes an exception for line
    // edits.
    SF_ = command("SF", "&Smazání firmy", QKeySequence(Qt::Key_Delete));
    NFaktura_ = command("NFaktura", "&Nová faktura");
    UFaktury_ = command("UFaktury", "&Upravení faktury");
    SFaktury_ = command("SFaktury", "&Smazání faktury");
    KFaktury_ = command("KFaktury", "&Kopie faktury");
    Uhrazeno_ = command("Uhrazeno", "Uhrazeno...");
    NPolozka_ = command("NPolozka", "Nová položka");
    Upolozky_ = command("Upolozky", "Upravení položky");
    SPolozky_ = command("SPolozky", "Smazání položky");
    Nastaveni_ = command("Nastaveni", "Nastavení");
    Splatnost_ = command("Splatnost", "Splatnost faktur");
    VZ_ = command("VZ", "Vytvoření zálohy", QKeySequence(Qt::CTRL | Qt::Key_H));
    VZD_ = command("VZD", "Vložení zálohovaných dat", QKeySequence(Qt::CTRL | Qt::Key_V));
    TiskFaktury_ = command("TiskFaktury", "Faktury");
    TiskPK_ = command("TiskPK", "&Výpis firem", QKeySequence(Qt::CTRL | Qt::Key_T));
    ExportISDOC_ = command("ExportISDOC", "Export ISDOC...");
    ExportISDOCObdobi_ = command("ExportISDOCObdobi", "Export ISDOC za období...");

    // Items are separated by a line, as in every menu of the program.
    const auto addItems = [](QMenu* menu, std::initializer_list<QAction*> items) {
        for (QAction* item : items) {
            // Comparing with the first pointer puts lines only between items: {VZ_, VZD_} becomes
            // VZ, a line, VZD.
            if (item != *items.begin())
                menu->addSeparator();
            menu->addAction(item);
        }
    };
    menu_ = menuBar()->addMenu(QStringLiteral("&Firmy"));
    menu_->setObjectName(QStringLiteral("menu"));
    addItems(menu_, {NF_, UF_, SF_});

    QMenu* faktury = menuBar()->addMenu(QStringLiteral("F&aktury"));
    faktury->setObjectName(QStringLiteral("faktury"));
    faktura_ = faktury->addMenu(QStringLiteral("Faktura"));
    faktura_->setObjectName(QStringLiteral("faktura"));
    addItems(faktura_, {NFaktura_, UFaktury_, SFaktury_, KFaktury_, Uhrazeno_});
    faktury->addSeparator();
    Polozka_ = faktury->addMenu(QStringLiteral("Položka"));
    Polozka_->setObjectName(QStringLiteral("Polozka"));
    addItems(Polozka_, {NPolozka_, Upolozky_, SPolozky_});
    faktury->addSeparator();
    faktury->addAction(Nastaveni_);
    faktury->addSeparator();
    faktury->addAction(Splatnost_);

    QMenu* data = menuBar()->addMenu(QStringLiteral("Data"));
    data->setObjectName(QStringLiteral("Data"));
    addItems(data, {VZ_, VZD_});

    QMenu* tisk = menuBar()->addMenu(QStringLiteral("&Tisk"));
    tisk->setObjectName(QStringLiteral("TiskN"));
    addItems(tisk, {TiskFaktury_, TiskPK_, ExportISDOC_, ExportISDOCObdobi_});
}

void MainWindow::buildToolbar() {
    tbNastroje_ = addToolBar(QStringLiteral("tbNastroje"));
    tbNastroje_->setObjectName(QStringLiteral("tbNastroje"));
    tbNastroje_->setMovable(false);
    tbNastroje_->setFloatable(false);
    tbNastroje_->setFixedHeight(px(510));
    tbNastroje_->setToolButtonStyle(Qt::ToolButtonIconOnly);

    // The listing button has no tooltip and no text of its own, so Qt shows none.
    tbTiskFirem_ = new QAction(this);
    tbTiskFirem_->setObjectName(QStringLiteral("tbTiskFirem"));

    // Row order decides the positions that toolbarButton counts. Nine buttons and three separators
    // make twelve, with tbTiskFirem last.
    const struct {
        QAction* action; // nullptr: separator
        const char* key;
        const char* tooltip;
    } buttons[] = {
        {NF_, "NFirma", "Přidání nové firmy (CTRL+N)"},
        {UF_, "UFirmy", "Upravení firmy (CTRL+U)"},
        {SF_, "OFirmy", "Odstranění firmy (Del)"},
        {nullptr, nullptr, nullptr},
        {NFaktura_, "NFaktura", "Přidání nové faktury ()"},
        {UFaktury_, "UFaktury", "Upravení faktury ( )"},
        {SFaktury_, "SFaktury", "Odstranění faktury ( )"},
        {nullptr, nullptr, nullptr},
        {VZ_, "ZD", "Vytvoření zálohy (CTRL+H)"},
        {VZD_, "VZD", "Vložení zálohovaných dat (CTRL+V)"},
        {nullptr, nullptr, nullptr},
        {tbTiskFirem_, "TiskFirem", nullptr},
    };
    for (const auto& b : buttons) {
        if (!b.action) {
            tbNastroje_->addSeparator();
            continue;
        }
        // The icon is found by the action's object name, such as NF; the row's key, such as
        // NFirma, goes into the action's data instead.
        b.action->setIcon(commandIcon(b.action->objectName()));
        b.action->setIconVisibleInMenu(false); // the menus show captions only
        b.action->setData(QString::fromUtf8(b.key));
        if (b.tooltip)
            b.action->setToolTip(QString::fromUtf8(b.tooltip));
        tbNastroje_->addAction(b.action);
    }
}

// NF_ is not in the list, so a firm can still be added while none is shown. Disabling an action
// also takes its shortcut out of eventFilter's search, and the key then goes to the focused widget
// as usual.
void MainWindow::setFirmShown(bool shown) {
    for (QAction* action : {UF_, SF_, TiskPK_})
        action->setEnabled(shown);
}

// Switches the commands for the shown invoice and its items together. NFaktura_ and
// ExportISDOCObdobi_ are not in the list and keep their state.
void MainWindow::setInvoiceShown(bool shown) {
    for (QAction* action : {UFaktury_, SFaktury_, KFaktury_, Uhrazeno_, NPolozka_, Upolozky_,
                            SPolozky_, TiskFaktury_, ExportISDOC_})
        action->setEnabled(shown);
}

void MainWindow::showOverdue() {
    // The known() test has to come before the count, or a read still in progress could be reported
    // as having no overdue invoices.
    const OverdueFacts& overdue = invoicePanel_->overdue();
    // Ten years of invoices are read while the window is idle.
    if (!overdue.known()) {
        lblPoSplatnosti_->setText(QStringLiteral("Po splatnosti: zjišťuje se…"));
        return;
    }
    const int count = overdue.overdueCount();
    if (count == 0) {
        lblPoSplatnosti_->setText(QStringLiteral("Po splatnosti: žádná faktura"));
        return;
    }
    // Czech plural forms: 1 faktura, 2 to 4 faktury, 5 and more faktur, so 22 also takes faktur.
    // Zero has already returned above.
    const QString invoices = count == 1                 ? QStringLiteral("faktura")
                             : count >= 2 && count <= 4 ? QStringLiteral("faktury")
                                                        : QStringLiteral("faktur");
    // The three values are filled in by a single arg() call, so a percent sign inside one of them
    // could not be mistaken for a placeholder.
    lblPoSplatnosti_->setText(
        QStringLiteral("Po splatnosti: %1 %2, celkem %3 Kč")
            .arg(QString::number(count), invoices, formatMoneyGrouped(overdue.overdueTotal())));
}

void MainWindow::popUpMenuOn(QAbstractItemView* view, QMenu* menu) {
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // Item views report this position in viewport coordinates. Mapping it through the view itself
    // would shift the menu by the frame and any headers.
    connect(view, &QWidget::customContextMenuRequested, this,
            [view, menu](const QPoint& pos) { menu->popup(view->viewport()->mapToGlobal(pos)); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The test is on the object receiving the key. An Escape that a child widget leaves unaccepted
    // is passed to its parent and is caught there if the parent is in the list.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        escapeCloses_.contains(watched)) {
        close();
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The cast drops receivers that are not widgets, and the window() test drops other
        // windows, so Delete pressed in a dialog is left to that dialog.
        if (widget && widget != this && widget->window() == this) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Modifiers are part of the comparison: Shift+Delete does not match the plain Delete
            // of SF_.
            const QKeySequence pressed(key->keyCombination());
            // In a search box Del deletes a letter, never the selected firm.
            if (qobject_cast<QLineEdit*>(widget) && pressed == QKeySequence(Qt::Key_Delete))
                return QMainWindow::eventFilter(watched, event);
            for (QAction* action : actions()) {
                if (action->isEnabled() && !action->shortcut().isEmpty() &&
                    action->shortcut() == pressed) {
                    // Qt sends ShortcutOverride before it tries shortcuts, and a widget that
                    // accepts it gets the key as ordinary input. Returning true keeps the event
                    // from the widget, and leaving it ignored tells Qt to go on to the shortcut.
                    // Ctrl+U in a search box thus triggers UF_ while that action is enabled.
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
    // Show events also arrive when a hidden or minimized window comes back. The flag keeps the
    // reads from being started again and leaves the window where the user moved it.
    if (!centred_) {
        centred_ = true;
        // The long reads begin once the window is up: start-up shows what is in front first.
        QTimer::singleShot(0, invoicePanel_, &InvoicePanel::readWhileIdle);
        if (const QScreen* screen = this->screen()) {
            // The frame geometry includes the title bar, and move() places the frame's corner, so
            // the whole window is centred: a frame 760 wide on an area 1920 wide starts 580 from
            // its left edge.
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
}

} // namespace korvana
