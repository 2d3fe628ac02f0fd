#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace korvana {

// The locale's short date form with a four-digit year (dd.MM.yyyy under Czech settings), so a
// stored invoice date never loses its century.
QString shortDateFormat();
QString formatShortDate(QDate date);
// Reads a date written by formatShortDate; nothing when the text is not such a date.
std::optional<QDate> readShortDate(const QString& text);

// readShortDate for many texts at once (the invoice search reads every invoice's issue date):
// the locale's form is worked out once, and the Czech form dd.MM.yyyy is read digit by digit.
class ShortDateReader {
public:
    ShortDateReader();
    std::optional<QDate> read(const QString& text) const;

private:
    QString format_;
    bool czech_ = false; // the form is dd.MM.yyyy
};

// Reads a date as people type it: day, month and year in the order of the locale's short date
// form, separated by a dot, slash or dash with blanks around it or not ("7.4.2025", "07.04.2025",
// "7. 4. 2025", "7.4.25"). A year of one or two digits is one of 2000 to 2099, a year of four
// digits from 1000 on is taken as written; nothing when the text is no such date (31.2.2025).
std::optional<QDate> readTypedDate(const QString& text);

// The general date-and-time form: short date and long time ("05.03.2024 14:30:00").
QString formatGeneralDateTime(const QDateTime& moment);

// An item's creation moment: seconds since 30 December 1899 00:00 local time, with the
// milliseconds, as a double (5 March 2024 14:30:00 gives 3918810600).
double creationMoment(const QDateTime& localMoment);

} // namespace korvana
