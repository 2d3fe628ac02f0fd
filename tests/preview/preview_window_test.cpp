/*
 * Opens preview windows over stub pages and drives them with keys, toolbar actions and resizing,
 * then checks the page indicator, the zoom, the painted image and the printed output. In most
 * tests open() builds the source and the window, and the helpers find widgets in that window by
 * object name, so open() has to come first. The Escape test builds its own pair because exec()
 * blocks. Printing is scripted through the prompts and lands in a PDF file, which is read back and
 * checked.
 */
#include "core/numbers.h"
#include "print/output.h"
#include "print/preview_window.h"
#include "stub_pages.h"
#include "support/app_fixture.h"
#include "support/pdf_text.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include <cmath>
#include <memory>

namespace korvana::test {
namespace {

class PreviewTest : public DataRootTest {
protected:
    // A preview of `pages` stub pages, shown maximized as exec() shows it, with the document's
    // caption and indicator set as the builders do.
    PreviewWindow& open(int pages, bool landscape = false) {
        source_ = std::make_unique<StubPages>(pages, landscape);
        window_ = std::make_unique<PreviewWindow>(*source_, prompts(), paths());
        window_->setCaption(QStringLiteral("Výpis firem..."));
        window_->updatePageIndicator();
        window_->showMaximized();
        window_->activateWindow();
        // press() sends keys to the application's focus widget, which is null until a window is
        // active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        return *window_;
    }
    void TearDown() override {
        // The window was built on the prompts and paths of the base fixture, so it is destroyed
        // before the base tears down.
        window_.reset();
        DataRootTest::TearDown();
    }

    QLineEdit* text1() { return child<QLineEdit>(window_.get(), QStringLiteral("Text1")); }
    QAction* button(const char* key) {
        return child<QAction>(window_.get(), QString::fromLatin1(key));
    }
    void click(const char* key) {
        // A user cannot click a disabled button, so a disabled action fails the step instead of
        // being triggered.
        QAction* action = button(key);
        ASSERT_TRUE(action->isEnabled()) << key;
        action->trigger();
    }
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // Checks the indicator together with both buttons, since the three have to change in step with
    // the page.
    void expectPage(const QString& indicator, bool previous, bool next) {
        EXPECT_EQ(text1()->text(), indicator);
        EXPECT_EQ(button("MINUS")->isEnabled(), previous) << indicator.toStdString();
        EXPECT_EQ(button("PLUS")->isEnabled(), next) << indicator.toStdString();
    }

    // Members are destroyed in reverse order, so the window goes before the pages it shows. Keep
    // source_ declared first.
    std::unique_ptr<StubPages> source_;
    std::unique_ptr<PreviewWindow> window_;
};

TEST_F(PreviewTest, ToolbarHasItsElevenPositions) {
    PreviewWindow& window = open(1);
    auto* toolbar = child<QToolBar>(&window, QStringLiteral("tbNastroje"));
    struct Position {
        int position;
        const char* key;
        const char* toolTip;
    };
    // These are the numbers toolbarButton() takes, starting at 1 and with gaps; they are not
    // indexes into actions(). PLUS has position 5 but is the third action, and TISK has 11 but is
    // the ninth.
    const Position positions[] = {
        {1, "MINUS", "posunutí o stranu zpět"},      {5, "PLUS", "posunutí o stranu dál"},
        {7, "ZoomMinus", "oddálení dokumentu"},      {8, "ZoomPlus", "přiblížení dokumentu"},
        {10, "Ulozeni", "uložení do *.pdf souboru"}, {11, "TISK", "tisk dokumentu"},
    };
    for (const Position& p : positions) {
        QAction* action = window.toolbarButton(p.position);
        ASSERT_NE(action, nullptr) << p.position;
        EXPECT_EQ(action->objectName(), QString::fromLatin1(p.key));
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(p.toolTip));
        EXPECT_FALSE(action->icon().isNull()) << p.key;
        EXPECT_TRUE(action->text().isEmpty()) << p.key;
    }
    // MINUS, the indicator, PLUS, separator, zoom out, zoom in, separator, save, print.
    const QList<QAction*> actions = toolbar->actions();
    ASSERT_EQ(actions.size(), 9);
    // A widget placed in a toolbar is represented by an action of its own, which is why the
    // indicator counts among the nine.
    EXPECT_EQ(toolbar->widgetForAction(actions[1]), text1());
    EXPECT_TRUE(actions[3]->isSeparator());
    EXPECT_TRUE(actions[6]->isSeparator());
    EXPECT_TRUE(text1()->isReadOnly());
    EXPECT_EQ(text1()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Výpis firem..."));
}

TEST_F(PreviewTest, OnePageShowsOneOfOneAndThePageKeysDoNothing) {
    open(1);
    expectPage(QStringLiteral("1 / 1"), false, false);
    for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_Left}) {
        press(key);
        expectPage(QStringLiteral("1 / 1"), false, false);
    }
    EXPECT_EQ(window_->shownPage(), 1);
}

