#pragma once

#include "core/paths.h"
#include "print/pdf_save.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QImage>

class QAction;
class QLineEdit;
class QToolBar;

namespace korvana {

class PageSource;
class Prompts;

// VSP: shows one page of a document at a zoom in percent (100 is the paper's real size on the
// screen). The page is painted through PageSource::paintPage on an image that claims 1440 dots
// per inch, exactly as the PDF writer and the printer paint it.
class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PageView(const PageSource& source, QWidget* parent = nullptr);

    int pageCount() const;
    int shownPage() const { return page_; }
    // Clamped to the document; pageChanged when it moves.
    void setShownPage(int page);

    double zoom() const { return zoom_; }
    // Bounded by the smaller of the whole-page zoom and the minimum, and by the maximum.
    void setZoom(double zoom);
    // Fits one whole page into the view and sets the zoom to match.
    void zoomToWholePage();
    int zoomMin() const { return zoomMin_; }
    int zoomMax() const { return zoomMax_; }
    void setZoomLimits(int minimum, int maximum);

    // The shown page as painted on the screen at the current zoom, in device pixels.
    QImage pageImage() const;

Q_SIGNALS:
    void pageChanged(int page);
    void zoomChanged(double zoom);
    void gotFocus();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // Screen pixels per twip at the current zoom.
    double pixelsPerTwip(double zoom) const;
    QSizeF pageSizePixels() const;
    void updateScrollBars();

    const PageSource& source_;
    int page_ = 1;
    double zoom_ = 100;
    double wholePageZoom_ = 100;
    int zoomMin_ = 10;
    int zoomMax_ = 200;
    mutable QImage cache_;
    mutable int cachePage_ = 0;
    mutable double cacheZoom_ = 0;
    mutable qreal cacheRatio_ = 0;
};

// frmVSP: the print preview. The routine that built the document sets the caption and the page
// indicator, then runs exec(); from here the user pages, zooms, prints and saves a PDF.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(const PageSource& source, Prompts& prompts, Paths paths,
                  QWidget* parent = nullptr);
    ~PreviewWindow() override;

    void setCaption(const QString& caption) { setWindowTitle(caption); }
    // What a PDF saved from here carries beside its pages.
    void setPdfAttachment(AttachmentSource attachment) { attachment_ = std::move(attachment); }
    // A tax document's "Export ISDOC..." button after the print button, running `command`.
    void addIsdocExport(std::function<void()> command);
    // The indicator shows the shown page and the page count; the page buttons follow the page.
    void updatePageIndicator();
    // Opens maximized and modal; returns when the window is closed.
    int exec() override;

    int shownPage() const { return vsp_->shownPage(); }
    double zoom() const { return vsp_->zoom(); }
    int zoomMin() const { return vsp_->zoomMin(); }
    int zoomMax() const { return vsp_->zoomMax(); }
    PageView& view() { return *vsp_; }
    // The document shown.
    const PageSource& source() const { return source_; }
    // A toolbar position 1 to 11 as the user sees it: 2 to 4 are the indicator, 6 and 9 separators.
    QAction* toolbarButton(int position) const;

    // The toolbar commands, as their buttons run them.
    void PredchoziStrana();
    void DalsiStrana();
    void UlozeniDoPDF();
    void Tisk();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QAction* addButton(const char* key, const QString& toolTip, const QIcon& icon);
    void updateButtons();
    void pageChanged(int page);
    void zoomChanged(double zoom);
    bool handleKey(int key);

    const PageSource& source_;
    Prompts& prompts_;
    Paths paths_;
    AttachmentSource attachment_;
    QToolBar* tbNastroje_ = nullptr;
    QLineEdit* text1_ = nullptr;
    PageView* vsp_ = nullptr;
    QAction* minus_ = nullptr;
    QAction* plus_ = nullptr;
    QAction* zoomMinus_ = nullptr;
    QAction* zoomPlus_ = nullptr;
    QAction* ulozeni_ = nullptr;
    QAction* tisk_ = nullptr;
};

} // namespace korvana
