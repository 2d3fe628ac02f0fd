#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace korvana {

// A file carried inside a PDF as the document's other form, the way ISDOC.PDF readers find the
// invoice's XML beside its pages.
struct PdfAttachment {
    QString fileName;
    QByteArray data;
    QString mimeType;
};

// Takes a PDF that QPdfWriter wrote with `attachment` added (QPdfWriter::addFileAttachment) and
// makes the attachment the document's alternative form: its filespec dictionary gets
// /AFRelationship /Alternative and /UF, its stream its MIME subtype, and the catalog an /AF array
// naming it. Nothing when the PDF cannot be read or holds no such attachment.
std::optional<QByteArray> markAlternativeForm(const QByteArray& pdf,
                                              const PdfAttachment& attachment);

} // namespace korvana
