#pragma once

#include <QDialog>

#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace korvana {

class MainWindow;
struct FirmRow;

// frmFirma: the modal editor of one firm. Its save writes the row at once, refreshes the main
// window's firm list and closes the window.
class FirmEditor : public QDialog {
    Q_OBJECT
public:
    enum class Mode { New, Edit };

    explicit FirmEditor(MainWindow& window);
    ~FirmEditor() override;

    void setMode(Mode mode) { mode_ = mode; }
    // Sets every field from `firm`; each setting is a change, so the length guard runs.
    void fill(const FirmRow& firm);
    // The eighteen fields as a row.
    FirmRow row() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field;

    void build();
    void changed(Field& field);
    void save();
    void refuseDuplicate(bool selectName);

    MainWindow& window_;
    Mode mode_ = Mode::New;
    std::vector<Field> fields_;
    QLineEdit* txtFirma_ = nullptr;
    QPushButton* cmdStorno_ = nullptr;
    QPushButton* cmdUlozitP_ = nullptr;
};

} // namespace korvana
