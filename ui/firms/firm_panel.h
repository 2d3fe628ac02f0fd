#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QLineEdit;
class QListView;
class QLabel;
class QPlainTextEdit;
class QTimer;

namespace korvana {

class Database;
struct FirmRow;

class FirmList;
class FirmLoad;
class IdleWork;

// The firm directory tab: the search box txtHledatFirmu, the firm list lstFirma and the detail
// area Picture1 with the selected firm's sixteen bordered labels and its read-only note box
// lblPoznamka.
class FirmPanel : public QWidget {
    Q_OBJECT
public:
    explicit FirmPanel(Database& db, QWidget* parent = nullptr);
    ~FirmPanel() override;

    // Everything that reads the list or the details first runs a refill still put off.
    QListView* lstFirma();
    QLineEdit* txtHledatFirmu() const { return txtHledat_; }
    QWidget* Picture1();
    QPlainTextEdit* lblPoznamka();

    // The selected firm's name; empty when no entry is selected.
    QString currentName();
    // The selected firm's row in the file; 0 when no entry is selected.
    std::int64_t currentRowId();
    int currentIndex();
    int count();
    // Every firm's name in Czech order, the search aside.
    QStringList allNames();
    // Selecting an entry runs the selection step.
    void selectIndex(int index);
    void selectName(const QString& name);

    // Refills the list in Czech name order and shows its first firm: at once while the panel is
    // shown, else as NacteniFiremWhenNeeded.
    void NacteniFirem();
    // After one firm was written or deleted: that firm alone moves to its place in the list (or
    // leaves it), without ordering every name again. Nothing is selected; the caller selects.
    void refreshFirm(std::int64_t rowId);
    // Start-up's refill, done in slices while the window is idle once it is up (at once when the
    // panel is shown before then, the list empty under a busy cursor until it is ready), and
    // finished at once when anything reads it before then: the panel starts behind the invoice
    // tab, and ordering a hundred thousand names would be most of a start-up.
    // The firm commands are on when the table holds a firm; a command reads the list first, so
    // the refill settles the state before anything acts (a firm without a name, which only a
    // file from elsewhere holds, sorts first and turns them off).
    void NacteniFiremWhenNeeded();
    // Whether a refill is still under way (read in slices or not begun).
    bool refilling() const { return refillPending_; }
    // The refill's slices begin this long after it is asked for, so the window is drawn first.
    static constexpr int kRefillDelayMs = 100;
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
    // The refill's list is ready: it goes into the view, and the first firm is shown.
    void refillDone();
    // Fills the seventeen display fields from `firm`; nullptr blanks them.
    void showFirm(const FirmRow* firm);

    // The search box's text changed: the list shows the firms that match, and the selection
    // stays on the firm it was on when that one is still shown, else on the first one.
    void searchChanged();
    bool isSelected(int row) const;

    Database& db_;
    QLineEdit* txtHledat_ = nullptr;
    QListView* lstFirma_ = nullptr;
    FirmList* firms_ = nullptr;
    QWidget* picture1_ = nullptr;
    std::vector<QLabel*> labels_; // the sixteen bordered labels, in the order of their table
    QPlainTextEdit* lblPoznamka_ = nullptr;
    bool refillPending_ = false;
    std::unique_ptr<FirmLoad> load_;
    IdleWork* loadWork_ = nullptr;
    IdleWork* releaseWork_ = nullptr; // frees the list a refill replaced
    QTimer* loadStart_ = nullptr;
    // A click on the list runs the selection step unless pressing the button already ran it by
    // changing the selected entry.
    int stepsRun_ = 0;
    int stepsAtPress_ = -1;
};

} // namespace korvana
