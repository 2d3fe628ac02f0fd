#include "print/tax_document.h"

#include "core/numbers.h"
#include "core/payment.h"
#include "core/prompts.h"
#include "print/document.h"
#include "print/printed_document.h"
#include "store/session.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace korvana {
namespace {

// --- The page frame ---------------------------------------------------------------------------

struct HeaderText {
    QString text;
    double x = 0; // mm
    double y = 0; // mm
    // Box size in mm; nothing: the text's own size plus 200 twips.
    std::optional<double> width;
    std::optional<double> height;
    FontState font;
    Align align = Align::LeftTop;
};

constexpr FontState font(double points, bool bold = false, bool italic = false,
                         bool underline = false) {
    return {points, bold, italic, underline};
}

std::vector<HeaderText> headerTexts(const InvoiceRow& r) {
    const QString number = formatInvoiceNumber(r.IDFaktury);
    const FontState caption = font(7, true);
    const FontState label = font(8);
    const FontState value = font(8, true);
    const auto blank = [](const QString& a, const QString& b) { return a + u' ' + b; };
    const std::optional<double> fit;
    return {
        {QStringLiteral("Dodavatel:"), 11, 28, fit, fit, font(7, false, false, true)},
        {QStringLiteral("Odběratel:"), 116, 43, fit, fit, font(7, false, false, true)},
        {QStringLiteral("název položky"), 10, 98, fit, fit, caption},
        {QStringLiteral("Počet M.J.  M.J."), 105, 98, fit, fit, caption},
        {QStringLiteral("Cena za M.J."), 128, 98, fit, fit, caption},
        {QStringLiteral("DPH"), 146, 98, fit, fit, caption},
        {QStringLiteral("Celkem bez DPH"), 157, 98, fit, fit, caption},
        {QStringLiteral("Celkem s DPH"), 183, 98, fit, fit, caption},
        {QStringLiteral("DAŇOVÝ DOKLAD č. ") + number, 10, 21, fit, fit, font(12, true, true)},
        {r.FirmaD, 12, 33, fit, fit, font(10, true)},
        {r.UliceD, 12, 39, fit, fit, font(9, true)},
        {blank(r.PSCD, r.OkresD), 12, 45, fit, fit, font(9, true)},
        {QStringLiteral("Telefon:"), 12, 56, fit, fit, label},
        {r.Tel1D, 24, 56, fit, fit, label},
        {QStringLiteral("Fax:"), 12, 60, fit, fit, label},
        {r.FaxD, 24, 60, fit, fit, label},
        {QStringLiteral("IČO:"), 12, 65, fit, fit, label},
        {r.ICOD, 19, 65, fit, fit, value},
        {QStringLiteral("DIČ:"), 12, 69, fit, fit, label},
        {r.DICD, 19, 69, fit, fit, value},
        {QStringLiteral("Web:"), 12, 74, fit, fit, label},
        {r.WebD, 20, 74, fit, fit, label},
        {QStringLiteral("Bank. spoj.:"), 12, 80, fit, fit, label},
        {r.BankaD, 28, 80, fit, fit, label},
        {QStringLiteral("Č.účtu:"), 12, 84, fit, fit, label},
        {r.CisloUctuD + QStringLiteral(" / ") + r.KodBankyD, 28, 84, fit, fit, value},
        {r.FirmaO, 117, 48, fit, fit, font(10, true)},
        {r.UliceO, 117, 54, fit, fit, value},
        {blank(r.PSCO, r.OkresO), 117, 59, fit, fit, value},
        {QStringLiteral("IČO:"), 117, 65, 7, 5, label},
        {r.ICOO, 124, 65, 25, 5, value},
        {QStringLiteral("DIČ:"), 151, 65, 7, 5, label},
        {r.DICO, 158, 65, 35, 5, value},
        {QStringLiteral("DAŇOVÝ DOKLAD Číslo"), 117, 28, fit, fit, value},
        {number, 169, 28, 30, fit, font(12, true), Align::RightTop},
        {QStringLiteral("Způsob platby:"), 117, 75, fit, fit, label},
        {r.ZpusobPlatby, 164, 75, 35, fit, label, Align::RightTop},
        {QStringLiteral("Datum vystavení:"), 117, 79, fit, fit, label},
        {r.DatumVystaveni, 164, 79, 35, fit, label, Align::RightTop},
        {QStringLiteral("Datum uskutečnění zdanitelného plnění:"), 117, 83, fit, fit, label},
        {r.DatumUZP, 164, 83, 35, fit, label, Align::RightTop},
    };
}

void drawHeader(Document& doc, const InvoiceRow& invoice) {
    for (const HeaderText& t : headerTexts(invoice)) {
        doc.setFont(t.font);
        doc.setAlignment(t.align);
        const double width = t.width ? mm(*t.width) : doc.textWidth(t.text) + 200;
        const double height = t.height ? mm(*t.height) : doc.textHeight(t.text) + 200;
        doc.textBox(t.text, mm(t.x), mm(t.y), width, height);
    }
}

void drawRuling(Document& doc) {
    doc.setPenWidth(1);
    doc.rectangle(mm(10), mm(27), mm(200), mm(92));
    doc.line(mm(114.5), mm(27), mm(114.5), mm(92));
    doc.setPenWidth(mm(1));
    doc.rectangle(mm(115), mm(42), mm(199.5), mm(71));
    doc.line(mm(10), mm(102), mm(200), mm(102));
    doc.line(mm(10), mm(26), mm(200), mm(26));
}

// --- Items, recapitulation, amount to pay -------------------------------------------------------

void drawItems(Document& doc, const std::vector<ItemRow>& items) {
    doc.startTable();
    doc.setCurrentX(mm(10));
    doc.setCurrentY(mm(104));
    doc.setAlignment(Align::LeftMiddle);
    doc.setFontSize(10);
    doc.setTableBorder(TableBorder::None);
    doc.addTable(QStringLiteral("5400|680|500|980|700|1150|1400"), QString());
    doc.setTableRowCount(static_cast<int>(items.size()));
    doc.setFontSize(8);
    const Align aligns[] = {Align::LeftTop,   Align::RightTop, Align::LeftTop, Align::RightTop,
                            Align::CenterTop, Align::RightTop, Align::RightTop};
    for (int column = 1; column <= 7; ++column)
        doc.setCellAlign(kAll, column, aligns[column - 1]);
    int row = 1;
    for (const ItemRow& item : items) {
        // The line break makes every row two lines high.
        doc.setCellText(row, 1, item.NazevPolozky + QStringLiteral("\r\n"));
        doc.setCellText(row, 2, formatGeneral(item.PocetMJ));
        doc.setCellText(row, 3, item.MJ);
        doc.setCellText(row, 4, formatMoney(item.CenaZaMJ));
        doc.setCellText(row, 5, formatGeneral(item.DPH) + QStringLiteral(" %"));
        doc.setCellText(row, 6, formatMoney(item.CelkemBezDPH));
        doc.setCellText(row, 7, formatMoney(item.CelkemSDPH));
        ++row;
    }
    doc.endTable();
}

QString rateLabel(const QString& name, double rate) {
    return name.leftJustified(19) + formatGeneral(rate) + u'%';
}

struct RecapRow {
    QString label;
    double amount;
};

std::vector<RecapRow> recapRows(const TaxDocumentData& data) {
    const TaxSums& sums = data.sums;
    std::vector<RecapRow> rows{
        {QStringLiteral("Základ daně"), sums.base},
        {rateLabel(QStringLiteral("Snížená sazba"), data.rates.reduced), sums.reducedVat},
        {rateLabel(QStringLiteral("Základní sazba"), data.rates.basic), sums.basicVat},
    };
    for (const RateVat& other : sums.otherVat)
        rows.push_back({rateLabel(QStringLiteral("Sazba"), other.rate), other.vat});
    rows.push_back({QStringLiteral("Celkem včetně DPH"), sums.total});
    return rows;
}

const FontState kSmall = font(8);
const FontState kToPayFont = font(10, true);
const FontState kAmountFont = font(16, true);
const QString kRounding = QStringLiteral("Zaokrouhlení");
const QString kToPay = QStringLiteral("Celkem k úhradě včetně DPH v Kč");

double heightIn(Document& doc, const FontState& f, const QString& text) {
    doc.setFont(f);
    return doc.textHeight(text);
}

double recapRowHeight(Document& doc) {
    return 1.3 * heightIn(doc, kSmall, QStringLiteral("Test"));
}

// The recapitulation, the rounding and the amount to pay are one block: when it would pass the
// bottom margin it starts on a new page, so the summary is never split or drawn over the
// footer.
void keepClosingBlockTogether(Document& doc, int recapRowCount, const QString& amount) {
    const FontState inForce = doc.font();
    const double recap = 100 + recapRowCount * recapRowHeight(doc);
    // From the recapitulation's bottom T: the rounding row at T, the rows at U = T + 200.
    const double amountRows = std::max({heightIn(doc, kSmall, kRounding) + 200,
                                        200 + heightIn(doc, kToPayFont, kToPay) + 200, 200.0 + 450,
                                        200 - 50 + heightIn(doc, kAmountFont, amount) + 200});
    doc.setFont(inForce);
    if (doc.currentY() + recap + amountRows > doc.pageHeight() - doc.margins().bottom)
        doc.newPage();
}

void drawRecapitulation(Document& doc, const std::vector<RecapRow>& rows) {
    const int count = static_cast<int>(rows.size());
    doc.startTable();
    doc.setCurrentY(doc.currentY() + 100);
    doc.setPenWidth(1);
    doc.setTableBorder(TableBorder::Box);
    doc.setAlignment(Align::RightTop);
    doc.setFontSize(10);
    doc.addTable(QStringLiteral("3900|1350"), QString());
    doc.setTableRowCount(count);
    doc.setFontSize(8);
    doc.setRowHeight(kAll, 1.3 * doc.textHeight(QStringLiteral("Test")));
    doc.setCellAlign(kAll, 1, Align::LeftMiddle);
    doc.setCellAlign(kAll, 2, Align::RightMiddle);
    for (int row = 1; row <= count; ++row) {
        doc.setCellText(row, 1, rows[row - 1].label);
        doc.setCellText(row, 2, formatMoney(rows[row - 1].amount));
    }
    doc.setCellBold(count, 1, true);
    doc.endTable();
}

void drawAmountToPay(Document& doc, const Payment& pay) {
    const QString amount = formatMoney(pay.amount);
    const double t = doc.currentY();
    const double u = t + 200;
    doc.setFont(kSmall);
    doc.setAlignment(Align::LeftMiddle);
    doc.textBox(kRounding, mm(109), t, doc.textWidth(kRounding) + 200,
                doc.textHeight(kRounding) + 200);
    const QString rounding = formatMoney(pay.rounding);
    doc.setAlignment(Align::RightMiddle);
    doc.textBox(rounding, mm(170), t, mm(29), doc.textHeight(rounding) + 200);
    doc.setFont(kToPayFont);
    doc.setAlignment(Align::LeftMiddle);
    doc.textBox(kToPay, mm(108), u, doc.textWidth(kToPay) + 200, doc.textHeight(kToPay) + 200);

    doc.setPenWidth(mm(0.5));
    doc.rectangle(mm(165), u, mm(200), u + 450);
    doc.setPenWidth(mm(0.1));
    doc.setFont(kAmountFont);
    doc.setAlignment(Align::RightMiddle);
    doc.textBox(amount, mm(166), u - 50, mm(33), doc.textHeight(amount) + 200);
    doc.setBold(false);
}

} // namespace

