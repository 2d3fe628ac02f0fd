#pragma once

#include <QByteArray>
#include <QDate>
#include <QFileDevice>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace korvana {

class Prompts;
class Session;

// An invoice as the program exports it: its ISDOC, or why it cannot be exported.
struct IsdocExport {
    QByteArray xml;  // empty when refused
    QString refusal; // Czech, naming the invoice and the field
};

// Reads invoice `number` as the tax document does, gives it its UUID when it has none yet, and
// writes its ISDOC. Nothing when there is no such invoice.
std::optional<IsdocExport> readIsdocExport(Session& session, std::int32_t number);

// "Faktura_00000000007.isdoc".
QString isdocFileName(std::int32_t number);

// "Export ISDOC...": saves the invoice's ISDOC through the save dialog, in the ISDOC folder under
// the data root, as the PDF save does (overwrite question, written beside and renamed into place,
// the same failure messages). An invoice that cannot be exported is refused with the reason.
void ExportIsdoc(Session& session, Prompts& prompts, std::int32_t number);

// What a period export did.
struct PeriodExport {
    int written = 0;
    bool cancelled = false;
    std::vector<QString> skipped; // one reason per invoice left out, naming it
    QFileDevice::FileError failure = QFileDevice::NoError; // the write that stopped the export
};

// Writes one ISDOC file per invoice whose DatumVystaveni lies from `from` to `to` into `folder`,
// each beside and renamed into place, replacing an earlier export of the same invoice. An invoice
// whose issue date cannot be read, or that cannot be exported, is skipped with its reason. Every
// invoice issued in the range is first given its UUID when it has none yet, written or not.
// `progress` is called before each file with the files done and their count, and once more at
// the end; when it returns false the export stops, leaving only whole files. A failed write stops
// it too.
PeriodExport exportIsdocPeriod(Session& session, QDate from, QDate to, const QString& folder,
                               const std::function<bool(int done, int total)>& progress);

// The closing message of a period export: the files written and where, and every invoice skipped
// with its reason.
QString periodExportSummary(const PeriodExport& result, const QString& folder);

} // namespace korvana
