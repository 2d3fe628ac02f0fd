/*
 * Splits a save into a question, a write and a message, with no state kept between them. The path
 * from chooseSaveTarget is meant for writeBeside, which shows nothing itself and only returns an
 * error code; reportWriteFailure turns such a code into the text the user sees.
 */
#include "print/file_save.h"

#include "core/prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace korvana {

std::optional<QString> chooseSaveTarget(Prompts& prompts, const FileRequest& request) {
    // mkpath also succeeds when the folder already exists. It gives no error code, so a fixed
    // PermissionsError stands in and selects the write-protected text.
    if (!QDir().mkpath(request.folder)) {
        reportWriteFailure(prompts, QFileDevice::PermissionsError);
        return std::nullopt;
    }
    std::optional<QString> chosen = prompts.chooseFile(request);
    // An empty path counts as a cancelled dialog.
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    if (QFileInfo::exists(*chosen)) {
        const Message overwrite{
            QStringLiteral("Soubor pod tímto názvem již existuje, chcete ho přepsat ?"),
            QStringLiteral("Upozornění !!!"), Icon::Exclamation, Buttons::YesNo, Answer::Yes};
        if (prompts.ask(overwrite) != Answer::Yes)
            return std::nullopt;
    }
    return chosen;
}

QFileDevice::FileError writeBeside(const QString& path,
                                   const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.error();
    if (!write(file)) {
        file.cancelWriting();
        return file.error() != QFileDevice::NoError ? file.error() : QFileDevice::WriteError;
    }
    // Buffered data is flushed here, so a full disk may show only now; until the commit succeeds,
    // `path` keeps its old content.
    if (!file.commit())
        return file.error() != QFileDevice::NoError ? file.error() : QFileDevice::WriteError;
    return QFileDevice::NoError;
}

QString writeFailureText(QFileDevice::FileError error) {
    // A full disk is the one failure with a remedy of its own; anything else means the target
    // cannot be written.
    return error == QFileDevice::ResourceError ? QStringLiteral("Na disku není dostatek místa!!!")
                                               : QStringLiteral("Disk je chráněn proti zápisu!!!");
}

void reportWriteFailure(Prompts& prompts, QFileDevice::FileError error) {
    prompts.refuse(writeFailureText(error), QStringLiteral("Chyba zápisu"));
}

} // namespace korvana
