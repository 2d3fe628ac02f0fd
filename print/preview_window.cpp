/*
 * Shows a finished document page by page on the screen, with a toolbar for paging, zooming, saving
 * as PDF and printing. PageView holds the shown page and the zoom, paints the page into a cached
 * image and signals changes; PreviewWindow turns clicks and keys into calls on it and enables the
 * buttons from its state. A resize of the window fits the whole page and makes that zoom the lower
 * limit. The page source is held by reference, so it must outlive both widgets.
 */
#include "print/preview_window.h"

#include "core/numbers.h"
#include "core/prompts.h"
#include "print/output.h"
#include "print/page_source.h"
#include "print/pdf_save.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace korvana {
namespace {

// Grey border around the page in the view, in screen pixels.
constexpr int pageGap = 12;
constexpr double zoomStep = 25;

} // namespace

// ---------------------------------------------------------------------------------------------
// PageView

PageView::PageView(const PageSource& source, QWidget* parent)
    : QAbstractScrollArea(parent), source_(source) {
    setObjectName(QStringLiteral("VSP"));
    setFrameShape(QFrame::NoFrame);
    // A click or Tab has to be able to focus the view, because focusInEvent is what emits
    // gotFocus.
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole viewport itself, so a background fill before it would be wasted.
    viewport()->setAutoFillBackground(false);
}

int PageView::pageCount() const {
    return source_.pageCount();
}

void PageView::setShownPage(int page) {
    // The inner max keeps the upper bound at 1 or more for a document without pages; std::clamp
    // must not get a lower bound above the upper one.
    page = std::clamp(page, 1, std::max(1, pageCount()));
    if (page == page_)
        return;
    page_ = page;
    viewport()->update();
    Q_EMIT pageChanged(page_);
}

// Clamps to the limits, the lower one last, so that it wins when even the whole page needs more
// than zoomMax_. The lower bound is the smaller of the exact fit and its whole-number limit. With
// a fit of 86.9 and a zoomMin_ of 87, zooming out from 111.9 ends at 86.9; stopping at 87 could
// make the page a pixel too long and bring up a scroll bar.
void PageView::setZoom(double zoom) {
    zoom = std::min(zoom, double(zoomMax_));
    zoom = std::max(zoom, std::min(wholePageZoom_, double(zoomMin_)));
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    updateScrollBars();
    viewport()->update();
    Q_EMIT zoomChanged(zoom_);
}

// Sets the zoom directly, past the limits of setZoom, because the limits are derived from this
// result afterwards. An A4 page at 96 dpi is about 794 x 1123 pixels at 100 %; in a view of 1920 x
// 1000 the room is 1896 x 976, the height decides, and the zoom becomes about 86.9.
void PageView::zoomToWholePage() {
    const QSizeF page = source_.pageSizeTwips() * pixelsPerTwip(100);
    // maximumViewportSize is the viewport without scroll bars, so the fit does not depend on
    // whether they are showing now.
    const QSize room = maximumViewportSize() - QSize(2 * pageGap, 2 * pageGap);
    double fit = 100;
    if (page.width() > 0 && page.height() > 0)
        fit = 100 * std::min(room.width() / page.width(), room.height() / page.height());
    // A view smaller than the two gaps gives a room of zero or less; the zoom must stay positive
    // all the same.
    wholePageZoom_ = std::max(fit, 1.0);
    const bool changed = wholePageZoom_ != zoom_;
    zoom_ = wholePageZoom_;
    updateScrollBars();
    viewport()->update();
    if (changed)
        Q_EMIT zoomChanged(zoom_);
}

// Leaves the current zoom as it is; the new limits take effect at the next setZoom.
void PageView::setZoomLimits(int minimum, int maximum) {
    zoomMin_ = minimum;
    zoomMax_ = maximum;
}

// `zoom` is in percent. At 100 and 96 dpi a twip is 96 / 1440 = 1/15 of a pixel.
double PageView::pixelsPerTwip(double zoom) const {
    return zoom / 100.0 * logicalDpiX() / output::twipsPerInch;
}

QSizeF PageView::pageSizePixels() const {
    return source_.pageSizeTwips() * pixelsPerTwip(zoom_);
}

