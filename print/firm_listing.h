#pragma once

#include "print/table.h"
#include "store/firms.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace korvana {

class Database;
class Document;
class Prompts;
class Session;

// Lays out the firm directory on landscape pages: the title "F I R M Y" on the first page, one
// table row per firm in the given order under a shaded caption row that repeats on every page,
// and the footer on every page with `builtAt` as its date and time. `progress` (see layoutTable)
// may stop it; nothing then.
std::unique_ptr<Document> buildFirmListing(const std::vector<FirmRow>& firms,
                                           const QDateTime& builtAt, const Progress& progress = {});

// Every firm in Czech order of its name, with the columns the listing prints, read in short
// steps that tell `progress`; nothing when it stops the reading. The same order as
// FirmStore::all().
std::optional<std::vector<FirmRow>> readFirmsInCzechOrder(Database& db, const Progress& progress);

// VypisFirem: with a firm selected (`selectedFirm` not empty), lists every firm in Czech order
// and shows the listing in the preview; returns when the preview is closed. Nothing otherwise.
void VypisFirem(Session& session, Prompts& prompts, const QString& selectedFirm, QWidget* parent);

} // namespace korvana
