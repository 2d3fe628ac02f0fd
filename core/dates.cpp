#include "core/dates.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace korvana {

QString shortDateFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString formatShortDate(QDate date) {
    return QLocale().toString(date, shortDateFormat());
}

namespace {

// readShortDate with the locale's short date form already worked out.
std::optional<QDate> readShortDate(const QString& text, const QString& format) {
    const QString trimmed = text.trimmed();
    // Only the form the program writes: a two-digit year would be read into the wrong century.
    const QDate date = QLocale().toDate(trimmed, format);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

std::optional<QDate> readShortDate(const QString& text) {
    return readShortDate(text, shortDateFormat());
}

ShortDateReader::ShortDateReader()
    : format_(shortDateFormat()), czech_(format_ == QLatin1String("dd.MM.yyyy")) {}

std::optional<QDate> ShortDateReader::read(const QString& text) const {
    if (!czech_)
        return readShortDate(text, format_);
    const QStringView t = QStringView(text).trimmed();
    if (t.size() != 10 || t[2] != u'.' || t[5] != u'.')
        return std::nullopt;
    // -1 when a character is not an ASCII digit.
    const auto number = [t](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            if (t[i] < u'0' || t[i] > u'9')
                return -1;
            value = value * 10 + (t[i].unicode() - u'0');
        }
        return value;
    };
    const int year = number(6, 4);
    const int month = number(3, 2);
    const int day = number(0, 2);
    // A negative year makes a valid QDate, so a stray character must not reach it.
    if (year < 0 || month < 0 || day < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDate> readTypedDate(const QString& text) {
    static const QRegularExpression shape(
        QStringLiteral("^\\s*([0-9]{1,4})\\s*[./-]\\s*([0-9]{1,4})\\s*[./-]\\s*([0-9]{1,4})\\s*$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;

    // Where day, month and year stand in the locale's form: dd.MM.yyyy, M/d/yyyy, yyyy-MM-dd.
    const QString format = shortDateFormat();
    struct Part {
        qsizetype at;
        char letter;
    } parts[] = {{format.indexOf(QLatin1Char('d')), 'd'},
                 {format.indexOf(QLatin1Char('M')), 'M'},
                 {format.indexOf(QLatin1Char('y')), 'y'}};
    std::sort(std::begin(parts), std::end(parts),
              [](const Part& a, const Part& b) { return a.at < b.at; });

    int day = 0;
    int month = 0;
    int year = 0;
    for (int i = 0; i < 3; ++i) {
        const QString digits = match.captured(i + 1);
        const int value = digits.toInt();
        switch (parts[i].letter) {
        case 'd':
            if (digits.size() > 2)
                return std::nullopt;
            day = value;
            break;
        case 'M':
            if (digits.size() > 2)
                return std::nullopt;
            month = value;
            break;
        default:
            // Three digits, or four below 1000, are a slip of the finger, not a year.
            if (digits.size() <= 2)
                year = 2000 + value;
            else if (digits.size() == 4 && value >= 1000)
                year = value;
            else
                return std::nullopt;
            break;
        }
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString formatGeneralDateTime(const QDateTime& moment) {
    // The long time form without a time zone name.
    QString time = QLocale().timeFormat(QLocale::LongFormat);
    time.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
    return QLocale().toString(moment, shortDateFormat() + QLatin1Char(' ') + time.trimmed());
}

double creationMoment(const QDateTime& localMoment) {
    static const QDate epoch(1899, 12, 30);
    const qint64 days = epoch.daysTo(localMoment.date());
    const int msecs = localMoment.time().msecsSinceStartOfDay();
    return static_cast<double>(days) * 86400.0 + msecs / 1000.0;
}

} // namespace korvana
