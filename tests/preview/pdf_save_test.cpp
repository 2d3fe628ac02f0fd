/*
 * Saves a three-page stub document as a PDF through scripted prompts, then checks the file, its
 * folder and the messages shown. Answers are queued before UlozeniDoPDF runs, because the file
 * chooser and the overwrite question come up inside that call; what was asked and said is read
 * from the same prompts object afterwards. The busy state is followed too: on while pages are
 * painted, off while a message is up and after the call. The last test takes the same path from
 * the preview's toolbar.
 */
#include "print/pdf_save.h"
#include "print/preview_window.h"
#include "stub_pages.h"
#include "support/app_fixture.h"
#include "support/pdf_text.h"

#include <QAction>
#include <QDir>
#include <QFile>

namespace korvana::test {
namespace {

class PdfSaveTest : public DataRootTest {
protected:
    QString pdfFolder() const { return paths().pdfFolder(); }
    // The name has no extension, and the file is later read back from exactly this path, so a save
    // that appended ".pdf" would fail the tests.
    QString target() const { return QDir(pdfFolder()).filePath(QStringLiteral("firmy")); }
    // Hidden and system files are listed so that a leftover temporary file shows up. A folder that
    // does not exist gives an empty list as well.
    QStringList folderEntries() const {
        return QDir(pdfFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // A file that cannot be opened gives the same empty result as an empty one, so compare against
    // non-empty text.
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // QFile does not create folders, so the parent must exist beforehand. The data is flushed when
    // the file object goes out of scope.
    static void writeFile(const QString& path, const QByteArray& data) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    StubPages source_{3};
};

TEST_F(PdfSaveTest, SavesTheWholeDocumentUnderTheProposedName) {
    bool busyWhileWriting = false;
    // The hook runs in the middle of painting, the moment when the busy state should be on. It
    // refers to a local variable, so source_ must not be painted after this test's body ends.
    source_.onPaint = [&] { busyWhileWriting = prompts().busy(); };
    prompts().chooseFileNext(target());
    UlozeniDoPDF(source_, prompts(), paths());

    ASSERT_EQ(prompts().fileRequests().size(), 1u);
    const FileRequest& request = prompts().fileRequests()[0];
    EXPECT_EQ(request.mode, FileRequest::Mode::Save);
    EXPECT_EQ(request.title, QStringLiteral("Uložení..."));
    EXPECT_EQ(request.folder, pdfFolder());
    EXPECT_EQ(request.fileName, QStringLiteral("firmy"));
    EXPECT_EQ(request.filter, QStringLiteral("Adobe PDF files (*.pdf)|*.pdf"));

    const PdfText pages = readPdf(target());
    ASSERT_EQ(pages.pageCount, 3);
    EXPECT_EQ(pages.pageText(3), QStringLiteral("Strana 3"));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("firmy")}); // no temporary file left
    EXPECT_TRUE(busyWhileWriting);

    ASSERT_EQ(prompts().messages().size(), 1u);
    const auto& saved = prompts().messages()[0];
    EXPECT_EQ(saved.message.text, QStringLiteral("Výpis byl uložen do ") + target());
    EXPECT_EQ(saved.message.title, QStringLiteral("Uloženo.."));
    EXPECT_EQ(saved.message.icon, Icon::Information);
    EXPECT_FALSE(saved.busy);
    EXPECT_FALSE(prompts().busy());
}

TEST_F(PdfSaveTest, AnExistingFileIsReplacedOnlyAfterYes) {
    ASSERT_TRUE(QDir().mkpath(pdfFolder()));
    writeFile(target(), "old contents");

    prompts().chooseFileNext(target());
    // With No, the question is the sole message and the old bytes stay as they were.
    prompts().answer(Answer::No);
    UlozeniDoPDF(source_, prompts(), paths());
    ASSERT_EQ(prompts().messages().size(), 1u);
    const auto& question = prompts().messages()[0];
    EXPECT_EQ(question.message.text,
              QStringLiteral("Soubor pod tímto názvem již existuje, chcete ho přepsat ?"));
    EXPECT_EQ(question.message.title, QStringLiteral("Upozornění !!!"));
    EXPECT_EQ(question.message.icon, Icon::Exclamation);
    EXPECT_EQ(question.message.buttons, Buttons::YesNo);
    EXPECT_EQ(question.message.defaultAnswer, Answer::Yes);
    EXPECT_FALSE(question.busy);
    EXPECT_EQ(contents(target()), QByteArray("old contents"));
    EXPECT_FALSE(prompts().busy());

    // Drops the first round's question, so the two messages counted below are the second question
    // and the confirmation after it.
    prompts().clear();
    prompts().chooseFileNext(target());
    prompts().answer(Answer::Yes);
    UlozeniDoPDF(source_, prompts(), paths());
    EXPECT_EQ(readPdf(target()).pageCount, 3);
    ASSERT_EQ(prompts().messages().size(), 2u);
    EXPECT_EQ(prompts().messages()[1].message.title, QStringLiteral("Uloženo.."));
}

TEST_F(PdfSaveTest, CancelledDialogWritesAndShowsNothing) {
    // An empty optional plays the user cancelling the file chooser.
    prompts().chooseFileNext(std::nullopt);
    UlozeniDoPDF(source_, prompts(), paths());
    EXPECT_EQ(prompts().fileRequests().size(), 1u);
    EXPECT_TRUE(prompts().messages().empty());
    EXPECT_TRUE(folderEntries().isEmpty());
    EXPECT_FALSE(prompts().busy());
}

// Tests may run as root, who writes anywhere a permission bit forbids; a folder that is a
// regular file cannot hold a file for anyone.
TEST_F(PdfSaveTest, UnwritableTargetSaysTheDiskIsWriteProtected) {
    ASSERT_TRUE(QDir().mkpath(pdfFolder()));
    const QString notAFolder = QDir(pdfFolder()).filePath(QStringLiteral("soubor"));
    writeFile(notAFolder, "x");
    prompts().chooseFileNext(QDir(notAFolder).filePath(QStringLiteral("firmy.pdf")));
    UlozeniDoPDF(source_, prompts(), paths());

    ASSERT_EQ(prompts().messages().size(), 1u);
    const auto& failure = prompts().messages()[0];
    EXPECT_EQ(failure.message.text, QStringLiteral("Disk je chráněn proti zápisu!!!"));
    EXPECT_EQ(failure.message.title, QStringLiteral("Chyba zápisu"));
    EXPECT_EQ(failure.message.icon, Icon::Critical);
    EXPECT_FALSE(failure.busy);
    EXPECT_FALSE(prompts().busy());
    // The blocking file is still alone in the folder, so the failed save left nothing beside it.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("soubor")});
}

TEST_F(PdfSaveTest, SaveButtonOfThePreviewSaves) {
    // The window is never shown; triggering the action is enough to run the save.
    PreviewWindow window(source_, prompts(), paths());
    prompts().chooseFileNext(target());
    window.findChild<QAction*>(QStringLiteral("Ulozeni"))->trigger();
    EXPECT_EQ(readPdf(target()).pageCount, 3);
}

} // namespace
} // namespace korvana::test
