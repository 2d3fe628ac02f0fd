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

// The general date-and-time form: short date and long time ("05.03.2024 14:30:00").
QString formatGeneralDateTime(const QDateTime& moment);

// An item's creation moment: seconds since 30 December 1899 00:00 local time, with the
// milliseconds, as a double (5 March 2024 14:30:00 gives 3918810600).
double creationMoment(const QDateTime& localMoment);

} // namespace korvana
