#include "store/database.h"

#include "core/text.h"
#include "store/collation.h"
#include "store/error.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

namespace korvana {

namespace {
constexpr int kBusyTimeoutMs = 5000;
}

QString openFailure(const QString& path, const QString& reason) {
    return QStringLiteral("Databázi %1 nelze otevřít: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

Database::Database(const QString& path) : path_(path) {
    if (!QFileInfo::exists(path))
        throw StoreError(QStringLiteral("Soubor databáze %1 neexistuje.").arg(path));
    try {
        db_ = std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READWRITE);
        registerCzechCollation(db_->getHandle());
        db_->exec("PRAGMA synchronous = FULL");
        // A second program on the same file holds its lock only for the moment of a write; wait
        // for it rather than end on "database is locked".
        db_->setBusyTimeout(kBusyTimeoutMs);
        // Reading the schema is what tells a database from any other file.
        db_->execAndGet("SELECT count(*) FROM sqlite_master");
        // SQLite quietly falls back to reading when it may not write; the first save would then
        // fail and lose what the user typed, so refuse the file now.
        if (sqlite3_db_readonly(db_->getHandle(), "main") == 1)
            throw StoreError(
                openFailure(path, QStringLiteral("attempt to write a readonly database")));
    } catch (const StoreError&) {
        throw;
    } catch (const std::exception& e) {
        throw StoreError(openFailure(path, QString::fromUtf8(e.what())));
    }
}

std::int64_t RawRow::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

QString RawRow::text(int column) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement_, column)),
                             sqlite3_column_bytes(statement_, column));
}

void Database::forEachRow(const char* sql, const std::function<void(const RawRow&)>& row) {
    forEachRow(sql, {}, row);
}

void Database::forEachRow(const char* sql, std::initializer_list<std::int64_t> parameters,
                          const std::function<void(const RawRow&)>& row) {
    sqlite3* handle = db_->getHandle();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw SQLite::Exception(handle);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalized(statement,
                                                                          &sqlite3_finalize);
    int index = 0;
    for (const std::int64_t value : parameters)
        sqlite3_bind_int64(statement, ++index, value);
    const RawRow current(statement);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        row(current);
    if (step != SQLITE_DONE)
        throw SQLite::Exception(handle, step);
}

Database::FileState Database::fileState() {
    FileState state;
    auto q = query("PRAGMA data_version");
    if (q->executeStep())
        state.version = q->getColumn(0).getInt64();
    state.ownChanges = sqlite3_total_changes64(db_->getHandle());
    return state;
}

Database::Query::~Query() {
    if (statement_) {
        try {
            statement_->reset();
        } catch (...) {
        }
    }
}

Database::Query Database::query(const char* sql) {
    auto& slot = statements_[sql];
    if (!slot)
        slot = std::make_unique<SQLite::Statement>(*db_, sql);
    slot->reset();
    slot->clearBindings();
    return Query(*slot);
}

void bindText(SQLite::Statement& statement, int index, const QString& text) {
    // A NUL is kept: the text is bound and read with its length.
    const QByteArray utf8 =
        hasLoneSurrogate(text) ? withLoneSurrogatesReplaced(text).toUtf8() : text.toUtf8();
    statement.bind(index, std::string(utf8.constData(), static_cast<size_t>(utf8.size())));
}

QString columnText(SQLite::Statement& statement, int index) {
    const SQLite::Column column = statement.getColumn(index);
    return QString::fromUtf8(static_cast<const char*>(column.getBlob()), column.getBytes());
}

} // namespace korvana
