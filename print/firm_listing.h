#pragma once

#include "store/firms.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace korvana {

class Document;
class Prompts;
class Session;

// Lays out the firm directory on landscape pages: the title "F I R M Y" on the first page, one
// table row per firm in the given order under a shaded caption row that repeats on every page,
// and the footer on every page with `builtAt` as its date and time.
std::unique_ptr<Document> buildFirmListing(const std::vector<FirmRow>& firms,
                                           const QDateTime& builtAt);

// VypisFirem: with a firm selected (`selectedFirm` not empty), lists every firm in Czech order
// and shows the listing in the preview; returns when the preview is closed. Nothing otherwise.
void VypisFirem(Session& session, Prompts& prompts, const QString& selectedFirm, QWidget* parent);

} // namespace korvana