TEST_F(PreviewTest, PageKeysAndButtonsMoveThroughTheDocument) {
    open(3);
    struct Step {
        Qt::Key key; // Qt::Key_unknown: a toolbar click instead
        const char* button;
        const char* indicator;
        bool previous, next;
    };
    // Each row starts from the page the row before it left, so the order matters. The shown page
    // runs 1, 1, 2, 3, 3, 3, 2, 1 by keys and then 2, 3, 2 by buttons, which is why the test ends
    // on page 2.
    const Step steps[] = {
        {Qt::Key_PageDown, nullptr, "1 / 3", false, true}, // first page: back does nothing
        {Qt::Key_Left, nullptr, "1 / 3", false, true},
        {Qt::Key_PageUp, nullptr, "2 / 3", true, true}, // Page Up goes forward
        {Qt::Key_Right, nullptr, "3 / 3", true, false},
        {Qt::Key_PageUp, nullptr, "3 / 3", true, false}, // last page: forward does nothing
        {Qt::Key_Right, nullptr, "3 / 3", true, false},
        {Qt::Key_Left, nullptr, "2 / 3", true, true},
        {Qt::Key_PageDown, nullptr, "1 / 3", false, true},
        {Qt::Key_unknown, "PLUS", "2 / 3", true, true},
        {Qt::Key_unknown, "PLUS", "3 / 3", true, false},
        {Qt::Key_unknown, "MINUS", "2 / 3", true, true},
    };
    for (const Step& step : steps) {
        if (step.button)
            click(step.button);
        else
            press(step.key);
        expectPage(QString::fromLatin1(step.indicator), step.previous, step.next);
    }
    EXPECT_EQ(window_->shownPage(), 2);
}

TEST_F(PreviewTest, FocusOnThePreviewMovesToTheIndicator) {
    PreviewWindow& window = open(2);
    // Focus given as if by a mouse click on the page must pass on to the indicator.
    window.view().setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), text1());
}

TEST_F(PreviewTest, ZoomStepsAndResizeFollowTheWholePage) {
    PreviewWindow& window = open(2);
    // Holds when the whole page is fitted: that zoom is also the lower limit, so zooming out is
    // disabled. zoom() keeps its fraction while zoomMin() is a whole number, hence the rounding.
    auto expectWholePage = [&] {
        const double zoom = window.zoom();
        EXPECT_EQ(window.zoomMin(), int(roundWholeHalfEven(zoom)));
        EXPECT_EQ(window.zoomMax(), 200);
        EXPECT_FALSE(button("ZoomMinus")->isEnabled());
        EXPECT_TRUE(button("ZoomPlus")->isEnabled());
        // The whole page fits into the view, and only just.
        const QSize page = window.view().pageImage().size();
        // This is the viewport's size without scroll bars, so the measure does not depend on
        // whether they are showing.
        const QSize room = window.view().maximumViewportSize();
        EXPECT_LE(page.width(), room.width());
        EXPECT_LE(page.height(), room.height());
        // The larger ratio belongs to the side that limits the fit. A portrait page in a wide view
        // nearly fills the height but much less of the width, so testing both sides would fail.
        EXPECT_GT(
            std::max(double(page.width()) / room.width(), double(page.height()) / room.height()),
            0.9);
    };
    expectWholePage();
    const double whole = window.zoom();

    click("ZoomPlus");
    EXPECT_DOUBLE_EQ(window.zoom(), whole + 25);
    EXPECT_TRUE(button("ZoomMinus")->isEnabled());
    int steps = 1;
    // The bound of 20 ends the loop even if the button never becomes disabled.
    while (button("ZoomPlus")->isEnabled() && steps < 20) {
        click("ZoomPlus");
        ++steps;
    }
    // Together these two lines demand exactly 200. The last step is cut short at the limit: from a
    // whole-page zoom of 60 the steps give 85, 110, 135, 160, 185 and 200, six in all, which
    // matches 140 / 25 = 5.6 rounded up.
    EXPECT_GE(std::floor(window.zoom()), 200);
    EXPECT_LE(window.zoom(), 200);
    EXPECT_EQ(steps, int(std::ceil((200 - whole) / 25)));
    click("ZoomMinus");
    EXPECT_TRUE(button("ZoomPlus")->isEnabled());

    window.showNormal();
    window.resize(500, 400);
    // Resizing is handled through the event loop, so the new zoom has to be waited for. It must
    // end at the whole-page fit of the smaller window, although the zoom had been changed by hand
    // before.
    ASSERT_TRUE(waitFor([&] { return window.zoom() < whole; }));
    expectWholePage();
}

TEST_F(PreviewTest, EscapeClosesTheModalWindow) {
    StubPages source(2);
    PreviewWindow window(source, prompts(), paths());
    window.setCaption(QStringLiteral("Náhled faktury"));
    window.updatePageIndicator();
    bool wasMaximized = false;
    // Must be registered before exec(), which does not return until the window closes. The
    // maximized state is noted inside because the window is hidden by the time exec() returns.
    onNextModal([&](QWidget* modal) {
        wasMaximized = modal->isMaximized();
        // Page Up moves forward to page 2, and that page is still the shown one after closing. If
        // no child has the focus, the key goes to the window itself.
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_PageUp);
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Escape);
    });
    window.exec();
    EXPECT_TRUE(wasMaximized);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.shownPage(), 2);
}

