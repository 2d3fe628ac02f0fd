/*
 * Keeps the registry of harnesses, sets the default locale, turns raw input into texts and reports
 * broken checks. A Failure gathers its message while the check's expression runs and reports it on
 * destruction.
 */
#include "fuzz/support/harness.h"

#include <QLocale>

#include <cstdio>
#include <cstdlib>

#ifndef KORVANA_LIBFUZZER
#include <gtest/gtest.h>
#endif

namespace korvana::fuzz {

std::vector<Harness>& harnesses() {
    // Created on first use, because harnesses register from static initializers in other source
    // files, whose order is not fixed.
    static std::vector<Harness> all;
    return all;
}

bool registerHarness(const char* name, Entry entry) {
    harnesses().push_back({name, entry});
    return true;
}

void initialize() {
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
}

Failure::Failure(const char* condition, const char* file, int line) {
    message_ << file << ':' << line << ": " << condition << " does not hold. ";
}

Failure::~Failure() {
#ifdef KORVANA_LIBFUZZER
    std::fprintf(stderr, "%s\n", message_.str().c_str());
    std::abort();
#else
    ADD_FAILURE() << message_.str();
#endif
}

std::vector<QString> textsOf(const std::uint8_t* data, std::size_t size) {
    const auto* chars = reinterpret_cast<const char*>(data);
    QString units(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    // Pairs bytes low byte first; an odd last byte is left out.
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units[static_cast<qsizetype>(i / 2)] =
            QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    return {QString::fromUtf8(chars, static_cast<qsizetype>(size)), units};
}

} // namespace korvana::fuzz
