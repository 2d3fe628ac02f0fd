#include "print/pdf_save.h"

#include "core/paths.h"
#include "core/prompts.h"
#include "print/file_save.h"
#include "print/output.h"

namespace korvana {

void UlozeniDoPDF(const PageSource& source, Prompts& prompts, const Paths& paths,
                  const AttachmentSource& attachment) {
    FileRequest request;
    request.mode = FileRequest::Mode::Save;
    request.title = QStringLiteral("Uložení...");
    request.folder = paths.pdfFolder();
    request.fileName = QStringLiteral("firmy");
    request.filter = QStringLiteral("Adobe PDF files (*.pdf)|*.pdf");
    // No default extension: the name is written as the user left it.
    const std::optional<QString> path = chooseSaveTarget(prompts, request);
    if (!path)
        return;

    QFileDevice::FileError error = QFileDevice::NoError;
    {
        BusyScope busy(prompts);
        const std::optional<PdfAttachment> file = attachment ? attachment() : std::nullopt;
        error = writeBeside(*path, [&](QIODevice& out) {
            return writePdf(source, out, QString(), file ? &*file : nullptr);
        });
    }
    if (error != QFileDevice::NoError) {
        reportWriteFailure(prompts, error);
        return;
    }
    prompts.inform(QStringLiteral("Výpis byl uložen do ") + *path, QStringLiteral("Uloženo.."));
}

} // namespace korvana