// The preview paints exactly what the PDF holds: same frame, same block, same text size.
TEST_F(PreviewTest, PreviewPageLooksLikeThePdfPage) {
    PreviewWindow& window = open(1);
    const QString pdf = QDir(root_.path()).filePath(QStringLiteral("stub.pdf"));
    ASSERT_TRUE(writePdf(*source_, pdf));
    // One byte per pixel lets the loops below index a scan line by x. They read `printed` the same
    // way, so renderPdfPage() must return that format too.
    const QImage shown = window.view().pageImage().convertToFormat(QImage::Format_Grayscale8);
    // A twip is 1/1440 inch, so this is pixels divided by the page width in inches. A page of
    // 11906 twips is about 8.27 inches; shown 827 pixels wide, it gives about 100 dpi.
    const double dpi = shown.width() / (source_->pageSizeTwips().width() / 1440.0);
    const QImage printed = renderPdfPage(pdf, 1, dpi);
    ASSERT_FALSE(printed.isNull());
    // Rounding may leave the images one pixel apart, so the loops stop at the smaller size; a
    // strip narrower than a block at the right and bottom is not compared.
    ASSERT_LE(std::abs(printed.width() - shown.width()), 1);
    ASSERT_LE(std::abs(printed.height() - shown.height()), 1);

    // Compared in blocks of 8 pixels, so antialiasing does not count but a misplaced or
    // wrongly sized stroke does.
    const int block = 8;
    double worst = 0;
    int inked = 0;
    for (int by = 0; by + block <= std::min(shown.height(), printed.height()); by += block) {
        for (int bx = 0; bx + block <= std::min(shown.width(), printed.width()); bx += block) {
            double a = 0, b = 0;
            for (int y = by; y < by + block; ++y)
                for (int x = bx; x < bx + block; ++x) {
                    a += shown.constScanLine(y)[x];
                    b += printed.constScanLine(y)[x];
                }
            a /= block * block;
            b /= block * block;
            // Keeps the single worst block, as an average over the page would hide a small
            // misplaced stroke. One black row missing from a white block shifts its mean by 255 *
            // 8 / 64, about 32, and is tolerated; two rows shift it by about 64 and fail.
            worst = std::max(worst, std::abs(a - b));
            inked += a < 200 ? 1 : 0;
        }
    }
    // Two blank images would match perfectly, so a minimum of dark blocks proves that something
    // was painted.
    EXPECT_GT(inked, 20);
    EXPECT_LT(worst, 40.0);
}

TEST_F(PreviewTest, PrintingPrintsTheChosenRangeUnderTheCaption) {
    open(4);
    const QString pdf = QDir(root_.path()).filePath(QStringLiteral("printed.pdf"));
    prompts().printNext(PageRange{2, 3}, pdf);
    click("TISK");
    ASSERT_EQ(prompts().printRequests().size(), 1u);
    EXPECT_EQ(prompts().printRequests()[0].documentName, QStringLiteral("Výpis firem..."));
    EXPECT_EQ(prompts().printRequests()[0].pageCount, 4);
    // Page numbers stay those of the document: page 1 of the resulting PDF carries the text of
    // page 2.
    EXPECT_EQ(source_->printed, (std::vector<int>{2, 3}));
    const PdfText pages = readPdf(pdf);
    ASSERT_EQ(pages.pageCount, 2);
    EXPECT_EQ(pages.pageText(1), QStringLiteral("Strana 2"));
    EXPECT_EQ(pages.pageText(2), QStringLiteral("Strana 3"));
    EXPECT_FALSE(prompts().busy());

    // A cancelled print dialog is still recorded as a request, but no further page is painted, so
    // the list keeps its two entries.
    prompts().printNext(std::nullopt);
    click("TISK");
    EXPECT_EQ(prompts().printRequests().size(), 2u);
    EXPECT_EQ(source_->printed.size(), 2u);
}

TEST_F(PreviewTest, LandscapePagesStayLandscapeOnPaperAndInPdf) {
    open(2, true);
    const QString printed = QDir(root_.path()).filePath(QStringLiteral("printed.pdf"));
    prompts().printNext(PageRange{1, 2}, printed);
    click("TISK");
    const QString written = QDir(root_.path()).filePath(QStringLiteral("written.pdf"));
    ASSERT_TRUE(writePdf(*source_, written));
    // Printing and PDF writing are separate routes, so both files are measured. A page turned
    // upright would be 210 mm wide instead of 297 and fail.
    for (const QString& path : {printed, written}) {
        const PdfText pages = readPdf(path);
        ASSERT_EQ(pages.pageCount, 2) << path.toStdString();
        for (const QSizeF& mm : pages.pageSizesMm) {
            EXPECT_NEAR(mm.width(), 297, 0.5) << path.toStdString();
            EXPECT_NEAR(mm.height(), 210, 0.5) << path.toStdString();
        }
    }
}

} // namespace
} // namespace korvana::test
