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

} // namespace korvana
