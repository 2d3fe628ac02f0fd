// A backup reported as saved survives a power cut only if its bytes reach the disk before the
// rename makes them the backup. fsync lies outside the SQLite file layer the fault tests wrap,
// so this program puts its own fsync in front of the C library's and notes what it syncs.
#include "backup_fixture.h"

#include <QDir>
#include <QFileInfo>

#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

struct Synced {
    std::string path; // the file's name at the moment it was synced
    long long size = 0;
};

std::mutex& syncedLock() {
    static std::mutex lock;
    return lock;
}
std::vector<Synced>& synced() {
    static std::vector<Synced> calls;
    return calls;
}

} // namespace

// The program's calls (and the engine's) come here first, then go to the system as before.
extern "C" int fsync(int fd) {
    char name[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), name, sizeof name - 1);
    struct stat info {};
    const bool known = length > 0 && ::fstat(fd, &info) == 0;
    {
        const std::lock_guard<std::mutex> hold(syncedLock());
        if (known)
            synced().push_back({std::string(name, static_cast<size_t>(length)), info.st_size});
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

using namespace korvana;
using namespace korvana::test;

class SyncedBackupTest : public DataRootTest {};

TEST_F(SyncedBackupTest, TheBackupIsSyncedWholeUnderItsPartialNameBeforeTheRename) {
    openSession();
    fill(db(), 20, 5, QStringLiteral("A"));
    const QString target = paths().backupFolder() + QStringLiteral("/Korvana5_3_2024.adm");
    synced().clear();
    prompts().chooseFileNext(target);
    backup::VytvoreniZalohy(session(), prompts(), QDate(2024, 3, 5));
    ASSERT_EQ(prompts().texts(), std::vector{QStringLiteral("Zálohování bylo úspěšně dokončeno")});

    // The partial file lies beside the target, hidden, named after it.
    const QString partialStart =
        QFileInfo(target).absolutePath() + QStringLiteral("/.Korvana5_3_2024.adm.");
    const long long size = QFileInfo(target).size();
    bool syncedWhole = false;
    for (const Synced& call : synced()) {
        const QString path = QFile::decodeName(call.path.c_str());
        // After the rename the same file would show under the target's name.
        if (path.startsWith(partialStart) && call.size == size)
            syncedWhole = true;
    }
    EXPECT_TRUE(syncedWhole) << "no sync of the whole partial file before its rename";
    EXPECT_GT(size, 0);
}
