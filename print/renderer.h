#pragma once

#include "print/page_items.h"

class QPainter;

namespace korvana {

// Paints the items of one page, in their order. The painter must map one unit to one twip
// with the origin at the page's top-left corner; any device and scale will do. The PDF writer
// and the printer (print/output.h) reach it through PageSource::paintPage.
void paintItems(const PageItems& items, QPainter& painter);

} // namespace korvana
