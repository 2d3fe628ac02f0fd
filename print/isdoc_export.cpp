#include "print/isdoc_export.h"

#include "core/banking.h"
#include "core/dates.h"
#include "core/numbers.h"
#include "core/prompts.h"
#include "print/file_save.h"
#include "print/isdoc.h"
#include "print/tax_document.h"
#include "store/isdoc_uuids.h"
#include "store/session.h"

#include <QDir>

namespace korvana {
namespace {

const QString kTitle = QStringLiteral("Export ISDOC");

IsdocExtras extrasOf(const InvoiceRow& invoice, const QUuid& uuid) {
    return {uuid, invoice.DatumSplatnosti,
            czechIban(invoice.CisloUctuD, invoice.KodBankyD).value_or(QString())};
}

// The invoice's ISDOC from data already read; the UUID is only made for an invoice that can be
// exported.
IsdocExport exportOf(Session& session, const TaxDocumentData& data) {
    IsdocExtras extras = extrasOf(data.invoice, QUuid());
    if (std::optional<QString> refusal = isdocRefusal(data, extras))
        return {QByteArray(), *refusal};
    extras.uuid = IsdocUuidStore(session.database()).of(data.invoice.IDFaktury).value_or(QUuid());
    return {isdocBytes(data, extras), QString()};
}

} // namespace

std::optional<IsdocExport> readIsdocExport(Session& session, std::int32_t number) {
    const std::optional<TaxDocumentData> data =
        readTaxDocument(session.database(), number, session.rates());
    if (!data)
        return std::nullopt;
    return exportOf(session, *data);
}

QString isdocFileName(std::int32_t number) {
    return QStringLiteral("Faktura_") + formatInvoiceNumber(number) + QStringLiteral(".isdoc");
}

void ExportIsdoc(Session& session, Prompts& prompts, std::int32_t number) {
    std::optional<IsdocExport> made;
    {
        BusyScope busy(prompts);
        made = readIsdocExport(session, number);
    }
    if (!made)
        return;
    if (!made->refusal.isEmpty()) {
        prompts.refuse(made->refusal, kTitle);
        return;
    }

    FileRequest request;
    request.mode = FileRequest::Mode::Save;
    request.title = QStringLiteral("Uložení...");
    request.folder = session.paths().isdocFolder();
    request.fileName = isdocFileName(number);
    request.filter = QStringLiteral("ISDOC (*.isdoc)|*.isdoc");
    const std::optional<QString> path = chooseSaveTarget(prompts, request);
    if (!path)
        return;

    QFileDevice::FileError error = QFileDevice::NoError;
    {
        BusyScope busy(prompts);
        error = writeBeside(
            *path, [&](QIODevice& out) { return out.write(made->xml) == made->xml.size(); });
    }
    if (error != QFileDevice::NoError) {
        reportWriteFailure(prompts, error);
        return;
    }
    prompts.inform(QStringLiteral("Faktura byla uložena do ") + *path, QStringLiteral("Uloženo.."));
}

PeriodExport exportIsdocPeriod(Session& session, QDate from, QDate to, const QString& folder,
                               const std::function<bool(int done, int total)>& progress) {
    PeriodExport result;
    Database& db = session.database();
    std::vector<std::int32_t> chosen;
    for (const IssuedInvoice& invoice : issueDates(db)) {
        const std::optional<QDate> issued = readShortDate(invoice.issued);
        if (!issued)
            result.skipped.push_back(
                QStringLiteral("Fakturu č. %1 nelze zařadit: v poli „Datum vystavení“ není "
                               "čitelné datum („%2“).")
                    .arg(formatInvoiceNumber(invoice.number), invoice.issued));
        else if (*issued >= from && *issued <= to)
            chosen.push_back(invoice.number);
    }
    // One transaction for the UUIDs the period's invoices still lack, instead of one per file.
    IsdocUuidStore(db).giveEach(chosen);

    const QDir target(folder);
    const int total = static_cast<int>(chosen.size());
    for (int done = 0; done < total; ++done) {
        if (!progress(done, total)) {
            result.cancelled = true;
            return result;
        }
        const std::int32_t number = chosen[done];
        const std::optional<IsdocExport> made = readIsdocExport(session, number);
        if (!made)
            continue; // gone since the list was read
        if (!made->refusal.isEmpty()) {
            result.skipped.push_back(made->refusal);
            continue;
        }
        result.failure = writeBeside(target.filePath(isdocFileName(number)), [&](QIODevice& out) {
            return out.write(made->xml) == made->xml.size();
        });
        if (result.failure != QFileDevice::NoError)
            return result;
        ++result.written;
    }
    progress(total, total);
    return result;
}

QString periodExportSummary(const PeriodExport& result, const QString& folder) {
    QString text = result.cancelled ? QStringLiteral("Export byl přerušen. ") : QString();
    text += QStringLiteral("Do složky %1 bylo uloženo souborů ISDOC: %2.")
                .arg(QDir::toNativeSeparators(folder))
                .arg(result.written);
    if (result.skipped.empty())
        return text;
    // A long list stops after a screenful; the count says how many there were.
    constexpr std::size_t kShown = 20;
    text += QStringLiteral("\n\nVynechané faktury (%1):").arg(result.skipped.size());
    for (std::size_t i = 0; i < result.skipped.size() && i < kShown; ++i)
        text += u'\n' + result.skipped[i];
    if (result.skipped.size() > kShown)
        text += QStringLiteral("\n… a dalších %1.").arg(result.skipped.size() - kShown);
    return text;
}

} // namespace korvana
