/*
 * Turns typed text into a date and back through the readers and formatter of core/dates.h. The
 * text of the line edit is the only state: date() reads it anew at each call, and storedText(),
 * check() and tidy() all build on that. Typed input gets the lenient reader, stored text the
 * strict one. The calendar popup is made at the first request, kept hidden between uses and writes
 * its choice back through setDate().
 */
#include "ui/widgets/date_edit.h"

#include "core/dates.h"
#include "core/prompts.h"
#include "ui/widgets/icons.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScreen>

namespace korvana {

DateEdit::DateEdit(const QString& caption, QWidget* parent) : QLineEdit(parent), caption_(caption) {
    // Room for "07. 04. 2025" typed with blanks, and a paste is no essay.
    setMaxLength(40);
    QAction* open = addAction(calendarIcon(), QLineEdit::TrailingPosition);
    open->setObjectName(QStringLiteral("calendar"));
    open->setToolTip(QStringLiteral("Kalendář (Alt+šipka dolů)"));
    connect(open, &QAction::triggered, this, &DateEdit::showCalendar);
    connect(this, &QLineEdit::editingFinished, this, &DateEdit::tidy);
}

void DateEdit::setDate(QDate date) {
    setText(formatShortDate(date));
}

bool DateEdit::setStoredText(const QString& stored) {
    // Only the program's own form: a stored text in another form could mean another day.
    const std::optional<QDate> date = readShortDate(stored);
    if (!date)
        return false;
    setDate(*date);
    return true;
}

std::optional<QDate> DateEdit::date() const {
    return readTypedDate(text());
}

QString DateEdit::storedText() const {
    const std::optional<QDate> read = date();
    return read ? formatShortDate(*read) : QString();
}

bool DateEdit::check(Prompts& prompts) {
    if (date())
        return true;
    const QString example = formatShortDate(QDate(2025, 4, 7));
    prompts.refuse(
        text().trimmed().isEmpty()
            ? QStringLiteral("Zadejte datum do pole „%1“, například %2.").arg(caption_, example)
            : QStringLiteral("V poli „%1“ není platné datum: „%2“. Zadejte den, měsíc "
                             "a rok, například %3.")
                  .arg(caption_, text(), example));
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return false;
}

// A popup closed by a click elsewhere is only hidden, so the pointer alone does not tell whether
// the calendar is open.
QCalendarWidget* DateEdit::calendar() const {
    return calendar_ && calendar_->isVisible() ? calendar_ : nullptr;
}

void DateEdit::showCalendar() {
    if (!calendar_) {
        calendar_ = new QCalendarWidget(this);
        calendar_->setObjectName(QStringLiteral("calendarPopup"));
        calendar_->setWindowFlags(Qt::Popup);
        calendar_->setGridVisible(true);
        calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // Connected to both signals because a mouse click and the Enter key report a choice
        // differently; a second call with the same day changes nothing more.
        auto choose = [this](QDate chosen) {
            setDate(chosen);
            calendar_->hide();
            setFocus(Qt::PopupFocusReason);
        };
        connect(calendar_, &QCalendarWidget::clicked, this, choose);
        connect(calendar_, &QCalendarWidget::activated, this, choose);
    }
    // Text that means no date opens the calendar on today. Selecting a day here emits neither
    // clicked nor activated, so the field's text stays as it was.
    calendar_->setSelectedDate(date().value_or(QDate::currentDate()));
    calendar_->adjustSize();
    // Below the field, or above it where the screen ends.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + calendar_->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - calendar_->height());
        // With a screen from 0 to 1919 and a calendar 250 wide, a field at 1800 opens it at 1669.
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow, when the calendar is wider than the screen.
        at.setX(std::clamp(at.x(), room.left(),
                           std::max(room.left(), room.right() - calendar_->width())));
    }
    calendar_->move(at);
    calendar_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void DateEdit::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) ||
        (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier)) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Calls tidy() itself because the line edit does not emit editingFinished for every loss of focus,
// for example to a popup or another window.
void DateEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    tidy();
}

void DateEdit::tidy() {
    // A date is shown the way it is stored; a text that is none stays for the user to mend.
    const std::optional<QDate> read = date();
    // Setting an equal text again would still move the caret and clear the undo history.
    if (read && text() != formatShortDate(*read))
        setDate(*read);
}

} // namespace korvana
