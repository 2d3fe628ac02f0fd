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
inline constexpr SettingKey kReducedRate{"Setting", "SS", "12"};
inline constexpr SettingKey kBasicRate{"Setting", "ZS", "21"};
// Days from the issue date to the due date of a new invoice.
inline constexpr SettingKey kDuePeriod{"Setting", "Splatnost", "14"};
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

// PrvniSpusteni: seeds PS = 1, SS = 12, ZS = 21 and the due period 14, in that order. Settings
// already written are never changed. Throws SettingsNotWritten at the first value that does not
// reach the disk.
void PrvniSpusteni(Settings& settings);

// The two rates as start-up reads them: the locale number rounded half to even into 16 bits. A
// rate that is missing or unusable takes its first-run value; nothing is written.
VatRates readVatRates(const Settings& settings);

// The longest due period the program takes, in days: ten years.
inline constexpr int kLongestDuePeriod = 3650;

// The due period in days; a value that is missing, not a whole number or outside 0 to
// kLongestDuePeriod reads as its first-run value.
int readDuePeriod(const Settings& settings);

} // namespace korvana
