#include "print/pdf_save.h"

#include "core/paths.h"
#include "core/prompts.h"
#include "print/output.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace korvana {
namespace {

const QString writeFailureTitle = QStringLiteral("Chyba zápisu");

// Writes the document to `path` through a temporary file in the same folder; the file device's
// error when it fails.
QFileDevice::FileError writeAtomically(const PageSource& source, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.error();
    if (!writePdf(source, file)) {
        file.cancelWriting();
        return file.error() != QFileDevice::NoError ? file.error() : QFileDevice::WriteError;
    }
    if (!file.commit())
        return file.error() != QFileDevice::NoError ? file.error() : QFileDevice::WriteError;
    return QFileDevice::NoError;
}

void reportWriteFailure(Prompts& prompts, QFileDevice::FileError error) {
    // A full disk is the one failure with a remedy of its own; anything else means the target
    // cannot be written.
    if (error == QFileDevice::ResourceError)
        prompts.refuse(QStringLiteral("Na disku není dostatek místa!!!"), writeFailureTitle);
    else
        prompts.refuse(QStringLiteral("Disk je chráněn proti zápisu!!!"), writeFailureTitle);
}

} // namespace

void UlozeniDoPDF(const PageSource& source, Prompts& prompts, const Paths& paths) {
    const QString folder = paths.pdfFolder();
    if (!QDir().mkpath(folder)) {
        reportWriteFailure(prompts, QFileDevice::PermissionsError);
        return;
    }

    FileRequest request;
    request.mode = FileRequest::Mode::Save;
    request.title = QStringLiteral("Uložení...");
    request.folder = folder;
    request.fileName = QStringLiteral("firmy");
    request.filter = QStringLiteral("Adobe PDF files (*.pdf)|*.pdf");
    // No default extension: the name is written as the user left it.
    const std::optional<QString> chosen = prompts.chooseFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    const QString& path = *chosen;

    if (QFileInfo::exists(path)) {
        const Message overwrite{
            QStringLiteral("Soubor pod tímto názvem již existuje, chcete ho přepsat ?"),
            QStringLiteral("Upozornění !!!"), Icon::Exclamation, Buttons::YesNo, Answer::Yes};
        if (prompts.ask(overwrite) != Answer::Yes)
            return;
    }

    QFileDevice::FileError error = QFileDevice::NoError;
    {
        BusyScope busy(prompts);
        error = writeAtomically(source, path);
    }
    if (error != QFileDevice::NoError) {
        reportWriteFailure(prompts, error);
        return;
    }
    prompts.inform(QStringLiteral("Výpis byl uložen do ") + path, QStringLiteral("Uloženo.."));
}

} // namespace korvana
