#include "fuzz/support/harness.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>

namespace korvana::fuzz {
// Test names and failure lines show the harness by name.
void PrintTo(const Harness& harness, std::ostream* out) {
    *out << harness.name;
}
} // namespace korvana::fuzz

// Every harness replays its committed corpus in every build, so a reproducer once found stays a
// test even where libFuzzer is not available.
namespace {

using korvana::fuzz::Harness;
using korvana::fuzz::harnesses;

QDir corpusOf(const char* harness) {
    return QDir(QStringLiteral(KORVANA_FUZZ_CORPUS "/") + QString::fromUtf8(harness));
}

class Replay : public ::testing::TestWithParam<Harness> {};

TEST_P(Replay, EveryCorpusFileKeepsTheInvariants) {
    const Harness& harness = GetParam();
    const QDir dir = corpusOf(harness.name);
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << "no corpus in " << dir.path().toStdString();
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        // Named before running, so a crash in the replay still tells which input did it.
        std::fprintf(stderr, "replaying %s/%s\n", harness.name, qPrintable(name));
        SCOPED_TRACE(name.toStdString());
        harness.entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                      static_cast<std::size_t>(bytes.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, Replay, ::testing::ValuesIn(harnesses()),
                         [](const ::testing::TestParamInfo<Harness>& info) {
                             return std::string(info.param.name);
                         });

TEST(Corpus, EveryFolderBelongsToAHarness) {
    const QStringList folders =
        QDir(QStringLiteral(KORVANA_FUZZ_CORPUS)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_FALSE(folders.isEmpty());
    for (const QString& folder : folders) {
        bool known = false;
        for (const Harness& harness : harnesses())
            known = known || folder == QString::fromUtf8(harness.name);
        EXPECT_TRUE(known) << folder.toStdString() << " has no harness of that name";
    }
}

} // namespace
