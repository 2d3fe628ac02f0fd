/*
 * Puts a layer between SQLite and its unix file layer so that a hook can intercept changes to
 * files. Writes, truncations, syncs and deletions become a FileChange and go through changed,
 * which calls the hook or, without one, performs the change. Other calls, among them opening,
 * reading, locking and shared memory, are passed straight on. wrapFileLayer makes this layer the
 * default, so it has to run before the connections it should cover are opened; unwrapFileLayer
 * gives the default back to the unix layer.
 */
#include "wrapped_vfs.h"

#include <cstddef>

namespace korvana::test {
namespace {

// One hook for the whole process, shared by all files opened through this layer.
FileChangeHook currentHook = nullptr;

sqlite3_vfs* unixVfs() {
    // Looked up by name, so it still finds the real layer while the wrapper is the default.
    static sqlite3_vfs* const vfs = sqlite3_vfs_find("unix");
    return vfs;
}

// Our file, with the real one laid out right behind it.
struct File {
    // Must stay the first member: SQLite hands out a pointer to this base, and the functions below
    // cast it back to File.
    sqlite3_file base;
    sqlite3_file* real;
};
// Rounds the size of File up to a multiple of the strictest alignment, so the real file behind it
// is properly aligned. With 16 for both, (16 + 15) / 16 * 16 = 16; a File of 24 bytes would give
// 32.
constexpr std::size_t kRealOffset = (sizeof(File) + alignof(std::max_align_t) - 1) /
                                    alignof(std::max_align_t) * alignof(std::max_align_t);

sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}
const sqlite3_io_methods& methods(sqlite3_file* file) {
    return *real(file)->pMethods;
}

// The hook's return value goes back to SQLite as the result of the operation, so a hook can report
// an error without touching the file.
int changed(const FileChange& change) {
    return currentHook ? currentHook(change) : change.perform();
}

// The change carries the real file, so performing it reaches the unix layer and does not come back
// here.
int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    return changed(FileChange::write(real(file), data, amount, offset));
}
int truncate(sqlite3_file* file, sqlite3_int64 size) {
    return changed(FileChange::truncate(real(file), size));
}
int sync(sqlite3_file* file, int flags) {
    return changed(FileChange::sync(real(file), flags));
}

// Closes the real file only. The memory of both belongs to SQLite, so nothing is freed here.
int close(sqlite3_file* file) {
    return methods(file).xClose(real(file));
}
int read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    return methods(file).xRead(real(file), data, amount, offset);
}
int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    return methods(file).xFileSize(real(file), size);
}
int lock(sqlite3_file* file, int level) {
    return methods(file).xLock(real(file), level);
}
int unlock(sqlite3_file* file, int level) {
    return methods(file).xUnlock(real(file), level);
}
int checkReservedLock(sqlite3_file* file, int* out) {
    return methods(file).xCheckReservedLock(real(file), out);
}
int fileControl(sqlite3_file* file, int op, void* arg) {
    return methods(file).xFileControl(real(file), op, arg);
}
int sectorSize(sqlite3_file* file) {
    return methods(file).xSectorSize(real(file));
}
int deviceCharacteristics(sqlite3_file* file) {
    return methods(file).xDeviceCharacteristics(real(file));
}
int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    // The shared-memory methods exist only from version 2 of the method table; in an older table
    // these members must not be read.
    return methods(file).iVersion >= 2
               ? methods(file).xShmMap(real(file), region, size, extend, out)
               : SQLITE_IOERR;
}
int shmLock(sqlite3_file* file, int offset, int n, int flags) {
    return methods(file).iVersion >= 2 ? methods(file).xShmLock(real(file), offset, n, flags)
                                       : SQLITE_IOERR;
}
void shmBarrier(sqlite3_file* file) {
    if (methods(file).iVersion >= 2)
        methods(file).xShmBarrier(real(file));
}
int shmUnmap(sqlite3_file* file, int deleteFlag) {
    return methods(file).iVersion >= 2 ? methods(file).xShmUnmap(real(file), deleteFlag)
                                       : SQLITE_IOERR;
}
int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    // A null page with SQLITE_OK tells SQLite that no mapping is available, and it falls back to
    // xRead.
    if (methods(file).iVersion < 3) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return methods(file).xFetch(real(file), offset, amount, out);
}
int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return methods(file).iVersion >= 3 ? methods(file).xUnfetch(real(file), offset, page)
                                       : SQLITE_OK;
}

// Announces version 3 for every file, whatever the real one supports, which is why the functions
// above check the real version themselves.
const sqlite3_io_methods kMethods = {
    .iVersion = 3,
    .xClose = close,
    .xRead = read,
    .xWrite = write,
    .xTruncate = truncate,
    .xSync = sync,
    .xFileSize = fileSize,
    .xLock = lock,
    .xUnlock = unlock,
    .xCheckReservedLock = checkReservedLock,
    .xFileControl = fileControl,
    .xSectorSize = sectorSize,
    .xDeviceCharacteristics = deviceCharacteristics,
    .xShmMap = shmMap,
    .xShmLock = shmLock,
    .xShmBarrier = shmBarrier,
    .xShmUnmap = shmUnmap,
    .xFetch = fetch,
    .xUnfetch = unfetch,
};

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<File*>(file);
    ours->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealOffset);
    // Cleared first, so that the test after xOpen sees null unless the unix layer has set its
    // methods.
    ours->real->pMethods = nullptr;
    const int rc = unixVfs()->xOpen(unixVfs(), name, ours->real, flags, outFlags);
    // The engine closes a file whose methods are set, even after a failed open.
    ours->base.pMethods = ours->real->pMethods ? &kMethods : nullptr;
    return rc;
}

