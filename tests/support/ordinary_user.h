#pragma once

#include <QString>

#include <functional>

class QProcess;

namespace korvana::test {

// Permission bits do not stop root, and the tests run as root in CI. These run the part that must
// meet a closed door as an ordinary user: uid and gid 65534 when the tests run as root, the
// current user otherwise. The folders it works in must let that user in (see openTo).

// Runs `body` in a forked child as that user. Its test failures print as usual; true when the
// child finished `body` without one.
bool asOrdinaryUser(const std::function<void()>& body);

// Makes `process` drop to that user between its fork and its exec.
void startsAsOrdinaryUser(QProcess& process);

// Sets `path`'s permission bits to `mode` (for example 0555: anyone may read and enter, nobody
// but root may write).
void setMode(const QString& path, unsigned mode);

} // namespace korvana::test
