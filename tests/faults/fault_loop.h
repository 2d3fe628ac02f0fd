#pragma once

#include "support/app_fixture.h"
#include "support/faulty_vfs.h"

#include "ui/application.h"

#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace korvana::test {

// One way for the file layer to fail, run over every write (or every sync) of an operation.
struct Pass {
    Fault::Kind kind;
    int code;
    bool lasting = false;
};
void PrintTo(const Pass& pass, std::ostream* os);
extern const Pass kPasses[4];
// The test name's part for a pass: WriteFails, DiskFull, DiskStaysFull, SyncFails.
std::string passName(const ::testing::TestParamInfo<Pass>& info);

// Two firms, two invoices, and three items on the first invoice and one on the second.
void fillSmallBooks(Database& db);

// What a database file holds when the engine next opens it.
struct FileState {
    std::string integrity; // "ok" for a sound file
    QStringList rows;      // every row of the three tables, every column, in stored order
};
// Opens `path` for writing on the plain file layer, so a journal left beside it is rolled back
// as the next start-up would, and reads it. Creation moments of items read as "*" when masked:
// a new item takes the clock's.
FileState readBack(const QString& path, bool maskCreationMoments = false);

// While it lives, a failure that reaches the main loop is recorded instead of ending the program,
// and the database file and its journal are copied as they stand at that moment: the state an
// end of the program right then leaves on the disk.
class FatalRecorder {
public:
    FatalRecorder(QString databaseFile, QString copyFolder);
    FatalRecorder(const FatalRecorder&) = delete;
    FatalRecorder& operator=(const FatalRecorder&) = delete;
    ~FatalRecorder();

    std::vector<QString> texts;
    // The copy of the database file from the first failure.
    QString copy() const;

private:
    QString databaseFile_;
    QString copyFolder_;
    Application::FatalHandler previous_;
};

// Runs one operation under every fault of a pass: a clean run first (its result is the new
// state, its write and sync counts the loop's length), then N = 1, 2, ... failing the N-th write
// or sync, each from the same starting file, until a run completes without the fault firing.
class FaultLoopTest : public DataRootTest, public ::testing::WithParamInterface<Pass> {
protected:
    // Makes the starting data with `fill` and keeps the file's bytes for every run.
    void prepare(const std::function<void(Database&)>& fill);
    // Puts the starting file back and opens the session, and the main window when `window`.
    void restart(bool window);
    // `run` does the operation once; `check` looks at the outcome, told whether the fault fired.
    void loop(bool window, const std::function<void()>& run,
              const std::function<void(bool fired)>& check);

    // Whether `rows` are exactly the starting rows or exactly the clean run's.
    bool oldOrNew(const QStringList& rows) const { return rows == oldRows_ || rows == newRows_; }
    FileState liveFile() const { return readBack(paths().databaseFile(), maskCreationMoments_); }

    FaultyVfs vfs_;
    QByteArray start_;
    QStringList oldRows_;
    QStringList newRows_;
    bool maskCreationMoments_ = false;
    Fault current_;
};

} // namespace korvana::test
