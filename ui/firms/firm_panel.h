#pragma once

#include <QWidget>

#include <vector>

class QListWidget;
class QLabel;
class QPlainTextEdit;

namespace korvana {

class Database;
struct FirmRow;

// The firm directory tab: the firm list lstFirma and the detail area Picture1 with the selected
// firm's sixteen bordered labels and its read-only note box lblPoznamka.
class FirmPanel : public QWidget {
    Q_OBJECT
public:
    explicit FirmPanel(Database& db, QWidget* parent = nullptr);

    // Everything that reads the list or the details first runs a refill still put off.
    QListWidget* lstFirma();
    QWidget* Picture1();
    QPlainTextEdit* lblPoznamka();

    // The selected firm's name; empty when no entry is selected.
    QString currentName();
    int currentIndex();
    int count();
    // Selecting an entry runs the selection step.
    void selectIndex(int index);
    void selectName(const QString& name);

    // Refills the list in Czech name order and shows its first firm.
    void NacteniFirem();
    // Start-up's refill, put off until the panel is shown or anything reads it: the panel starts
    // behind the invoice tab, and ordering ten thousand names is most of a start-up. The firm
    // commands get the state the refill will give them at once.
    void NacteniFiremWhenNeeded();
    // Shows the firm whose name is the list's current text.
    void lstFirma_Click();

Q_SIGNALS:
    // The firm-shown (true) or no-firm (false) command state.
    void firmShown(bool shown);
    // A double click on the list, a click on a detail or the note box taking the focus: the
    // user asks to edit the selected firm.
    void editRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildDetailArea();
    void runPendingRefill();
    // Fills the seventeen display fields from `firm`; nullptr blanks them.
    void showFirm(const FirmRow* firm);

    Database& db_;
    QListWidget* lstFirma_ = nullptr;
    QWidget* picture1_ = nullptr;
    std::vector<QLabel*> labels_; // the sixteen bordered labels, in the order of their table
    QPlainTextEdit* lblPoznamka_ = nullptr;
    bool refillPending_ = false;
};

} // namespace korvana
