#pragma once

#include "core/vat.h"

#include <QString>

#include <memory>

class QSettings;

namespace korvana {

// One stored value of the user's settings: section, key and the value the first run seeds.
struct SettingKey {
    const char* section;
    const char* key;
    const char* firstRunValue; // nullptr: not seeded
};

namespace keys {
inline constexpr SettingKey kFirstRun{"Setting", "PS", "1"};
inline constexpr SettingKey kReducedRate{"Setting", "SS", "10"};
inline constexpr SettingKey kBasicRate{"Setting", "ZS", "20"};
inline constexpr SettingKey kSupplier{"Nastavení", "Dodavatel", nullptr};
inline constexpr SettingKey kEditedItem{"Editor", "UpravovanaPolozka", nullptr};
} // namespace keys

// The per-user settings store under the application key Korvana (QSettings, INI, user scope).
// A missing value reads as the empty text; a write creates the value and reaches the disk at once,
// or throws SettingsNotWritten and leaves the value as the disk holds it.
class Settings {
public:
    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    QString read(const SettingKey& key) const;
    void write(const SettingKey& key, const QString& value);
    // The same for a value nothing reads back (the last supplier, the item open in the editor):
    // a failure changes nothing the user relies on, so it is not worth stopping them for.
    // False when the value did not reach the disk.
    bool remember(const SettingKey& key, const QString& value) noexcept;

private:
    std::unique_ptr<QSettings> store_;
};

// PrvniSpusteni: seeds PS = 1, SS = 10, ZS = 20 in that order. Throws SettingsNotWritten at the
// first value that does not reach the disk.
void PrvniSpusteni(Settings& settings);

// The two rates as start-up reads them: the locale number rounded half to even into 16 bits. A
// rate that is missing or unusable takes its first-run value; nothing is written.
VatRates readVatRates(const Settings& settings);

} // namespace korvana
