#pragma once

#include "store/firms.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace korvana {

class Prompts;

// frmFirma: the modal editor of one firm. It shows and guards its fields; "Uložit" hands the row
// to whoever opened it (saveRequested), which writes it and then closes the window with accept()
// or keeps it open with refuseDuplicate().
class FirmEditor : public QDialog {
    Q_OBJECT
public:
    enum class Mode { New, Edit };

    explicit FirmEditor(Prompts& prompts, QWidget* parent = nullptr);
    ~FirmEditor() override;

    Mode mode() const { return mode_; }
    void setMode(Mode mode) { mode_ = mode; }
    // Sets every field from `firm`; each setting is a change, so the length guard runs.
    void fill(const FirmRow& firm);
    // The eighteen fields as a row.
    FirmRow row() const;

    // The name is taken: says so, puts the caret in txtFirma (its text selected when
    // `selectName`) and switches Uložit off until the name changes.
    void refuseDuplicate(bool selectName);

Q_SIGNALS:
    // Uložit was pressed with a name; the window stays open.
    void saveRequested(const FirmRow& firm);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field;

    void build();
    // Whether the numbers look right, or the user wants them saved as they are; otherwise the
    // caret goes to the first that looks wrong.
    bool numbersAccepted();
    void changed(Field& field);

    Prompts& prompts_;
    Mode mode_ = Mode::New;
    std::vector<Field> fields_;
    QLineEdit* txtFirma_ = nullptr;
    QPushButton* cmdStorno_ = nullptr;
    QPushButton* cmdUlozitP_ = nullptr;
};

} // namespace korvana
