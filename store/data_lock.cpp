#include "store/data_lock.h"

#include "core/paths.h"
#include "core/product.h"
#include "store/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace korvana {

bool DataLock::takenOverFromDeadHolder() {
    // Qt takes a lock for stale only when it names this machine and a process that is not
    // running. Two holders it cannot judge are taken over when the system lock on the file is
    // free, which a living holder keeps: one with this very process's number (a container gives
    // its program the same number at every start, so Qt sees it running, but it is us), and one
    // on another machine name (a USB disk moved over after a crash, a host renamed since).
    qint64 pid = 0;
    QString host, application;
    if (file_.error() != QLockFile::LockFailedError ||
        !file_.getLockInfo(&pid, &host, &application))
        return false;
    const bool here = host == QSysInfo::machineHostName();
    return (!here || pid == QCoreApplication::applicationPid()) && file_.removeStaleLockFile();
}

DataLock::DataLock(const Paths& paths) : file_(paths.lockFile()) {
    const QString data = QDir::toNativeSeparators(paths.dataFolder());
    if (!QFileInfo(paths.dataFolder()).isDir() && !QDir().mkdir(paths.dataFolder()))
        throw StoreError(QStringLiteral("Nelze vytvořit složku %1").arg(data));
    // Held for as long as the program runs: only a dead holder makes a lock stale, never its age.
    file_.setStaleLockTime(0);
    if (file_.tryLock(0) || (takenOverFromDeadHolder() && file_.tryLock(0)))
        return;
    switch (file_.error()) {
    case QLockFile::LockFailedError:
        throw StoreError(QStringLiteral("Program %1 už pracuje s daty ve složce %2. Dva programy "
                                        "nad stejnými daty by si navzájem přepisovaly změny; "
                                        "pracujte prosím v tom, který už běží.")
                             .arg(product::name(), QDir::toNativeSeparators(paths.root())));
    case QLockFile::PermissionError:
        throw StoreError(
            QStringLiteral("Do složky %1 nelze zapisovat, data v ní nelze upravovat.").arg(data));
    default:
        throw StoreError(QStringLiteral("Ve složce %1 nelze vytvořit soubor %2.")
                             .arg(data, QFileInfo(paths.lockFile()).fileName()));
    }
}

} // namespace korvana
