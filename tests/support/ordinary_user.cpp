/*
 * Runs test code or a child program without root's rights, which would otherwise pass over
 * permission bits. Both routes drop the rights after a fork, so the test process keeps its own
 * user, and the forked body reports back through its exit status alone.
 */
#include "ordinary_user.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvana::test {
namespace {

constexpr uid_t kNobody = 65534;

bool becomeOrdinaryUser() {
    if (::geteuid() != 0)
        return true;
    // Groups and gid go first: once setuid has given up root, the process may no longer change
    // them.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

} // namespace

bool asOrdinaryUser(const std::function<void()>& body) {
    // Unflushed output would be copied by the fork and printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        return false;
    }
    if (child == 0) {
        int status = 3; // no user to be
        if (becomeOrdinaryUser()) {
            // An exception must not leave the child's branch, or the child would carry on running
            // the parent's tests.
            try {
                body();
                status = ::testing::Test::HasFailure() ? 1 : 0;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "the child failed: %s\n", e.what());
                status = 2;
            }
        }
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(status);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        ADD_FAILURE() << "the child did not end normally";
        return false;
    }
    EXPECT_NE(WEXITSTATUS(status), 3) << "could not become an ordinary user";
    return WEXITSTATUS(status) == 0;
}

void startsAsOrdinaryUser(QProcess& process) {
    process.setChildProcessModifier([] {
        if (!becomeOrdinaryUser())
            ::_exit(127);
    });
}

void setMode(const QString& path, unsigned mode) {
    EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)), 0)
        << path.toStdString();
}

} // namespace korvana::test
