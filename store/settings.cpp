#include "store/settings.h"

#include "core/numbers.h"
#include "core/product.h"
#include "store/error.h"

#include <QDir>
#include <QSettings>

#include <cmath>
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
    if (store_->status() == QSettings::AccessError)
        store_ = openStore();
    const QString name = path(key);
    const QVariant before = store_->value(name);
    store_->setValue(name, value);
    store_->sync();
    if (store_->status() != QSettings::AccessError)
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
    for (const SettingKey& key : {keys::kFirstRun, keys::kReducedRate, keys::kBasicRate})
        settings.write(key, QString::fromUtf8(key.firstRunValue));
}

VatRates readVatRates(const Settings& settings) {
    return {readRate(settings, keys::kReducedRate), readRate(settings, keys::kBasicRate)};
}

} // namespace korvana
