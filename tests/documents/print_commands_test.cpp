/*
 * Runs the print commands of the main window as a user would, by click, menu, toolbar and key, and
 * checks the preview that follows. The preview is modal, so a command returns only once it is
 * closed; whatever closes it must be set up before the command runs. Most tests do this with
 * recordNextPreview, which copies the preview's state into shown_ and rejects the window, and they
 * read shown_ afterwards.
 */
#include "document_fixture.h"

#include "print/preview_window.h"
#include "support/pdf_text.h"
#include "support/sample_data.h"
#include "ui/firms/firm_panel.h"
#include "ui/invoices/invoice_panel.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace korvana::test {
namespace {

// The three flags the tests expect to be false start out true, so a preview that was never
// recorded cannot pass for a correct one.
struct Shown {
    bool opened = false;
    QString caption;
    QString indicator;
    bool previous = true;
    bool next = true;
    bool busy = true;
    int pages = 0;
    QStringList firstPage;
};

class PrintCommandsTest : public DocumentTest {
protected:
    // Closes the next preview after noting what it shows; `also` runs on it first.
    void recordNextPreview(std::function<void(PreviewWindow&)> also = {}) {
        // The callback runs after this method has returned, so `also` is captured by copy. If the
        // modal is some other window, the ASSERT leaves only the callback; opened stays false and
        // the calling test stops at its own check.
        onNextModal([this, also](QWidget* modal) {
            auto* preview = qobject_cast<PreviewWindow*>(modal);
            ASSERT_NE(preview, nullptr);
            shown_.opened = true;
            shown_.caption = preview->windowTitle();
            shown_.indicator = child<QLineEdit>(preview, QStringLiteral("Text1"))->text();
            shown_.previous = preview->toolbarButton(1)->isEnabled();
            shown_.next = preview->toolbarButton(5)->isEnabled();
            shown_.busy = prompts().busy();
            // A cast to a reference: a source that is not a Document throws std::bad_cast instead
            // of giving null.
            const auto& doc = dynamic_cast<const Document&>(preview->source());
            shown_.pages = doc.pageCount();
            shown_.firstPage = textsOf(doc, 1);
            if (also)
                also(*preview);
            preview->reject();
        });
    }
    Shown shown_;
};

TEST_F(PrintCommandsTest, BothInvoiceCommandsShowTheTaxDocumentWithTheArrowBack) {
    addInvoice(invoice(12));
    addItem(12, QStringLiteral("Káva"), 1, QStringLiteral("kg"), 400, 10);
    MainWindow& w = startMainWindow();
    ASSERT_EQ(w.invoicePanel().currentText(), QStringLiteral("12"));

    const std::function<void()> commands[] = {
        [&] { QTest::mouseClick(w.invoicePanel().cmdfaktura(), Qt::LeftButton); },
        [&] { w.menuItem(QStringLiteral("TiskFaktury"))->trigger(); },
    };
    for (const auto& run : commands) {
        // Reset for the second command, or opened would still be true from the first.
        shown_ = {};
        recordNextPreview();
        run();
        ASSERT_TRUE(shown_.opened);
        EXPECT_EQ(shown_.caption, QStringLiteral("Náhled faktury"));
        EXPECT_EQ(shown_.indicator, QStringLiteral("1 / 1"));
        EXPECT_FALSE(shown_.previous);
        EXPECT_FALSE(shown_.next);
        EXPECT_FALSE(shown_.busy) << "the arrow is back before the preview opens";
        EXPECT_TRUE(shown_.firstPage.contains(QStringLiteral("DAŇOVÝ DOKLAD č. 00000000012")));
        EXPECT_TRUE(shown_.firstPage.contains(QStringLiteral("440,00")));
    }
    EXPECT_FALSE(prompts().busy());
}

TEST_F(PrintCommandsTest, TaxDocumentSavesAsPdfFromThePreview) {
    addInvoice(invoice(3));
    MainWindow& w = startMainWindow();
    // The name has no extension, and the file is read back under exactly this path, so the export
    // must not add one.
    const QString target = QDir(paths().root()).filePath(QStringLiteral("PDF/firmy"));
    // The answer to the file dialog is queued first, because the save button is pressed from
    // inside the preview's callback.
    prompts().chooseFileNext(target);
    recordNextPreview([](PreviewWindow& preview) { preview.toolbarButton(10)->trigger(); });
    w.menuItem(QStringLiteral("TiskFaktury"))->trigger();
    ASSERT_TRUE(shown_.opened);
    const PdfText pdf = readPdf(target);
    EXPECT_EQ(pdf.pageCount, 1);
    EXPECT_TRUE(pdf.pageText(1).contains(QStringLiteral("DAŇOVÝ DOKLAD č. 00000000003")));
}

TEST_F(PrintCommandsTest, FirmListingListsEveryFirmInCzechOrder) {
    for (const char* name : {"Chmel", "Hora", "cihla"})
        addFirm(QString::fromUtf8(name));
    MainWindow& w = startMainWindow();
    w.selectTab(0);
    // The listing needs a selected firm; without one the button does nothing, as the last test
    // shows.
    w.firmPanel().selectName(QStringLiteral("Hora"));

    recordNextPreview();
    w.toolbarButton(12)->trigger();
    ASSERT_TRUE(shown_.opened);
    EXPECT_EQ(shown_.caption, QStringLiteral("Výpis firem..."));
    EXPECT_EQ(shown_.indicator, QStringLiteral("1 / 1"));
    EXPECT_FALSE(shown_.previous);
    EXPECT_FALSE(shown_.next);
    // Keeps the texts made only of unaccented letters: three column headings and the three names.
    // Czech sorts "ch" after "h" and here ignores case, giving cihla, Hora, Chmel; plain character
    // codes would give the exact reverse.
    const QStringList names =
        shown_.firstPage.filter(QRegularExpression(QStringLiteral("^[A-Za-z]+$")));
    EXPECT_EQ(names, (QStringList{QStringLiteral("Firma"), QStringLiteral("Ulice"),
                                  QStringLiteral("Okres"), QStringLiteral("cihla"),
                                  QStringLiteral("Hora"), QStringLiteral("Chmel")}));

    shown_ = {};
    recordNextPreview();
    // The key press has to reach an active window for the shortcut to fire.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(shown_.opened) << "Ctrl+T runs the listing too";
}

TEST_F(PrintCommandsTest, ALongFirmListingKeepsTheWindowAliveAndStornoStopsIt) {
    db().transaction([&] {
        for (const FirmRow& f : sample::firms(5'000, 11))
            FirmStore(db()).insert(f);
    });
    MainWindow& w = startMainWindow();
    w.selectTab(0);
    // The cancelled run comes first, so the second also shows that the command still works after a
    // Storno.
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Storno" : "to the end");
        int beats = 0, beatsWithProgress = 0;
        bool previewShown = false;
        QTimer beat;
        // With an interval of 0 the timer fires whenever the event loop runs, so beats counts how
        // often the listing lets events through.
        beat.setInterval(0);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            // The timer also runs inside the preview's own event loop, and closing it here is what
            // lets trigger return. Such passes are not counted as beats.
            if (auto* preview = qobject_cast<PreviewWindow*>(QApplication::activeModalWidget())) {
                previewShown = true;
                preview->reject();
                return;
            }
            ++beats;
            // Storno once the dialog has been there for a second pass of the events.
            auto* progress = w.findChild<QProgressDialog*>();
            if (progress)
                ++beatsWithProgress;
            if (cancel && progress && beatsWithProgress == 2)
                progress->cancel();
        });
        beat.start();
        w.menuItem(QStringLiteral("TiskPK"))->trigger();
        EXPECT_GE(beats, cancel ? 2 : 4) << "the window gets its events while the listing is made";
        EXPECT_EQ(previewShown, !cancel);
        EXPECT_EQ(w.findChild<QProgressDialog*>(), nullptr) << "the dialog is gone";
    }
}

TEST_F(PrintCommandsTest, FirmListingDoesNothingWithoutASelectedFirm) {
    MainWindow& w = startMainWindow();
    EXPECT_FALSE(w.menuItem(QStringLiteral("TiskPK"))->isEnabled());
    // Triggering a disabled action does nothing, so without this check the test could pass without
    // reaching the command.
    ASSERT_TRUE(w.toolbarButton(12)->isEnabled());
    bool opened = false;
    // Set before the trigger, since a modal opened by mistake would block there and only a timer
    // could close it.
    QTimer::singleShot(100, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    w.toolbarButton(12)->trigger();
    // Longer than the 100 ms above, so the timer has fired before opened is read and before that
    // local goes away.
    QTest::qWait(200);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(prompts().messages().empty());
}

} // namespace
} // namespace korvana::test
