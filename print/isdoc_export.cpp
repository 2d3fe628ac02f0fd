#include "print/isdoc_export.h"

#include "core/banking.h"
#include "core/dates.h"
#include "core/numbers.h"
#include "core/prompts.h"
#include "print/file_save.h"
#include "print/isdoc.h"
#include "print/tax_document.h"
#include "store/invoices.h"
#include "store/isdoc_uuids.h"
#include "store/items.h"
#include "store/session.h"

#include <QDir>

#include <algorithm>
#include <utility>

namespace korvana {
namespace {

const QString kTitle = QStringLiteral("Export ISDOC");

IsdocExtras extrasOf(const InvoiceRow& invoice, const QUuid& uuid) {
    return {uuid, invoice.DatumSplatnosti,
            czechIban(invoice.CisloUctuD, invoice.KodBankyD).value_or(QString())};
}

// The invoice's ISDOC from data already read. Exported alone, an invoice is given its UUID only
// when it can be exported; a period export gives them ahead, to the whole period at once.
IsdocExport exportOf(Session& session, const TaxDocumentData& data) {
    IsdocExtras extras = extrasOf(data.invoice, QUuid());
    if (std::optional<QString> refusal = isdocRefusal(data, extras))
        return {QByteArray(), *refusal};
    extras.uuid = IsdocUuidStore(session.database()).of(data.invoice.IDFaktury).value_or(QUuid());
    return {isdocBytes(data, extras), QString()};
}

// An invoice of the period: its number, and where it stands among all invoices by number.
struct Chosen {
    std::int32_t number = 0;
    std::size_t position = 0;
};

// The period is read a stretch of invoices at a time: the headers, the items and the UUIDs of a
// stretch in one query each. A stretch spans at most this many invoices by number, chosen or not:
// memory stays small at any size, and a period whose numbers lie scattered among other invoices
// still reads no invoice twice.
constexpr std::size_t kStretch = 512;

// The rows of invoice `number` in `rows`, which are ordered by number: the first is the one
// InvoiceStore::find and IsdocUuidStore::of take.
template <class Row>
std::pair<typename std::vector<Row>::const_iterator, typename std::vector<Row>::const_iterator>
rowsOf(const std::vector<Row>& rows, std::int32_t number, std::int32_t Row::*numberOf) {
    const auto from = std::partition_point(rows.begin(), rows.end(),
                                           [&](const Row& r) { return r.*numberOf < number; });
    const auto to =
        std::partition_point(from, rows.end(), [&](const Row& r) { return r.*numberOf == number; });
    return {from, to};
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
    const std::vector<IssuedInvoice> all = issueDates(db);
    std::vector<Chosen> chosen;
    std::vector<std::int32_t> withoutUuid;
    const ShortDateReader dates;
    for (std::size_t position = 0; position < all.size(); ++position) {
        const IssuedInvoice& invoice = all[position];
        // Of two rows with one number (a file from elsewhere), the invoice is the first, the one
        // InvoiceStore::find shows; the other neither chooses it nor is skipped with a reason.
        if (position > 0 && all[position - 1].number == invoice.number)
            continue;
        const std::optional<QDate> issued = dates.read(invoice.issued);
        if (!issued) {
            result.skipped.push_back(
                QStringLiteral("Fakturu č. %1 nelze zařadit: v poli „Datum vystavení“ není "
                               "čitelné datum („%2“).")
                    .arg(formatInvoiceNumber(invoice.number), invoice.issued));
        } else if (*issued >= from && *issued <= to) {
            chosen.push_back({invoice.number, position});
            if (!invoice.hasUuid)
                withoutUuid.push_back(invoice.number);
        }
    }
    // One transaction for the UUIDs the period's invoices still lack, instead of one per file. An
    // invoice refused below, or not reached when the export stops, keeps its UUID for a later one.
    if (!withoutUuid.empty())
        IsdocUuidStore(db).giveEach(withoutUuid);

    const QDir target(folder);
    const VatRates rates = session.rates();
    const int total = static_cast<int>(chosen.size());
    std::size_t stretchEnd = 0; // the chosen invoices before it are read
    std::vector<InvoiceRow> headers;
    std::vector<ItemRow> items;
    std::vector<IsdocUuidStore::Stored> uuids;
    for (int done = 0; done < total; ++done) {
        if (!progress(done, total)) {
            result.cancelled = true;
            return result;
        }
        const auto index = static_cast<std::size_t>(done);
        if (index == stretchEnd) {
            while (stretchEnd < chosen.size() &&
                   chosen[stretchEnd].position < chosen[index].position + kStretch)
                ++stretchEnd;
            const std::int32_t first = chosen[index].number;
            const std::int32_t last = chosen[stretchEnd - 1].number;
            headers = InvoiceStore(db).inRange(first, last);
            items = ItemStore(db).ofInvoices(first, last);
            uuids = IsdocUuidStore(db).inRange(first, last);
        }
        const std::int32_t number = chosen[index].number;
        const auto header = rowsOf(headers, number, &InvoiceRow::IDFaktury);
        if (header.first == header.second)
            continue; // gone since the list was read
        const auto invoiceItems = rowsOf(items, number, &ItemRow::IDFaktury);
        const TaxDocumentData data = taxDocumentOf(
            *header.first, std::vector<ItemRow>(invoiceItems.first, invoiceItems.second), rates);
        IsdocExtras extras = extrasOf(data.invoice, QUuid());
        if (std::optional<QString> refusal = isdocRefusal(data, extras)) {
            result.skipped.push_back(*refusal);
            continue;
        }
        const auto stored = rowsOf(uuids, number, &IsdocUuidStore::Stored::invoice);
        extras.uuid = stored.first != stored.second && !stored.first->uuid.isNull()
                          ? stored.first->uuid
                          : IsdocUuidStore(db).of(number).value_or(QUuid()); // lost meanwhile
        result.failure = writeBeside(target.filePath(isdocFileName(number)),
                                     [&](QIODevice& out) { return writeIsdoc(out, data, extras); });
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
