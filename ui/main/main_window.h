#pragma once

#include <QMainWindow>

class QAbstractItemView;
class QAction;
class QTabWidget;
class QToolBar;

namespace korvana {

class Session;
class Prompts;
class FirmPanel;
class InvoicePanel;

// frmFakturace: the main window. Constructing it runs start-up steps 6 to 9 on an open session;
// closing it ends the program.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Session& session, Prompts& prompts, QWidget* parent = nullptr);

    Session& session() { return session_; }
    Prompts& prompts() { return prompts_; }
    FirmPanel& firmPanel() { return *firmPanel_; }
    InvoicePanel& invoicePanel() { return *invoicePanel_; }

    // Tab 0 "Adresář firem", tab 1 "Faktury".
    void selectTab(int index);

    // A menu item by its name (NF, UF, ..., TiskPK).
    QAction* menuItem(const QString& name) const;
    // A toolbar position 1 to 12 (separators counted); nullptr for a separator.
    QAction* toolbarButton(int position) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    // Each area wires its own commands (and popup menus) to its routines, in its own file.
    void connectFirmCommands();    // ui/firms/firm_commands.cpp
    void connectInvoiceCommands(); // ui/invoices/invoice_commands.cpp
    void connectItemCommands();    // ui/invoices/item_commands.cpp
    void connectPrintCommands();   // ui/main/print_commands.cpp
    void connectDataCommands();    // ui/main/data_commands.cpp
    void setFirmShown(bool shown);
    void setInvoiceShown(bool shown);
    // The right mouse button on `view` pops up the menu named `menuName`: same items, same states.
    void popUpMenuOn(QAbstractItemView* view, const char* menuName);

    Session& session_;
    Prompts& prompts_;
    QTabWidget* ctab_ = nullptr;
    QToolBar* tbNastroje_ = nullptr;
    FirmPanel* firmPanel_ = nullptr;
    InvoicePanel* invoicePanel_ = nullptr;
    QList<QAction*> toolbarPositions_;
    // The firm list, the firm details, the invoice list and the items grid.
    QList<QObject*> escapeCloses_;
    bool centred_ = false;
};

} // namespace korvana
