#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <optional>

class QIODevice;

namespace korvana {

struct TaxDocumentData;

// What an ISDOC invoice carries beyond the tax document itself.
struct IsdocExtras {
    QUuid uuid;      // the invoice's own, the same on every export
    QString dueDate; // the stored due date; empty when the invoice has none
    QString iban;    // the supplier's account as an IBAN; empty when it gives none
};

// The attachment name ISDOC.PDF readers look for.
inline constexpr const char* kIsdocAttachmentName = "invoice.isdoc";

// Why the invoice cannot be exported, naming the invoice and the field, in Czech; nothing when it
// can. An invoice without items, or with a stored date that does not read as a date, is refused.
std::optional<QString> isdocRefusal(const TaxDocumentData& data, const IsdocExtras& extras);

// The invoice as an ISDOC 6.0.2 document in UTF-8. Every amount is the one the tax document
// prints for the same data. Only for an invoice that isdocRefusal lets through.
QByteArray isdocBytes(const TaxDocumentData& data, const IsdocExtras& extras);
// The same bytes written to `out` as they are made (on a device the writer copies its own markup
// as it is; into a string it would make a string of every bracket and indent). False when a
// write to `out` failed.
bool writeIsdoc(QIODevice& out, const TaxDocumentData& data, const IsdocExtras& extras);

} // namespace korvana
