/*
 * Turns the embedded file of a finished PDF into the document's alternative form, working in
 * memory. qpdf parses the bytes, the file's specification dictionary is looked up by name and
 * edited, and the whole document is written out into a new byte array. The input array is left
 * unchanged.
 */
#include "print/pdf_attachment.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace korvana {

std::optional<QByteArray> markAlternativeForm(const QByteArray& pdf,
                                              const PdfAttachment& attachment) {
    try {
        QPDF doc;
        doc.setSuppressWarnings(true);
        // qpdf reads from the memory of `pdf` without copying it, so those bytes must stay in
        // place until the writer is done. The file name here only labels messages.
        doc.processMemoryFile("document.pdf", pdf.constData(), static_cast<size_t>(pdf.size()));
        const std::string name = attachment.fileName.toStdString();
        QPDFEmbeddedFileDocumentHelper files(doc);
        const std::shared_ptr<QPDFFileSpecObjectHelper> found = files.getEmbeddedFile(name);
        if (!found)
            return std::nullopt;
        QPDFObjectHandle spec = found->getObjectHandle();
        // /AF lists the filespec dictionary by reference, and the name tree must point at that same
        // object.
        if (!spec.isIndirect()) {
            spec = doc.makeIndirectObject(spec);
            files.replaceEmbeddedFile(name, QPDFFileSpecObjectHelper(spec));
        }
        QPDFFileSpecObjectHelper helper(spec);
        helper.setFilename(name, name);
        spec.replaceKey("/AFRelationship", QPDFObjectHandle::newName("/Alternative"));
        // Qt puts the MIME type on the filespec dictionary; readers look for it on the stream.
        spec.removeKey("/Subtype");
        QPDFEFStreamObjectHelper(helper.getEmbeddedFileStream())
            .setSubtype(attachment.mimeType.toStdString());
        doc.getRoot().replaceKey("/AF", QPDFObjectHandle::newArray({spec}));

        QPDFWriter writer(doc);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        // Copies the bytes, since `out` releases its buffer on return.
        return QByteArray(reinterpret_cast<const char*>(out->getBuffer()),
                          static_cast<qsizetype>(out->getSize()));
    } catch (const std::exception&) {
        // qpdf reports damaged input by throwing; the caller gets an empty result instead, which
        // writePdf turns into false.
        return std::nullopt;
    }
}

} // namespace korvana
