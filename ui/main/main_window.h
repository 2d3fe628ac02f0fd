#pragma once

#include <QMainWindow>

class QAbstractItemView;
class QAction;
class QLabel;
class QMenu;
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

    // For tests and accessibility tools, which find commands the way a user names them; the
    // program itself holds each command's action as a member.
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
    void connectPrintCommands();   // ui/printing/print_commands.cpp
    void connectDataCommands();    // ui/data/data_commands.cpp
    // The command states, each switched here and nowhere else.
    void setFirmShown(bool shown);
    void setInvoiceShown(bool shown);
    // The status bar's count and sum of the overdue invoices.
    void showOverdue();
    // The right mouse button on `view` pops up `menu`: same items, same states.
    void popUpMenuOn(QAbstractItemView* view, QMenu* menu);

    Session& session_;
    Prompts& prompts_;
    QTabWidget* ctab_ = nullptr;
    QToolBar* tbNastroje_ = nullptr;
    FirmPanel* firmPanel_ = nullptr;
    InvoicePanel* invoicePanel_ = nullptr;

    // One action per command, named as its menu item; the ones with a toolbar button carry the
    // button's key as data. Menu, toolbar and popup menus show the same action, so one
    // setEnabled switches all of them.
    QAction* NF_ = nullptr;          // "&Nová firma", button NFirma
    QAction* UF_ = nullptr;          // "&Upravení firmy", button UFirmy
    QAction* SF_ = nullptr;          // "&Smazání firmy", button OFirmy
    QAction* NFaktura_ = nullptr;    // "&Nová faktura", button NFaktura
    QAction* UFaktury_ = nullptr;    // "&Upravení faktury", button UFaktury
    QAction* SFaktury_ = nullptr;    // "&Smazání faktury", button SFaktury
    QAction* KFaktury_ = nullptr;    // "&Kopie faktury"
    QAction* Uhrazeno_ = nullptr;    // "Uhrazeno...", the paid date of the selected invoice
    QAction* NPolozka_ = nullptr;    // "Nová položka", beside the panel button cmdNP
    QAction* Upolozky_ = nullptr;    // "Upravení položky", beside cmdUP
    QAction* SPolozky_ = nullptr;    // "Smazání položky", beside cmdSP
    QAction* Nastaveni_ = nullptr;   // "Nastavení", the VAT rates
    QAction* Splatnost_ = nullptr;   // "Splatnost faktur", the due period of new invoices
    QAction* VZ_ = nullptr;          // "Vytvoření zálohy", button ZD
    QAction* VZD_ = nullptr;         // "Vložení zálohovaných dat", button VZD
    QAction* TiskFaktury_ = nullptr; // "Faktury", beside the panel button cmdfaktura
    QAction* TiskPK_ = nullptr;      // "&Výpis firem"
    QAction* ExportISDOC_ = nullptr; // "Export ISDOC...", the selected invoice, like TiskFaktury
    QAction* ExportISDOCObdobi_ = nullptr; // "Export ISDOC za období..."
    // The toolbar's firm listing runs TiskPK's routine but is never switched off, while TiskPK
    // follows the firm panel: two states, so an action of its own.
    QAction* tbTiskFirem_ = nullptr;
    // The menus that also pop up over the lists and the grid.
    QMenu* menu_ = nullptr;    // "&Firmy", over lstFirma
    QMenu* faktura_ = nullptr; // "Faktura", over lstFaktura
    QMenu* Polozka_ = nullptr; // "Položka", over GPolozka
    // The firm list, the firm details, the invoice list and the items grid.
    QList<QObject*> escapeCloses_;
    bool centred_ = false;
    QLabel* lblPoSplatnosti_ = nullptr; // in the status bar
};

} // namespace korvana