// Renders the shown page in device pixels, or returns the last image when page, zoom and screen
// ratio are all unchanged, so scrolling does not paint the page again. A change in the content of
// the source would not be noticed.
QImage PageView::pageImage() const {
    const qreal ratio = devicePixelRatioF();
    if (!cache_.isNull() && cachePage_ == page_ && cacheZoom_ == zoom_ && cacheRatio_ == ratio)
        return cache_;
    // The ratio adds the device pixels of a high-density screen: at a ratio of 2 the image has
    // twice as many pixels each way for the same place in the view.
    const double scale = pixelsPerTwip(zoom_) * ratio;
    const QSizeF twips = source_.pageSizeTwips();
    QImage image(std::max(1, int(std::ceil(twips.width() * scale))),
                 std::max(1, int(std::ceil(twips.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    // The image claims the PDF's resolution, so fonts in points keep the size they have on paper;
    // the painter's scale alone brings the page down to the screen.
    const int dotsPerMeter = qRound(output::twipsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is copied into the cache. A 10 pt font is
        // 200 units high on this 1440 dpi image, and the scale then shrinks it together with
        // everything else.
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        painter.scale(scale, scale);
        source_.paintPage(page_, painter);
    }
    cache_ = image;
    cachePage_ = page_;
    cacheZoom_ = zoom_;
    cacheRatio_ = ratio;
    return cache_;
}

// Has to run after each change of the zoom or the viewport size, since paintEvent reads the scroll
// positions. A range of 0 to 0 means the page fits in that direction.
void PageView::updateScrollBars() {
    const QSizeF page = pageSizePixels();
    const QSize view = viewport()->size();
    // Rounded, not raised: a whole page fits its view exactly and needs no scroll bar.
    const int width = qRound(page.width()) + 2 * pageGap;
    const int height = qRound(page.height()) + 2 * pageGap;
    horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, height - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(20);
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
    if (pageCount() < 1)
        return;
    const QSizeF page = pageSizePixels();
    const QSize view = viewport()->size();
    // Centred while it fits, scrolled once it does not.
    auto origin = [](double pageLength, int viewLength, int scrolled) {
        // With a page of 800 in a view of 1000 the page starts at 100. In a view of 600 it starts
        // at 12 unscrolled; at the full scroll of 224 it starts at -212 and ends at 588, leaving
        // the same gap of 12 on the far side.
        const double content = pageLength + 2 * pageGap;
        return content <= viewLength ? (viewLength - pageLength) / 2 : pageGap - scrolled;
    };
    const QRectF target(origin(page.width(), view.width(), horizontalScrollBar()->value()),
                        origin(page.height(), view.height(), verticalScrollBar()->value()),
                        page.width(), page.height());
    // The shadow goes first, so that the page covers all but its right and lower edges.
    painter.fillRect(target.translated(3, 3), QColor(0, 0, 0, 80));
    const QImage image = pageImage();
    // The drawn size comes from the image and not from `target`: its pixels divided by the screen
    // ratio, so one image pixel meets one device pixel and the text is not resampled.
    painter.drawImage(QRectF(target.topLeft(),
                             QSizeF(image.size()) / image.devicePixelRatio() / devicePixelRatioF()),
                      image);
}

void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PageView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    Q_EMIT gotFocus();
}

// ---------------------------------------------------------------------------------------------
// PreviewWindow

PreviewWindow::PreviewWindow(const PageSource& source, Prompts& prompts, Paths paths,
                             QWidget* parent)
    : QDialog(parent), source_(source), prompts_(prompts), paths_(std::move(paths)) {
    setObjectName(QStringLiteral("frmVSP"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);

    tbNastroje_ = new QToolBar(this);
    tbNastroje_->setObjectName(QStringLiteral("tbNastroje"));
    tbNastroje_->setMovable(false);
    tbNastroje_->setFloatable(false);
    tbNastroje_->setIconSize(QSize(24, 24));
    tbNastroje_->setToolButtonStyle(Qt::ToolButtonIconOnly);

    QStyle* look = style();
    minus_ = addButton("MINUS", QStringLiteral("posunutí o stranu zpět"),
                       look->standardIcon(QStyle::SP_ArrowLeft));
    text1_ = new QLineEdit(tbNastroje_);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    text1_->setAlignment(Qt::AlignCenter);
    // Three button places wide.
    text1_->setFixedWidth(3 * (tbNastroje_->iconSize().width() + 8));
    tbNastroje_->addWidget(text1_);
    plus_ = addButton("PLUS", QStringLiteral("posunutí o stranu dál"),
                      look->standardIcon(QStyle::SP_ArrowRight));
    tbNastroje_->addSeparator();
    zoomMinus_ = addButton(
        "ZoomMinus", QStringLiteral("oddálení dokumentu"),
        QIcon::fromTheme(QStringLiteral("zoom-out"), look->standardIcon(QStyle::SP_ArrowDown)));
    zoomPlus_ = addButton(
        "ZoomPlus", QStringLiteral("přiblížení dokumentu"),
        QIcon::fromTheme(QStringLiteral("zoom-in"), look->standardIcon(QStyle::SP_ArrowUp)));
    tbNastroje_->addSeparator();
    ulozeni_ = addButton("Ulozeni", QStringLiteral("uložení do *.pdf souboru"),
                         look->standardIcon(QStyle::SP_DialogSaveButton));
    tisk_ = addButton("TISK", QStringLiteral("tisk dokumentu"),
                      QIcon::fromTheme(QStringLiteral("document-print"),
                                       look->standardIcon(QStyle::SP_FileDialogDetailedView)));

    vsp_ = new PageView(source_, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbNastroje_);
    layout->addWidget(vsp_, 1);

    // After any click the buttons follow the page and the zoom.
    auto onClick = [this](QAction* button, auto command) {
        connect(button, &QAction::triggered, this, [this, command] {
            command();
            updateButtons();
        });
    };
    onClick(minus_, [this] { vsp_->setShownPage(vsp_->shownPage() - 1); });
    onClick(plus_, [this] { vsp_->setShownPage(vsp_->shownPage() + 1); });
    onClick(zoomMinus_, [this] { vsp_->setZoom(vsp_->zoom() - zoomStep); });
    onClick(zoomPlus_, [this] { vsp_->setZoom(vsp_->zoom() + zoomStep); });
    onClick(ulozeni_, [this] { UlozeniDoPDF(); });
    onClick(tisk_, [this] { Tisk(); });
    connect(vsp_, &PageView::pageChanged, this, &PreviewWindow::pageChanged);
    connect(vsp_, &PageView::zoomChanged, this, &PreviewWindow::zoomChanged);
    // The read-only field takes the focus over from the view. Keys still work, as eventFilter
    // catches them for any child.
    connect(vsp_, &PageView::gotFocus, this, [this] { text1_->setFocus(Qt::OtherFocusReason); });

    // The window sees every key before the control that has the focus.
    qApp->installEventFilter(this);
    // The view signals only changes of the page, so the first page's text and arrows are set here.
    updatePageIndicator();
}

PreviewWindow::~PreviewWindow() {
    qApp->removeEventFilter(this);
}

// Each call appends a separator and one more button. The command is connected directly, without
// the updateButtons that follows the other buttons' clicks.
void PreviewWindow::addIsdocExport(std::function<void()> command) {
    tbNastroje_->addSeparator();
    QAction* button =
        addButton("ExportISDOC", QStringLiteral("Export ISDOC..."),
                  QIcon::fromTheme(QStringLiteral("document-export"),
                                   style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    connect(button, &QAction::triggered, this, std::move(command));
}

QAction* PreviewWindow::addButton(const char* key, const QString& toolTip, const QIcon& icon) {
    QAction* button = tbNastroje_->addAction(icon, QString());
    button->setObjectName(QString::fromLatin1(key));
    button->setToolTip(toolTip);
    return button;
}

// Positions count from 1 with each separator taking one place and the page field three (2 to 4),
// which puts PLUS at 5 and the separators at 6 and 9. Other positions give null.
QAction* PreviewWindow::toolbarButton(int position) const {
    switch (position) {
    case 1:
        return minus_;
    case 5:
        return plus_;
    case 7:
        return zoomMinus_;
    case 8:
        return zoomPlus_;
    case 10:
        return ulozeni_;
    case 11:
        return tisk_;
    default:
        return nullptr;
    }
}

int PreviewWindow::exec() {
    // The whole screen even where no window manager carries out the maximized state.
    if (QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    return QDialog::exec();
}

void PreviewWindow::updatePageIndicator() {
    pageChanged(vsp_->shownPage());
}

void PreviewWindow::pageChanged(int page) {
    text1_->setText(QStringLiteral("%1 / %2").arg(page).arg(vsp_->pageCount()));
    minus_->setEnabled(page != 1);
    plus_->setEnabled(page != vsp_->pageCount());
}

// Compares the exact zoom, while updateButtons compares whole percents. During a click this runs
// first, from inside setZoom, and updateButtons then has the last word.
void PreviewWindow::zoomChanged(double zoom) {
    zoomMinus_->setEnabled(vsp_->zoomMin() < zoom);
    zoomPlus_->setEnabled(zoom < vsp_->zoomMax());
}

void PreviewWindow::updateButtons() {
    const int page = vsp_->shownPage();
    minus_->setEnabled(page != 1);
    plus_->setEnabled(page != vsp_->pageCount());
    // Rounding down keeps a fraction above the limit from counting as room to zoom out: at a zoom
    // of 62.4 and a minimum of 62 the button goes off.
    const double whole = std::floor(vsp_->zoom());
    zoomMinus_->setEnabled(whole > vsp_->zoomMin());
    zoomPlus_->setEnabled(whole < vsp_->zoomMax());
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    // The layout has already stretched VSP over the window below the toolbar.
    QDialog::resizeEvent(event);
    // The order matters: the fit is computed first and the minimum is taken from it. Any zoom the
    // user had chosen is replaced by the fit.
    vsp_->zoomToWholePage();
    vsp_->setZoomLimits(int(roundWholeHalfEven(vsp_->zoom())), 200);
    // zoomToWholePage may have signalled the new zoom while the old limits still held, so the
    // button is switched off explicitly.
    zoomMinus_->setEnabled(false);
}

// Called for keys, which a disabled button does not stop; its enabled state therefore serves as
// the check for the first page, as PLUS does for the last page in DalsiStrana.
void PreviewWindow::PredchoziStrana() {
    if (!minus_->isEnabled())
        return;
    vsp_->setShownPage(vsp_->shownPage() - 1);
    updateButtons();
}

void PreviewWindow::DalsiStrana() {
    if (!plus_->isEnabled())
        return;
    vsp_->setShownPage(vsp_->shownPage() + 1);
    updateButtons();
}

void PreviewWindow::UlozeniDoPDF() {
    // The namespace is needed: inside the class the plain name finds this method, not the free
    // function.
    korvana::UlozeniDoPDF(source_, prompts_, paths_, attachment_);
}

void PreviewWindow::Tisk() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    const std::optional<PageRange> range =
        prompts_.choosePrinter(printer, {windowTitle(), source_.pageCount()});
    if (!range)
        return;
    BusyScope busy(prompts_);
    // Sets paper, orientation and resolution from the document after the choice of printer, and
    // clamps the range to the existing pages.
    printPages(source_, printer, range->first, range->last);
}

// True means the key is used up. Paging keys count as used even on the first or last page, so they
// never move the cursor in the page field or scroll the view.
bool PreviewWindow::handleKey(int key) {
    switch (key) {
    case Qt::Key_Escape:
        reject();
        return true;
    // Page Up moves forward and Page Down back.
    case Qt::Key_PageUp:
    case Qt::Key_Right:
        DalsiStrana();
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_Left:
        PredchoziStrana();
        return true;
    default:
        return false;
    }
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // The filter sits on the application and sees events of other windows too. isAncestorOf is
        // true only within the same window, so keys typed in a dialog opened from here are left
        // alone.
        if ((widget == this || isAncestorOf(widget)) &&
            handleKey(static_cast<QKeyEvent*>(event)->key()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace korvana
