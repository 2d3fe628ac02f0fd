#pragma once

#include "core/prompts.h"

namespace korvana {

// The program's answers when nobody is at the screen (the environment variable
// KORVANA_UNATTENDED set to 1, for scripted runs and tests of the whole program): every message
// is written to the standard error output as "title: text" and takes its default button; file
// and print dialogs count as cancelled. Nothing waits for a person.
class UnattendedPrompts final : public Prompts {
public:
    // Whether the environment asks for these instead of the dialogs.
    static bool wanted();

    Answer ask(const Message& message) override;
    std::optional<QString> chooseFile(const FileRequest& request) override;
    std::optional<PageRange> choosePrinter(QPrinter& printer, const PrintRequest& request) override;
    void setBusy(bool) override {}
};

// Writes a message to the standard error output as UnattendedPrompts does.
void writeUnattended(const QString& title, const QString& text);

} // namespace korvana
