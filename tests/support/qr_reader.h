#pragma once

#include <QString>
#include <QStringList>

namespace korvana::test {

// The QR codes on page `page` (1-based) of the PDF at `path`, as a reader finds them: the page
// rendered at 300 dpi (pdftoppm) and scanned (zbarimg --raw), one text per code found.
QStringList qrCodesOnPage(const QString& path, int page);

} // namespace korvana::test
