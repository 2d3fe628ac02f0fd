#include "store/settings.h"

#include "core/numbers.h"
#include "core/product.h"
#include "store/error.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <cmath>
#include <filesystem>
#include <limits>

namespace korvana {
namespace {

QString path(const SettingKey& key) {
    return QString::fromUtf8(key.section) + QLatin1Char('/') + QString::fromUtf8(key.key);
}

std::int16_t readRate(const Settings& settings, const SettingKey& key) {
    const std::int16_t firstRun = static_cast<std::int16_t>(std::atoi(key.firstRunValue));
    const std::optional<double> value = readLocaleNumber(settings.read(key));
    if (!value)
        return firstRun;
    const double whole = roundWholeHalfEven(*value);
    if (whole < std::numeric_limits<std::int16_t>::min() ||
        whole > std::numeric_limits<std::int16_t>::max())
        return firstRun;
    return static_cast<std::int16_t>(whole);
}

// Tells one version of a file from the next: a write replaces the file or at least its time.
struct FileVersion {
    bool exists = false;
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    bool operator==(const FileVersion&) const = default;
};

FileVersion versionOf(const QString& file) {
    const std::filesystem::path path(QFile::encodeName(file).constData());
    std::error_code error;
    FileVersion version;
    version.written = std::filesystem::last_write_time(path, error);
    version.exists = !error;
    if (version.exists)
        version.size = std::filesystem::file_size(path, error);
    return version;
}

std::unique_ptr<QSettings> openStore() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, product::name(),
                                       product::name());
}

} // namespace

Settings::Settings() : store_(openStore()) {}

Settings::~Settings() = default;

QString Settings::read(const SettingKey& key) const {
    return store_->value(path(key)).toString();
}

void Settings::write(const SettingKey& key, const QString& value) {
    // A status is kept from the first error on: start from a fresh one, so one failed write does
    // not make every later one look failed.
    if (store_->status() != QSettings::NoError)
        store_ = openStore();
    const QString name = path(key);
    const QVariant before = store_->value(name);
    const FileVersion version = versionOf(store_->fileName());
    store_->setValue(name, value);
    store_->sync();
    // A file Qt could not parse in full leaves its status at FormatError, which would hide a
    // failed write: then only a new version of the file on the disk says the write landed.
    const QSettings::Status status = store_->status();
    if (status == QSettings::NoError ||
        (status == QSettings::FormatError && versionOf(store_->fileName()) != version))
        return;
    // Qt keeps a change it could not write and would read it back as stored: put back what the
    // disk holds, so the values in use stay those of the file.
    if (before.isValid())
        store_->setValue(name, before);
    else
        store_->remove(name);
    throw SettingsNotWritten(
        QStringLiteral("Nastavení nelze uložit do souboru %1. Zkontrolujte, zda je na disku "
                       "místo a zda do souboru smíte zapisovat.")
            .arg(QDir::toNativeSeparators(store_->fileName())));
}

bool Settings::remember(const SettingKey& key, const QString& value) noexcept {
    try {
        write(key, value);
        return true;
    } catch (...) {
        return false;
    }
}

void PrvniSpusteni(Settings& settings) {
    for (const SettingKey& key :
         {keys::kFirstRun, keys::kReducedRate, keys::kBasicRate, keys::kDuePeriod})
        settings.write(key, QString::fromUtf8(key.firstRunValue));
}

VatRates readVatRates(const Settings& settings) {
    return {readRate(settings, keys::kReducedRate), readRate(settings, keys::kBasicRate)};
}

int readDuePeriod(const Settings& settings) {
    const int firstRun = std::atoi(keys::kDuePeriod.firstRunValue);
    bool whole = false;
    const int days = settings.read(keys::kDuePeriod).trimmed().toInt(&whole);
    return whole && days >= 0 && days <= kLongestDuePeriod ? days : firstRun;
}

} // namespace korvana
