#include "ui/startup.h"

#include "core/prompts.h"
#include "store/database.h"

#include <exception>

namespace korvana {

std::optional<Program> startProgram(const Paths& paths, Prompts& prompts) {
    Program program;
    try {
        // Before anything is read or written: a second program touches nothing.
        program.lock = std::make_unique<DataLock>(paths);
        // The session refuses another program's file and a newer one, untouched.
        program.session = std::make_unique<Session>(paths);
        // The refills read the tables, so a file without them fails here, not in the first click.
        program.window = std::make_unique<MainWindow>(*program.session, prompts);
        if (const std::optional<QString>& problem = program.session->settingsProblem())
            prompts.ask({*problem, QStringLiteral("Nastavení"), Icon::Exclamation});
    } catch (const SQLite::Exception& e) {
        // Damage past the schema shows only when the first lists read the rows.
        prompts.refuse(openFailure(paths.databaseFile(), QString::fromUtf8(e.what())));
        return std::nullopt;
    } catch (const std::exception& e) {
        prompts.refuse(QString::fromUtf8(e.what()));
        return std::nullopt;
    }
    return program;
}

} // namespace korvana
