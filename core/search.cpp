#include "core/search.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

namespace korvana {
namespace {

// The folded form of U+0000 .. U+017F (ASCII, Latin-1 and Latin Extended-A, where every Czech
// letter lives), worked out once from Unicode's decompositions; 0 where the folding takes more
// than one character (ß) or none.
std::array<char16_t, 0x180> makeTable() {
    std::array<char16_t, 0x180> table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        const QString decomposed =
            QString(QChar(char16_t(c))).normalized(QString::NormalizationForm_D);
        const QString folded = decomposed.left(1).toCaseFolded();
        table[c] = folded.size() == 1 ? folded[0].unicode() : 0;
    }
    return table;
}

const std::array<char16_t, 0x180>& table() {
    static const std::array<char16_t, 0x180> folded = makeTable();
    return folded;
}

bool isCombiningMark(QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

} // namespace

QString foldForSearch(QStringView text) {
    const auto& fast = table();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < fast.size() && fast[c] != 0) {
            out += QChar(fast[c]);
            continue;
        }
        if (isCombiningMark(text[i]))
            continue; // a mark typed apart from its letter
        // Rare outside the table: a surrogate pair or any other script, folded as Unicode says.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString decomposed =
            text.mid(i, length).toString().normalized(QString::NormalizationForm_D);
        for (const QChar d : decomposed.toCaseFolded())
            if (!isCombiningMark(d))
                out += d;
        i += length - 1;
    }
    return out;
}

InvoiceSearch readInvoiceSearch(QStringView text) {
    InvoiceSearch search;
    const QStringView t = text.trimmed();
    search.folded = foldForSearch(t);
    const auto allDigits = [](QStringView part) {
        return !part.isEmpty() && std::all_of(part.begin(), part.end(),
                                              [](QChar c) { return c.isDigit() && c < u'\x80'; });
    };
    const qsizetype dot = t.indexOf(u'.');
    const QStringView yearText = dot < 0 ? t : t.mid(dot + 1);
    const QStringView monthText = dot < 0 ? QStringView() : t.left(dot);
    if (yearText.size() != 4 || !allDigits(yearText))
        return search;
    if (dot >= 0) {
        if (monthText.size() > 2 || !allDigits(monthText))
            return search;
        const int month = monthText.toInt();
        if (month < 1 || month > 12)
            return search;
        search.month = month;
    }
    search.year = yearText.toInt();
    return search;
}

bool matches(const InvoiceSearch& search, const SearchableInvoice& invoice) {
    if (search.folded.isEmpty())
        return true;
    if (search.year != 0 && invoice.issued.isValid() && invoice.issued.year() == search.year &&
        (search.month == 0 || invoice.issued.month() == search.month))
        return true;
    // The number written out on the stack: a QString for each invoice at every keystroke
    // would cost more than the comparing.
    char digits[11]; // "-2147483648"
    const auto written = std::to_chars(std::begin(digits), std::end(digits), invoice.number);
    return QLatin1StringView(digits, written.ptr).contains(search.folded) ||
           invoice.customer.contains(search.folded) || invoice.ico.contains(search.folded);
}

} // namespace korvana
