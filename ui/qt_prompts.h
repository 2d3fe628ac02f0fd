#pragma once

#include "core/prompts.h"

namespace korvana {

// The program's face of Prompts: Qt message boxes, file dialogs and the print dialog, parented
// to the active window.
class QtPrompts final : public Prompts {
public:
    Answer ask(const Message& message) override;
    std::optional<QString> chooseFile(const FileRequest& request) override;
    std::optional<PageRange> choosePrinter(QPrinter& printer, const PrintRequest& request) override;
    void setBusy(bool busy) override;

private:
    int busyDepth_ = 0;
};

// "Korvana (*.adm)|*.adm" as a Qt name filter: "Korvana (*.adm)".
QString qtNameFilter(const QString& filter);

} // namespace korvana
