#pragma once

#include <QDate>
#include <QLineEdit>

#include <optional>

class QCalendarWidget;

namespace korvana {

class Prompts;

// A date field that takes a date as people type it ("7.4.2025", "07.04.2025", "7.4.25",
// "7. 4. 2025", core/dates.h) and shows it in the short date form once the field is left. It is
// one stop of the Tab order; the calendar opens from the button at its end, or with Alt+Down or F4.
// A text that is no date stays as typed, so nothing is lost: the save asks check() first.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    // `caption` names the field in the message of check() ("Datum vystavení").
    DateEdit(const QString& caption, QWidget* parent);

    void setDate(QDate date);
    // Shows a stored short-date text; false, and nothing changed, when it is no such date.
    bool setStoredText(const QString& stored);

    // The date the text means; nothing when it means none.
    std::optional<QDate> date() const;
    // The date in the stored short form; empty when the text means no date.
    QString storedText() const;

    // For the save: true when the text means a date. Otherwise tells the user, naming the
    // field, puts the focus into it with its text selected and returns false.
    bool check(Prompts& prompts);

    // The calendar, while it is open; nullptr otherwise.
    QCalendarWidget* calendar() const;
    void showCalendar();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void tidy();

    QString caption_;
    QCalendarWidget* calendar_ = nullptr;
};

} // namespace korvana
