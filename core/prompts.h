#pragma once

#include <QString>

#include <optional>

class QPrinter;

namespace korvana {

// What a routine may ask the user. The program answers through Qt dialogs (ui/qt_prompts.h);
// tests answer from a script and record what was asked.

enum class Icon { None, Information, Question, Exclamation, Critical };
enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

struct Message {
    QString text;
    QString title; // empty: the product name
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Answer defaultAnswer = Answer::Ok;
};

struct FileRequest {
    // Folder: an existing folder is chosen; the filter and the file name are not used.
    enum class Mode { Save, Open, Folder };
    Mode mode = Mode::Save;
    QString title;
    QString folder;
    QString fileName;
    // As the original dialogs wrote it: "Korvana (*.adm)|*.adm".
    QString filter;
};

struct PrintRequest {
    QString documentName;
    int pageCount = 0;
};

struct PageRange {
    int first = 1;
    int last = 1;
};

class Prompts {
public:
    virtual ~Prompts() = default;

    // Shows a message box and returns the button pressed.
    virtual Answer ask(const Message& message) = 0;

    // A file dialog: the chosen full path, or nothing when the user cancelled.
    virtual std::optional<QString> chooseFile(const FileRequest& request) = 0;

    // The print dialog on `printer`: the chosen page range, or nothing when cancelled. On a
    // confirmation the printer is set up as the user chose.
    virtual std::optional<PageRange> choosePrinter(QPrinter& printer,
                                                   const PrintRequest& request) = 0;

    // The hourglass on the main window while something slow runs; false restores the arrow.
    virtual void setBusy(bool busy) = 0;

    // Shorthands for the message kinds the program uses.
    void inform(const QString& text, const QString& title);
    void refuse(const QString& text, const QString& title = QString());
    void warn(const QString& text, const QString& title); // OK, no icon
    bool confirm(const QString& text, const QString& title, Icon icon = Icon::Question);
};

// Hourglass for one scope; the arrow comes back on every way out.
class BusyScope {
public:
    explicit BusyScope(Prompts& prompts) : prompts_(prompts) { prompts_.setBusy(true); }
    ~BusyScope() { prompts_.setBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Prompts& prompts_;
};

} // namespace korvana
