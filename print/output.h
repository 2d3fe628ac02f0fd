#pragma once

#include <QPageLayout>
#include <QString>

class QIODevice;
class QPaintDevice;
class QPainter;
class QPrinter;

namespace korvana {

class PageSource;
struct PdfAttachment;

// Every way a document leaves the program: the preview image, the PDF file and the printer all
// paint through PageSource::paintPage on a device of 1440 dots per inch (or scaled to look like
// one), so a point-sized font and a twip mean the same on each of them.
namespace output {

inline constexpr int twipsPerInch = 1440;

// The source's paper in its orientation, with no margins: page coordinates are full-page.
QPageLayout pageLayout(const PageSource& source);

// Paints page `page` on `painter`, already begun on `device`, scaled so that one unit is one twip
// whatever the device's resolution.
void paintPage(const PageSource& source, int page, QPainter& painter, const QPaintDevice& device);

} // namespace output

// Writes all pages of `source` as a PDF document into `device` (open for writing), carrying
// `attachment` as the document's alternative form when there is one. False when the PDF painter
// could not start or finish or the attachment could not be marked; write errors of the device
// are the caller's to check.
bool writePdf(const PageSource& source, QIODevice& device, const QString& title = QString(),
              const PdfAttachment* attachment = nullptr);

// Writes all pages of `source` as a PDF file at `path`, replacing it. False on any failure.
bool writePdf(const PageSource& source, const QString& path, const QString& title = QString());

// Prints pages `first` to `last` (1-based, clamped to the document) on `printer` as it is set up,
// without a dialog; paper and orientation follow the source. False when the printer could not
// start.
bool printPages(const PageSource& source, QPrinter& printer, int first, int last);

} // namespace korvana