// Static because SQLite keeps the pointer after registration. The lambdas capture nothing, which
// lets them convert to the plain function pointers of the struct.
sqlite3_vfs& wrappedVfs() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v{};
        v.iVersion = 3;
        // SQLite allocates this many bytes for each file, so it has to cover our part and the unix
        // layer's own.
        v.szOsFile = static_cast<int>(kRealOffset) + unixVfs()->szOsFile;
        v.mxPathname = unixVfs()->mxPathname;
        v.zName = "korvana-wrapped";
        v.xOpen = open;
        // Deletion works on a name and not on an open file, so it is caught here and not in
        // kMethods.
        v.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
            return changed(FileChange::remove(unixVfs(), name, syncDir));
        };
        // Everything else is the unix layer's own, called with its own handle.
        v.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return unixVfs()->xAccess(unixVfs(), name, flags, out);
        };
        v.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
            return unixVfs()->xFullPathname(unixVfs(), name, size, out);
        };
        v.xDlOpen = [](sqlite3_vfs*, const char* name) {
            return unixVfs()->xDlOpen(unixVfs(), name);
        };
        v.xDlError = [](sqlite3_vfs*, int size, char* out) {
            unixVfs()->xDlError(unixVfs(), size, out);
        };
        v.xDlSym = [](sqlite3_vfs*, void* lib, const char* symbol) {
            return unixVfs()->xDlSym(unixVfs(), lib, symbol);
        };
        v.xDlClose = [](sqlite3_vfs*, void* lib) { unixVfs()->xDlClose(unixVfs(), lib); };
        v.xRandomness = [](sqlite3_vfs*, int size, char* out) {
            return unixVfs()->xRandomness(unixVfs(), size, out);
        };
        v.xSleep = [](sqlite3_vfs*, int micro) { return unixVfs()->xSleep(unixVfs(), micro); };
        v.xCurrentTime = [](sqlite3_vfs*, double* out) {
            return unixVfs()->xCurrentTime(unixVfs(), out);
        };
        v.xGetLastError = [](sqlite3_vfs*, int size, char* out) {
            return unixVfs()->xGetLastError(unixVfs(), size, out);
        };
        v.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* out) {
            return unixVfs()->xCurrentTimeInt64(unixVfs(), out);
        };
        v.xSetSystemCall = [](sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
            return unixVfs()->xSetSystemCall(unixVfs(), name, call);
        };
        v.xGetSystemCall = [](sqlite3_vfs*, const char* name) {
            return unixVfs()->xGetSystemCall(unixVfs(), name);
        };
        v.xNextSystemCall = [](sqlite3_vfs*, const char* name) {
            return unixVfs()->xNextSystemCall(unixVfs(), name);
        };
        return v;
    }();
    return vfs;
}

} // namespace

int FileChange::perform() const {
    return performPart(amount_);
}

// bytes counts only for a write: performPart(512) on a write of 4096 bytes stores the first 512 at
// the same offset. The other kinds ignore it and run in full.
int FileChange::performPart(int bytes) const {
    switch (kind_) {
    case Kind::Write:
        return file_->pMethods->xWrite(file_, data_, bytes, offset_);
    case Kind::Truncate:
        // For a truncation, offset_ holds the new size.
        return file_->pMethods->xTruncate(file_, offset_);
    case Kind::Sync:
        return file_->pMethods->xSync(file_, flags_);
    case Kind::Delete:
        return vfs_->xDelete(vfs_, name_, flags_);
    }
    return SQLITE_MISUSE;
}

FileChange FileChange::write(sqlite3_file* file, const void* data, int amount,
                             sqlite3_int64 offset) {
    // The values go by position: kind, file, layer, data, amount, offset, flags, name. Kinds that
    // lack one pass null or 0.
    return {Kind::Write, file, nullptr, data, amount, offset, 0, nullptr};
}
FileChange FileChange::truncate(sqlite3_file* file, sqlite3_int64 size) {
    return {Kind::Truncate, file, nullptr, nullptr, 0, size, 0, nullptr};
}
FileChange FileChange::sync(sqlite3_file* file, int flags) {
    return {Kind::Sync, file, nullptr, nullptr, 0, 0, flags, nullptr};
}
FileChange FileChange::remove(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return {Kind::Delete, nullptr, vfs, nullptr, 0, 0, syncDir, name};
}

void wrapFileLayer(FileChangeHook hook) {
    // Makes sure the built-in layers are registered before the unix one is looked up.
    sqlite3_initialize();
    currentHook = hook;
    sqlite3_vfs_register(&wrappedVfs(), 1);
}

// Files still open keep the wrapper's methods; with the hook gone, their changes go directly to
// the unix layer.
void unwrapFileLayer() {
    sqlite3_vfs_register(unixVfs(), 1);
    currentHook = nullptr;
}

} // namespace korvana::test
