/*
 * Orders text by Czech rules for SQLite queries, for in-memory lists and as byte keys, all through
 * one ICU collator shared by the process. Since SQLite's callback and the list sort both end in
 * compareCzech, and the keys come from the same collator, the three orders agree. The collator is
 * opened on first use and its strength is set before anyone can compare with it.
 */
#include "store/collation.h"

#include "store/error.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <memory>

namespace korvana {
namespace {

struct CollatorDeleter {
    void operator()(UCollator* c) const { ucol_close(c); }
};
using Collator = std::unique_ptr<UCollator, CollatorDeleter>;

Collator openCzechCollator() {
    UErrorCode status = U_ZERO_ERROR;
    Collator collator(ucol_open("cs_CZ", &status));
    if (U_FAILURE(status))
        throw StoreError(QStringLiteral("Czech collation unavailable: %1")
                             .arg(QString::fromLatin1(u_errorName(status))));
    ucol_setStrength(collator.get(), UCOL_SECONDARY);
    return collator;
}

UCollator* sharedCollator() {
    // Initialised once, even with several threads; if opening throws, the next call tries again.
    static Collator collator = openCzechCollator();
    return collator.get();
}

// Registration has already opened the collator, so no exception from opening it can cross SQLite's
// C code here.
int collate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return compareCzech(static_cast<const char*>(a), lengthA, static_cast<const char*>(b), lengthB);
}

} // namespace

int compareCzech(const char* a, int lengthA, const char* b, int lengthB) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(sharedCollator(), a, lengthA, b, lengthB, &status);
    if (U_FAILURE(status))
        return 0;
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

QByteArray czechSortKey(QStringView text) {
    const auto* units = reinterpret_cast<const UChar*>(text.utf16());
    const auto length = static_cast<int32_t>(text.size());
    // Most keys fit the buffer, so a key costs one allocation of its own size.
    uint8_t buffer[256];
    // ICU returns the full length needed, NUL included, even when the buffer is too small: 256
    // fits and yields 255 bytes, 257 takes the second call below.
    const int32_t size = ucol_getSortKey(sharedCollator(), units, length, buffer, sizeof buffer);
    if (size <= int32_t(sizeof buffer))
        // The key ends with a NUL that no comparison needs.
        return QByteArray(reinterpret_cast<const char*>(buffer), std::max(size - 1, 0));
    QByteArray key(size, Qt::Uninitialized);
    ucol_getSortKey(sharedCollator(), units, length, reinterpret_cast<uint8_t*>(key.data()), size);
    key.chop(1);
    return key;
}

QStringList sortedCzech(QStringList texts) {
    // Texts differing only in case compare equal, and std::sort may leave those in either order.
    std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
        const QByteArray ua = a.toUtf8();
        const QByteArray ub = b.toUtf8();
        return compareCzech(ua.constData(), int(ua.size()), ub.constData(), int(ub.size())) < 0;
    });
    return texts;
}

void registerCzechCollation(sqlite3* db) {
    sharedCollator(); // fail here, not inside a query
    if (sqlite3_create_collation_v2(db, kCzech, SQLITE_UTF8, nullptr, &collate, nullptr) !=
        SQLITE_OK)
        throw StoreError(QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace korvana
