/*
 * Answers without waiting: ask() logs the message through writeUnattended() and takes its default,
 * while the two choosers log nothing and return empty.
 */
#include "ui/unattended_prompts.h"

#include "core/product.h"

#include <cstdio>

namespace korvana {

bool UnattendedPrompts::wanted() {
    return qEnvironmentVariable("KORVANA_UNATTENDED") == QLatin1String("1");
}

void writeUnattended(const QString& title, const QString& text) {
    // An empty title is replaced by the product's name, so the text follows a name and a colon
    // either way.
    const QByteArray line =
        (title.isEmpty() ? product::name() : title).toUtf8() + ": " + text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

Answer UnattendedPrompts::ask(const Message& message) {
    writeUnattended(message.title, message.text);
    return message.defaultAnswer;
}

std::optional<QString> UnattendedPrompts::chooseFile(const FileRequest&) {
    return std::nullopt;
}

std::optional<PageRange> UnattendedPrompts::choosePrinter(QPrinter&, const PrintRequest&) {
    return std::nullopt;
}

} // namespace korvana