TaxSums readTaxSums(const ItemStore& items, std::int32_t invoice, const VatRates& rates) {
    TaxSums sums;
    if (const std::optional<InvoiceSums> all = items.sums(invoice)) {
        sums.base = all->withoutVat;
        sums.total = all->withVat;
    }
    sums.reducedVat = items.vatAtRate(invoice, rates.reduced).value_or(0);
    sums.basicVat = items.vatAtRate(invoice, rates.basic).value_or(0);
    for (double rate : items.rates(invoice))
        if (rate != rates.reduced && rate != rates.basic)
            sums.otherVat.push_back({rate, items.vatAtRate(invoice, rate).value_or(0)});
    return sums;
}

std::optional<TaxDocumentData> readTaxDocument(Database& db, std::int32_t number,
                                               const VatRates& rates) {
    std::optional<InvoiceRow> invoice = InvoiceStore(db).find(number);
    if (!invoice)
        return std::nullopt;
    const ItemStore items(db);
    return TaxDocumentData{std::move(*invoice), items.ofInvoice(number),
                           readTaxSums(items, number, rates), rates};
}

std::unique_ptr<Document> buildTaxDocument(const TaxDocumentData& data, const QDateTime& builtAt) {
    auto doc = std::make_unique<Document>();
    doc->setMargins({mm(10), mm(10), mm(10), mm(20)});
    doc->setOrientation(Orientation::Portrait);
    doc->startDoc();
    doc->setPenWidth(0);
    doc->setFont(font(7, false, false, true));

    drawHeader(*doc, data.invoice);
    drawRuling(*doc);
    if (!data.items.empty()) {
        drawItems(*doc, data.items);
        const std::vector<RecapRow> rows = recapRows(data);
        const Payment pay = amountToPay(data.sums.total, data.invoice.ZpusobPlatby);
        keepClosingBlockTogether(*doc, static_cast<int>(rows.size()), formatMoney(pay.amount));
        drawRecapitulation(*doc, rows);
        drawAmountToPay(*doc, pay);
    }
    doc->endDoc();
    drawPageFooters(*doc, builtAt);
    return doc;
}

void NahledFaktury(Session& session, Prompts& prompts, std::int32_t number, QWidget* parent) {
    std::unique_ptr<Document> doc;
    {
        BusyScope busy(prompts);
        QCoreApplication::processEvents();
        const std::optional<TaxDocumentData> data =
            readTaxDocument(session.database(), number, session.rates());
        if (!data)
            return;
        doc = buildTaxDocument(*data, QDateTime::currentDateTime());
    }
    showPreview(*doc, QStringLiteral("Náhled faktury"), prompts, session.paths(), parent);
}

} // namespace korvana
