#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace korvana {

// Text as the search boxes compare it: lower case, without diacritics ("Šťastný" -> "stastny"),
// so that a typed "stastny" or "CHRUDIM" finds the name however it is written. Characters
// without a Latin base letter keep their case-folded form.
QString foldForSearch(QStringView text);

// What was typed into the invoice search box: text to find in the invoice number or in the
// customer's name or IČO, and, when the text is a period ("2024", "3.2024" or "03.2024"), that
// period of issue dates.
struct InvoiceSearch {
    QString folded;
    int year = 0;  // 0: the text is no period
    int month = 0; // 1 .. 12; 0: the whole year
};
InvoiceSearch readInvoiceSearch(QStringView text);

// One invoice as the search box compares it; `customer` and `ico` folded for the search.
struct SearchableInvoice {
    std::int32_t number = 0;
    QString customer, ico;
    QDate issued; // invalid when the stored date cannot be read
};
bool matches(const InvoiceSearch& search, const SearchableInvoice& invoice);

} // namespace korvana
