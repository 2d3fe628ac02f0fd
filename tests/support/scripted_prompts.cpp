/*
 * Stands in for the user's dialogs: each request is recorded first, then answered with the front
 * entry of the queue for its kind. Tests fill the queues before the tested code asks. An empty
 * queue gives a fixed reply, so nothing ever waits.
 */
#include "scripted_prompts.h"

#include <QPrinter>

namespace korvana::test {

void ScriptedPrompts::printNext(std::optional<PageRange> range, const QString& pdfPath) {
    prints_.push_back({range, pdfPath});
}

Answer ScriptedPrompts::ask(const Message& message) {
    messages_.push_back({message, busy()});
    if (answers_.empty())
        return message.buttons == Buttons::YesNo ? message.defaultAnswer : Answer::Ok;
    const Answer next = answers_.front();
    answers_.pop_front();
    return next;
}

std::optional<QString> ScriptedPrompts::chooseFile(const FileRequest& request) {
    fileRequests_.push_back(request);
    if (files_.empty())
        return std::nullopt;
    const File next = files_.front();
    files_.pop_front();
    if (!next.chosen)
        return std::nullopt;
    return next.path;
}

std::optional<PageRange> ScriptedPrompts::choosePrinter(QPrinter& printer,
                                                        const PrintRequest& request) {
    printRequests_.push_back(request);
    if (prints_.empty())
        return std::nullopt;
    const Print next = prints_.front();
    prints_.pop_front();
    // Sets up the printer as an accepted dialog would, with output going to a PDF file. A
    // cancelled entry leaves it untouched.
    if (next.range) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(next.pdfPath);
        printer.setDocName(request.documentName);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(next.range->first, next.range->last);
    }
    return next.range;
}

void ScriptedPrompts::setBusy(bool busy) {
    // Calls nest: two with true need two with false. A surplus false at depth 0 is ignored.
    busyDepth_ += busy ? 1 : (busyDepth_ > 0 ? -1 : 0);
}

std::vector<QString> ScriptedPrompts::texts() const {
    std::vector<QString> result;
    for (const Asked& asked : messages_)
        result.push_back(asked.message.text);
    return result;
}

// Only the records go; queued answers and the busy depth stay.
void ScriptedPrompts::clear() {
    messages_.clear();
    fileRequests_.clear();
    printRequests_.clear();
}

} // namespace korvana::test
