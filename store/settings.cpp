#include "store/settings.h"

#include "core/numbers.h"
#include "core/product.h"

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

} // namespace

Settings::Settings()
    : store_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                         product::name(), product::name())) {}

Settings::~Settings() = default;

QString Settings::read(const SettingKey& key) const {
    return store_->value(path(key)).toString();
}

void Settings::write(const SettingKey& key, const QString& value) {
    store_->setValue(path(key), value);
    store_->sync();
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
