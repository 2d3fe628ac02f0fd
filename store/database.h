#pragma once

#include <QString>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>

namespace korvana {

// One row of a whole-table read (Database::forEachRow).
class RawRow {
public:
    explicit RawRow(sqlite3_stmt* statement) : statement_(statement) {}
    std::int64_t integer(int column) const;
    // NULL reads as the empty text.
    QString text(int column) const;

private:
    sqlite3_stmt* statement_;
};

// The shared database handle: one open connection on Data/Firmy.mdb for the whole run, with the
// Czech collation registered and full synchronous writes (an invoice just saved survives a power
// cut). Statements made through query() are prepared once and reused; forEachRow prepares its
// statement for each read.
class Database {
public:
    // Opens an existing file for reading and writing and checks that it is a database. Throws
    // StoreError with the engine's text when it cannot.
    explicit Database(const QString& path);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }
    SQLite::Database& sql() { return *db_; }

    // A prepared statement for `sql`, reset and with no bindings; it is reset again when the
    // returned handle goes away, so no read stays open behind the caller's back.
    class Query {
    public:
        explicit Query(SQLite::Statement& statement) : statement_(&statement) {}
        Query(Query&& other) noexcept : statement_(std::exchange(other.statement_, nullptr)) {}
        Query(const Query&) = delete;
        Query& operator=(const Query&) = delete;
        Query& operator=(Query&&) = delete;
        ~Query();
        SQLite::Statement* operator->() { return statement_; }
        SQLite::Statement& operator*() { return *statement_; }

    private:
        SQLite::Statement* statement_;
    };
    Query query(const char* sql);

    // Reads every row of `sql` (no parameters) straight from the engine: `row` gets each one as
    // it stands. For reads of a whole table, where a column object per field would cost more
    // than the reading.
    void forEachRow(const char* sql, const std::function<void(const RawRow&)>& row);
    // The same with integer parameters ?1, ?2, ...
    void forEachRow(const char* sql, std::initializer_list<std::int64_t> parameters,
                    const std::function<void(const RawRow&)>& row);

    // Differs between two moments when anything was written to the file in between, by this
    // connection or another: a read done in steps checks with it that it reads one state.
    struct FileState {
        std::int64_t version = 0, ownChanges = 0;
        bool operator==(const FileState&) const = default;
    };
    FileState fileState();

    // Runs `work` in one transaction; rolls back and rethrows when it throws.
    template <class Work> void transaction(Work&& work);

private:
    QString path_;
    std::unique_ptr<SQLite::Database> db_;
    std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> statements_;
};

template <class Work> void Database::transaction(Work&& work) {
    db_->exec("BEGIN IMMEDIATE");
    try {
        work();
        db_->exec("COMMIT");
    } catch (...) {
        try {
            db_->exec("ROLLBACK");
        } catch (...) {
        }
        throw;
    }
}

// What the user is told when the database file `path` cannot be opened or read: the engine's
// own `reason` does not say which file it means.
QString openFailure(const QString& path, const QString& reason);

// Binds a QString as UTF-8 text; an empty text stays an empty text, never NULL. NUL characters
// are kept, and a lone surrogate is written as U+FFFD, so the bytes are always valid UTF-8.
void bindText(SQLite::Statement& statement, int index, const QString& text);
// Reads a text column, NUL characters included; NULL reads as the empty text.
QString columnText(SQLite::Statement& statement, int index);

} // namespace korvana
