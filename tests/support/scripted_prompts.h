#pragma once

#include "core/prompts.h"

#include <QString>

#include <deque>
#include <optional>
#include <vector>

namespace korvana::test {

// Prompts for tests: records everything asked and answers from a script. A message with no
// scripted answer gets its default button; a file request with no scripted answer is cancelled.
class ScriptedPrompts final : public Prompts {
public:
    struct Asked {
        Message message;
        bool busy = false; // the hourglass was showing when the message came
    };

    // Answers, in order, for the next messages.
    void answer(Answer next) { answers_.push_back(next); }
    // The path the next file dialog returns; nothing: cancelled.
    void chooseFileNext(std::optional<QString> path) {
        files_.push_back({path.has_value(), path.value_or(QString())});
    }
    // The next print dialog: the page range, printing into the PDF file at `pdfPath`; nothing:
    // cancelled.
    void printNext(std::optional<PageRange> range, const QString& pdfPath = QString());

    Answer ask(const Message& message) override;
    std::optional<QString> chooseFile(const FileRequest& request) override;
    std::optional<PageRange> choosePrinter(QPrinter& printer, const PrintRequest& request) override;
    void setBusy(bool busy) override;

    const std::vector<Asked>& messages() const { return messages_; }
    const std::vector<FileRequest>& fileRequests() const { return fileRequests_; }
    const std::vector<PrintRequest>& printRequests() const { return printRequests_; }
    bool busy() const { return busyDepth_ > 0; }
    // The texts of all messages asked so far.
    std::vector<QString> texts() const;
    void clear();

private:
    std::deque<Answer> answers_;
    struct File {
        bool chosen = false;
        QString path;
    };
    std::deque<File> files_;
    struct Print {
        std::optional<PageRange> range;
        QString pdfPath;
    };
    std::deque<Print> prints_;
    std::vector<Asked> messages_;
    std::vector<FileRequest> fileRequests_;
    std::vector<PrintRequest> printRequests_;
    int busyDepth_ = 0;
};

} // namespace korvana::test
