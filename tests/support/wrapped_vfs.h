#pragma once

#include <sqlite3.h>

namespace korvana::test {

// One change the database engine is about to make to a file: a write, a truncation, a sync or a
// deletion. A hook sees it before anything reaches the disk and decides what happens.
class FileChange {
public:
    enum class Kind { Write, Truncate, Sync, Delete };

    Kind kind() const { return kind_; }
    // The bytes a write would put down.
    int amount() const { return amount_; }
    // The file a deletion removes; empty for the other kinds.
    const char* deletedName() const { return name_ ? name_ : ""; }

    // Makes the change on the plain file layer and returns its code.
    int perform() const;
    // Writes only the first `bytes` of a write, as a disk that fills up part way does.
    int performPart(int bytes) const;

    // Made by the wrapper only.
    static FileChange write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset);
    static FileChange truncate(sqlite3_file* file, sqlite3_int64 size);
    static FileChange sync(sqlite3_file* file, int flags);
    static FileChange remove(sqlite3_vfs* vfs, const char* name, int syncDir);

private:
    FileChange(Kind kind, sqlite3_file* file, sqlite3_vfs* vfs, const void* data, int amount,
               sqlite3_int64 offset, int flags, const char* name)
        : kind_(kind), file_(file), vfs_(vfs), data_(data), amount_(amount), offset_(offset),
          flags_(flags), name_(name) {}
    Kind kind_;
    sqlite3_file* file_; // the real file of a write, truncation or sync
    sqlite3_vfs* vfs_;   // the real layer of a deletion
    const void* data_;
    int amount_;
    sqlite3_int64 offset_; // the offset of a write, the size of a truncation
    int flags_;            // the flags of a sync, whether a deletion syncs the folder
    const char* name_;
};

// Returns the code the engine sees: usually `change.perform()`, with whatever the test does
// before or after it; an error code without performing fails the change.
using FileChangeHook = int (*)(const FileChange& change);

// Makes a file layer over the default "unix" one the engine's default, with `hook` called for
// every change. Files opened meanwhile (the database, its journal, temporary files, attached
// files, a VACUUM INTO target) go through it and pass everything else through unchanged. One
// hook at a time.
void wrapFileLayer(FileChangeHook hook);
// Puts "unix" back as the default. Files still open go on through the wrapper with no hook.
void unwrapFileLayer();

} // namespace korvana::test
