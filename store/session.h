#pragma once

#include "core/paths.h"
#include "core/vat.h"
#include "store/database.h"
#include "store/settings.h"

#include <memory>
#include <optional>

namespace korvana {

// The process-wide state start-up creates: the data folders, the settings, the shared database
// handle and the two VAT rates.
class Session {
public:
    // Start-up steps 1 to 5: creates Data when missing, seeds the settings on the first run,
    // creates the database file when missing, opens it, checks its tables and brings an older
    // layout up to date (store/upgrade.h), and reads the two rates. Throws StoreError with the
    // engine's or the file system's text, or the reason the file is refused, when any of it fails.
    // Settings that cannot be seeded do not stop it: see settingsProblem().
    explicit Session(Paths paths);

    const Paths& paths() const { return paths_; }
    Settings& settings() { return settings_; }
    Database& database() { return *database_; }
    VatRates& rates() { return rates_; }
    // Why the first-run settings could not be written, for start-up to tell the user.
    const std::optional<QString>& settingsProblem() const { return settingsProblem_; }

private:
    Paths paths_;
    Settings settings_;
    std::unique_ptr<Database> database_;
    VatRates rates_;
    std::optional<QString> settingsProblem_;
};

} // namespace korvana
