#pragma once

#include "backup/backup.h"
#include "support/app_fixture.h"
#include "support/table_snapshot.h"

#include <QStringList>

#include <functional>

namespace korvana::test {

// Forwards to the scripted prompts and lets a test look at the files while a question is open.
class WatchedPrompts final : public Prompts {
public:
    explicit WatchedPrompts(ScriptedPrompts& inner) : inner_(inner) {}
    std::function<void(const Message&)> onAsk;

    Answer ask(const Message& message) override {
        if (onAsk)
            onAsk(message);
        return inner_.ask(message);
    }
    std::optional<QString> chooseFile(const FileRequest& request) override {
        return inner_.chooseFile(request);
    }
    std::optional<PageRange> choosePrinter(QPrinter& printer,
                                           const PrintRequest& request) override {
        return inner_.choosePrinter(printer, request);
    }
    void setBusy(bool busy) override { inner_.setBusy(busy); }

private:
    ScriptedPrompts& inner_;
};

// Fills the live database with `firms` firms, as many invoices, and `items` items on each
// invoice; `tag` makes the texts differ between data sets. Item creation moments run against
// the insertion order and repeat, so only IDPolozky-then-stored order lists them right.
void fill(Database& db, int firms, int items, const QString& tag);

} // namespace korvana::test
