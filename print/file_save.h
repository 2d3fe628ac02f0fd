#pragma once

#include <QFileDevice>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace korvana {

class Prompts;
struct FileRequest;

// The steps every save of a document file shares: the PDF save and the ISDOC export ask, write
// and fail alike.

// Creates `request.folder` when missing and shows the save dialog; the chosen path, or nothing
// when the folder cannot be made (the user is told), the dialog is cancelled, or the chosen file
// exists and the user will not overwrite it.
std::optional<QString> chooseSaveTarget(Prompts& prompts, const FileRequest& request);

// Writes `path` through a temporary file beside it that is renamed into place once `write` has
// written it whole, so a failed write leaves the old file as it was. The file device's error when
// it fails (a write error when `write` returns false).
QFileDevice::FileError writeBeside(const QString& path,
                                   const std::function<bool(QIODevice&)>& write);

// What the user is told when a file could not be written: a full disk, or a target that may not
// be written.
QString writeFailureText(QFileDevice::FileError error);
// Tells it, titled "Chyba zápisu".
void reportWriteFailure(Prompts& prompts, QFileDevice::FileError error);

} // namespace korvana
