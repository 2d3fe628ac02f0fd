#pragma once

#include <QLockFile>

namespace korvana {

class Paths;

// One program per data root. Two programs on one file would each check the unique firm name and
// the next invoice number alone, and neither would see the other's deletes, so a second start is
// refused. The lock is held in Data/Firmy.ldb for the whole run; a lock left by a program that
// died (killed, crashed, power cut) is recognised by its process and taken over, so a crash
// never locks the user out.
class DataLock {
public:
    // Creates Data when it is missing, then takes the lock. Throws StoreError with a Czech text
    // naming the folder when another program holds it or the lock cannot be made; nothing is
    // then changed on the disk.
    explicit DataLock(const Paths& paths);
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;

private:
    bool takenOverFromDeadHolder();

    QLockFile file_;
};

} // namespace korvana
