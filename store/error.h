#pragma once

#include <QString>

#include <stdexcept>

namespace korvana {

// A failure of the data store or the file system; the text is shown to the user as it stands.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString text() const { return QString::fromUtf8(what()); }
};

// A write that found no row to change: the record was changed or deleted elsewhere (another
// program, a database tool) after the window showing it was opened. Nothing was written; the text
// says so in Czech, so the window that saves can show it and stay open.
class RecordChangedElsewhere : public StoreError {
public:
    using StoreError::StoreError;
};

// A settings value that did not reach the disk. The store then holds what the disk holds; the
// text names the file.
class SettingsNotWritten : public StoreError {
public:
    using StoreError::StoreError;
};

} // namespace korvana
