#include "support/app_fixture.h"

#include "ui/application.h"
#include "ui/qt_prompts.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvana::test {
namespace {

Application& application() {
    return *static_cast<Application*>(QCoreApplication::instance());
}

// Asks a Yes/No question through the real dialogs and returns the box as shown, its buttons'
// texts and a picture of it; answers No.
struct Shown {
    QString yes;
    QString no;
    QImage picture;
};

Shown askQuestion() {
    Shown shown;
    onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shown.yes = box->button(QMessageBox::Yes)->text();
        shown.no = box->button(QMessageBox::No)->text();
        shown.picture = box->grab().toImage();
        box->button(QMessageBox::No)->click();
    });
    QtPrompts real;
    const Answer answer =
        real.ask({QStringLiteral("Opravdu chcete vymazat vybranou firmu?"),
                  QStringLiteral("Upozornění !!!"), Icon::Question, Buttons::YesNo, Answer::Yes});
    EXPECT_EQ(answer, Answer::No);
    return shown;
}

TEST(QtTranslation, QuestionBoxesSayAnoAndNeOnACzechDesktop) {
    ASSERT_TRUE(application().loadQtTranslation(QLocale(QLocale::Czech, QLocale::CzechRepublic)));
    Shown shown = askQuestion();
    EXPECT_EQ(shown.yes.remove(u'&'), QStringLiteral("Ano"));
    EXPECT_EQ(shown.no.remove(u'&'), QStringLiteral("Ne"));
    // The box as the user sees it; KORVANA_SHOTS names a folder to keep the picture in.
    ASSERT_FALSE(shown.picture.isNull());
    if (const QString folder = qEnvironmentVariable("KORVANA_SHOTS"); !folder.isEmpty())
        shown.picture.save(QDir(folder).filePath(QStringLiteral("question_cs.png")));

    // Qt's own file dialog, the one the program falls back on, labels its fields in Czech too.
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
        const auto* label = files.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_FALSE(label->text().isEmpty()) << name;
        EXPECT_FALSE(label->text().contains(QStringLiteral("Look in")) ||
                     label->text().contains(QStringLiteral("File name")) ||
                     label->text().contains(QStringLiteral("Files of type")))
            << name << ": " << label->text().toStdString();
    }
    if (const QString folder = qEnvironmentVariable("KORVANA_SHOTS"); !folder.isEmpty())
        files.grab().save(QDir(folder).filePath(QStringLiteral("files_cs.png")));
}

TEST(QtTranslation, ALanguageQtHasNoTranslationForLeavesTheDialogsWorking) {
    EXPECT_FALSE(application().loadQtTranslation(QLocale(QLocale::Swahili, QLocale::Kenya)));
    Shown shown = askQuestion();
    EXPECT_EQ(shown.yes.remove(u'&'), QStringLiteral("Yes"));
    EXPECT_EQ(shown.no.remove(u'&'), QStringLiteral("No"));
}

} // namespace
} // namespace korvana::test
