#include "store/session.h"

#include "store/error.h"
#include "store/schema.h"
#include "store/upgrade.h"

#include <QDir>
#include <QFileInfo>

namespace korvana {

Session::Session(Paths paths) : paths_(std::move(paths)) {
    if (!QFileInfo(paths_.dataFolder()).isDir() && !QDir().mkdir(paths_.dataFolder()))
        throw StoreError(QStringLiteral("Nelze vytvořit složku %1")
                             .arg(QDir::toNativeSeparators(paths_.dataFolder())));
    if (settings_.read(keys::kFirstRun).isEmpty()) {
        // The program can work without its settings file: the rates then take their first-run
        // values, which is also what the disk says (nothing), and the next start seeds again.
        try {
            PrvniSpusteni(settings_);
        } catch (const SettingsNotWritten& e) {
            settingsProblem_ = e.text();
        }
    }
    if (!QFileInfo::exists(paths_.databaseFile()))
        schema::VytvoreniDatabaze(paths_.databaseFile());
    database_ = std::make_unique<Database>(paths_.databaseFile());
    upgrade::bringUpToDate(*database_);
    rates_ = readVatRates(settings_);
}

} // namespace korvana
