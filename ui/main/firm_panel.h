#pragma once

#include <QWidget>

class QListWidget;
class QLabel;
class QPlainTextEdit;

namespace korvana {

class Database;

// The firm directory tab: the firm list lstFirma and the detail area Picture1.
class FirmPanel : public QWidget {
    Q_OBJECT
public:
    explicit FirmPanel(Database& db, QWidget* parent = nullptr);

    QListWidget* lstFirma() const { return lstFirma_; }
    QWidget* Picture1() const { return picture1_; }

    // The selected firm's name; empty when no entry is selected.
    QString currentName() const;
    int currentIndex() const;
    int count() const;
    // Selecting an entry runs the selection step.
    void selectIndex(int index);
    void selectName(const QString& name);

    // Refills the list in Czech name order and shows its first firm.
    void NacteniFirem();
    // Shows the firm whose name is the list's current text.
    void lstFirma_Click();

Q_SIGNALS:
    // The firm-shown (true) or no-firm (false) command state.
    void firmShown(bool shown);

private:
    Database& db_;
    QListWidget* lstFirma_ = nullptr;
    QWidget* picture1_ = nullptr;
};

} // namespace korvana
