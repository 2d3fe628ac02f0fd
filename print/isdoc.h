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

// Writes the invoice as an ISDOC 6.0.2 document (UTF-8) into `out`. Every amount is the one the
// tax document prints for the same data. Only for an invoice that isdocRefusal lets through.
void writeIsdoc(const TaxDocumentData& data, const IsdocExtras& extras, QIODevice& out);

// The same document as bytes.
QByteArray isdocBytes(const TaxDocumentData& data, const IsdocExtras& extras);

} // namespace korvana
