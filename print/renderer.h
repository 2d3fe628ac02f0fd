#pragma once

#include "print/page_items.h"

#include <QString>

class QIODevice;
class QPainter;
class QPrinter;

namespace korvana {

class PageSource;

// Paints the items of one page, in their order. The painter must map one unit to one twip
// with the origin at the page's top-left corner; any device and scale will do.
void paintItems(const PageItems& items, QPainter& painter);

// Writes every page of `source` as PDF: A4 in the source's orientation at 1440 dpi, so one
// device unit is one twip, full-page coordinates, no margins, fonts embedded (text stays
// extractable, Czech letters included). False when the output cannot be opened or written;
// the device overload leaves the device's error() to the caller (a QSaveFile, say).
bool writePdf(const PageSource& source, QIODevice& out);
bool writePdf(const PageSource& source, const QString& path);

// Prints pages `first` to `last` (1-based, clamped to the document) of `source` on `printer`,
// which the print dialog has already set up: paper size and orientation are taken from the
// source, the page is painted over the whole sheet at the printer's resolution. False when
// the printer cannot start or the range is empty.
bool printPages(const PageSource& source, QPrinter& printer, int first, int last);

} // namespace korvana
