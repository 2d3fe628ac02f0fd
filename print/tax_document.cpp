#include "print/tax_document.h"

#include "core/banking.h"
#include "core/numbers.h"
#include "core/payment.h"
#include "core/prompts.h"
#include "print/document.h"
#include "print/flow_block.h"
#include "print/isdoc.h"
#include "print/isdoc_export.h"
#include "print/printed_document.h"
#include "print/qr_code.h"
#include "store/session.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>
#include <optional>

namespace korvana {
namespace {

// --- The page frame ---------------------------------------------------------------------------

constexpr FontState font(double points, bool bold = false, bool italic = false,
                         bool underline = false) {
    return {points, bold, italic, underline};
}

const FontState kCaption = font(7, true);
const FontState kLabel = font(8);
const FontState kValue = font(8, true);

// A text of the page frame: where the layout puts it, and how it is made to fit when its data
// is longer than the place. Sizes in mm; nothing: the text's own size plus 200 twips.
struct FrameText {
    QString text;
    double x = 0;
    double y = 0;
    std::optional<double> width;
    std::optional<double> height;
    FontState font;
    Align align = Align::LeftTop;
    Fit fit = Fit::Shrink;
    // The text may not reach left of this (mm). 0: the block's edge; kAfterLabel: 1 mm right of
    // the text before it on the row (a value beside its label).
    double from = 0;
    // Nor right of this (mm): the next label on the row. 0: the block's edge.
    double to = 0;
};

constexpr double kAfterLabel = -1;

void drawTexts(Document& doc, FlowBlock& block, const std::vector<FrameText>& texts) {
    double labelEnd = 0; // where the last left-aligned text's ink ends, mm
    for (const FrameText& t : texts) {
        doc.setFont(t.font);
        doc.setAlignment(t.align);
        const auto toTwips = [](std::optional<double> v) {
            return v ? std::optional<double>(mm(*v)) : std::nullopt;
        };
        // A value that shares its row with a label keeps 1 mm clear of the label's end.
        const double from = t.from < 0 ? mm(labelEnd + 1) : t.from > 0 ? mm(t.from) : -1e9;
        const double to = t.to > 0 ? mm(t.to) : 1e9;
        const QRectF box = block.text(t.text, mm(t.x), mm(t.y), toTwips(t.width), toTwips(t.height),
                                      t.fit, from, to);
        if (!isRight(t.align))
            labelEnd = toMm(box.left() + doc.textWidth(t.text));
    }
}

// Borders of the frame, mm. The blocks keep 0.3 mm clear of their rules and frames.
constexpr double kRuleGap = 0.3;
constexpr double kDivider = 114.5;
constexpr double kFrameTop = 42, kFrameBottom = 71, kFrameLeft = 115, kFrameRight = 199.5;
constexpr double kFramePen = 1; // mm
constexpr double kOuterTop = 27, kOuterBottom = 92, kOuterLeft = 10, kOuterRight = 200;

QRectF roomMm(double left, double top, double right, double bottom) {
    return QRectF(QPointF(mm(left + kRuleGap), mm(top + kRuleGap)),
                  QPointF(mm(right - kRuleGap), mm(bottom - kRuleGap)));
}

// The rows of the supplier's block, of the customer's frame and of the payment and date block
// move down when a long text in them needs more lines; what is under the blocks moves with them.
struct HeaderGrowth {
    double customer = 0; // the customer's frame (and the payment block under it)
    double total = 0;    // the bottom of both blocks (and everything under them)
};

HeaderGrowth drawHeader(Document& doc, const InvoiceRow& r) {
    const QString number = formatInvoiceNumber(r.IDFaktury);
    const auto blank = [](const QString& a, const QString& b) { return a + u' ' + b; };
    const std::optional<double> fit;

    {
        FlowBlock title(doc, roomMm(kOuterLeft - kRuleGap, 10, kOuterRight, 26 - 0.5));
        drawTexts(doc, title,
                  {{QStringLiteral("DAŇOVÝ DOKLAD č. ") + number, 10, 21, fit, fit,
                    font(12, true, true)}});
        title.finish();
    }

    std::vector<FrameText> supplierTexts{
        {QStringLiteral("Dodavatel:"), 11, 28, fit, fit, font(7, false, false, true)},
        {r.FirmaD, 12, 33, fit, fit, font(10, true), Align::LeftTop, Fit::Wrap},
        {r.UliceD, 12, 39, fit, fit, font(9, true), Align::LeftTop, Fit::Wrap},
        {blank(r.PSCD, r.OkresD), 12, 45, fit, fit, font(9, true), Align::LeftTop, Fit::Wrap},
        {QStringLiteral("Telefon:"), 12, 56, fit, fit, kLabel},
        {r.Tel1D, 24, 56, fit, fit, kLabel, Align::LeftTop, Fit::Shrink, kAfterLabel},
        {QStringLiteral("Fax:"), 12, 60, fit, fit, kLabel},
        {r.FaxD, 24, 60, fit, fit, kLabel, Align::LeftTop, Fit::Shrink, kAfterLabel},
        {QStringLiteral("IČO:"), 12, 65, fit, fit, kLabel},
        {r.ICOD, 19, 65, fit, fit, kValue, Align::LeftTop, Fit::Shrink, kAfterLabel},
        {QStringLiteral("DIČ:"), 12, 69, fit, fit, kLabel},
        {r.DICD, 19, 69, fit, fit, kValue, Align::LeftTop, Fit::Shrink, kAfterLabel},
        {QStringLiteral("Web:"), 12, 74, fit, fit, kLabel},
        {r.WebD, 20, 74, fit, fit, kLabel, Align::LeftTop, Fit::Shrink, kAfterLabel},
        {QStringLiteral("Bank. spoj.:"), 12, 80, fit, fit, kLabel},
        {r.BankaD, 28, 80, fit, fit, kLabel, Align::LeftTop, Fit::Wrap, kAfterLabel},
        {QStringLiteral("Č.účtu:"), 12, 84, fit, fit, kLabel},
        {r.CisloUctuD + QStringLiteral(" / ") + r.KodBankyD, 28, 84, fit, fit, kValue,
         Align::LeftTop, Fit::Shrink, kAfterLabel},
    };
    // Under the account, the same account as a foreign bank and a payment code read it.
    if (const std::optional<QString> iban = czechIban(r.CisloUctuD, r.KodBankyD)) {
        supplierTexts.push_back({QStringLiteral("IBAN:"), 12, 88, fit, fit, kLabel});
        supplierTexts.push_back({groupedIban(*iban), 28, 88, fit, fit, kValue, Align::LeftTop,
                                 Fit::Shrink, kAfterLabel});
    }
    FlowBlock supplier(doc, roomMm(kOuterLeft, kOuterTop, kDivider, kOuterBottom));
    drawTexts(doc, supplier, supplierTexts);
    const double supplierGrowth = supplier.finish();

    {
        FlowBlock numberBlock(doc, roomMm(kDivider, kOuterTop, kOuterRight, kFrameTop - 0.5));
        drawTexts(doc, numberBlock,
                  {
                      {QStringLiteral("DAŇOVÝ DOKLAD Číslo"), 117, 28, fit, fit, kValue},
                      {number, 169, 28, 30, fit, font(12, true), Align::RightTop, Fit::Shrink,
                       kAfterLabel},
                  });
        numberBlock.finish();
    }

    const double inner = kFramePen / 2;
    FlowBlock customer(doc, roomMm(kFrameLeft + inner, kFrameTop + inner, kFrameRight - inner,
                                   kFrameBottom - inner));
    drawTexts(
        doc, customer,
        {
            {QStringLiteral("Odběratel:"), 116, 43, fit, fit, font(7, false, false, true)},
            {r.FirmaO, 117, 48, fit, fit, font(10, true), Align::LeftTop, Fit::Wrap},
            {r.UliceO, 117, 54, fit, fit, kValue, Align::LeftTop, Fit::Wrap},
            {blank(r.PSCO, r.OkresO), 117, 59, fit, fit, kValue, Align::LeftTop, Fit::Wrap},
            {QStringLiteral("IČO:"), 117, 65, 7, 5, kLabel},
            {r.ICOO, 124, 65, 25, 5, kValue, Align::LeftTop, Fit::Shrink, kAfterLabel, 151 - 0.5},
            {QStringLiteral("DIČ:"), 151, 65, 7, 5, kLabel},
            {r.DICO, 158, 65, 35, 5, kValue, Align::LeftTop, Fit::Shrink, kAfterLabel},
        });
    const double customerGrowth = customer.finish();

    // The payment and date block hangs under the customer's frame and moves down with it.
    FlowBlock payment(doc, roomMm(kDivider, kFrameBottom + inner, kOuterRight, kOuterBottom)
                               .translated(0, customerGrowth));
    const auto down = [&](double y) { return y + toMm(customerGrowth); };
    std::vector<FrameText> paymentTexts{
        {QStringLiteral("Způsob platby:"), 117, down(75), fit, fit, kLabel},
        {r.ZpusobPlatby, 164, down(75), 35, fit, kLabel, Align::RightTop, Fit::Wrap, kAfterLabel},
        {QStringLiteral("Datum vystavení:"), 117, down(79), fit, fit, kLabel},
        {r.DatumVystaveni, 164, down(79), 35, fit, kLabel, Align::RightTop, Fit::Shrink,
         kAfterLabel},
        {QStringLiteral("Datum uskutečnění zdanitelného plnění:"), 117, down(83), fit, fit, kLabel},
        {r.DatumUZP, 164, down(83), 35, fit, kLabel, Align::RightTop, Fit::Shrink, kAfterLabel},
    };
    // An invoice from before due dates has none, and nothing is printed for it.
    if (!r.DatumSplatnosti.isEmpty()) {
        paymentTexts.push_back(
            {QStringLiteral("Datum splatnosti:"), 117, down(87), fit, fit, kLabel});
        paymentTexts.push_back({r.DatumSplatnosti, 164, down(87), 35, fit, kLabel, Align::RightTop,
                                Fit::Shrink, kAfterLabel});
    }
    drawTexts(doc, payment, paymentTexts);
    const double paymentGrowth = payment.finish();
    return {customerGrowth, std::max(supplierGrowth, customerGrowth + paymentGrowth)};
}

void drawRuling(Document& doc, const HeaderGrowth& g) {
    doc.setPenWidth(1);
    doc.rectangle(mm(10), mm(27), mm(200), mm(92) + g.total);
    doc.line(mm(114.5), mm(27), mm(114.5), mm(92) + g.total);
    doc.setPenWidth(mm(1));
    doc.rectangle(mm(115), mm(42), mm(199.5), mm(71) + g.customer);
    doc.line(mm(10), mm(102) + g.total, mm(200), mm(102) + g.total);
    doc.line(mm(10), mm(26), mm(200), mm(26));
}

// The items table's column format, and where its columns start with their designed widths.
const QString kItemColumns = QStringLiteral("5400|680|500|980|700|1150|1400");

std::vector<double> designedColumnLefts() {
    std::vector<double> lefts;
    double x = mm(10);
    for (const QString& width : kItemColumns.split(u'|')) {
        lefts.push_back(x);
        x += width.toDouble();
    }
    return lefts;
}

// The captions of the items table, over the columns they name. `lefts` are the columns' left
// edges (twips); where the columns have their designed widths the captions are at 10, 105, 128,
// 146, 157 and 183 mm, and one caption names both the count and the unit.
void drawCaptions(Document& doc, const std::vector<double>& lefts, double growth) {
    const std::vector<double> designed = designedColumnLefts();
    const auto shiftOf = [&](int column) { return lefts[column - 1] - designed[column - 1]; };
    struct Caption {
        QString text;
        double x; // mm
        int column;
    };
    std::vector<Caption> captions{{QStringLiteral("název položky"), 10, 1}};
    doc.setFont(kCaption);
    if (std::abs(shiftOf(2) - shiftOf(3)) < 1) {
        captions.push_back({QStringLiteral("Počet M.J.  M.J."), 105, 2});
    } else {
        // The count and unit columns moved apart: each keeps its own caption over it.
        const double unitX = 105 + toMm(doc.textWidth(QStringLiteral("Počet M.J.  ")));
        captions.push_back({QStringLiteral("Počet M.J."), 105, 2});
        captions.push_back({QStringLiteral("M.J."), unitX, 3});
    }
    captions.push_back({QStringLiteral("Cena za M.J."), 128, 4});
    captions.push_back({QStringLiteral("DPH"), 146, 5});
    captions.push_back({QStringLiteral("Celkem bez DPH"), 157, 6});
    captions.push_back({QStringLiteral("Celkem s DPH"), 183, 7});

    doc.setAlignment(Align::LeftTop);
    const double top = mm(92 + kRuleGap) + growth;
    const double bottom = mm(102 - 0.5 - kRuleGap) + growth;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const Caption& c = captions[i];
        const double x = mm(c.x) + shiftOf(c.column);
        const double next = i + 1 < captions.size()
                                ? mm(captions[i + 1].x) + shiftOf(captions[i + 1].column) - mm(0.5)
                                : designed.back() + 1400; // the items table's right edge
        doc.setRoom(QRectF(QPointF(x, top), QPointF(std::max(next, x), bottom)));
        doc.fitText(c.text, x, mm(98) + growth, doc.textWidth(c.text) + 200,
                    doc.textHeight(c.text) + 200, Fit::Shrink);
    }
    doc.setRoom(QRectF(0, 0, doc.pageWidth(), doc.pageHeight()));
    // The font the header ends with, as if the captions had been drawn first.
    doc.setFont(kLabel);
}

// --- Items, recapitulation, amount to pay -------------------------------------------------------

const FontState kSmall = font(8);

void drawItems(Document& doc, const std::vector<ItemRow>& items, double growth) {
    doc.startTable();
    doc.setCurrentX(mm(10));
    doc.setCurrentY(mm(104) + growth);
    doc.setAlignment(Align::LeftMiddle);
    doc.setFontSize(10);
    doc.setTableBorder(TableBorder::None);
    doc.addTable(kItemColumns, QString());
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
    // Numbers, units and rates stay whole: their columns take the width they need from the
    // name column, which wraps at blanks.
    for (int column = 2; column <= 7; ++column)
        doc.setColumnFit(column, Fit::Shrink);
    doc.setGivingColumn(1);
    std::vector<double> lefts;
    double x = doc.currentX();
    for (double width : doc.tableColumnWidths()) {
        lefts.push_back(x);
        x += width;
    }
    drawCaptions(doc, lefts, growth);
    doc.setFont(kSmall);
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

const FontState kToPayFont = font(10, true);
const FontState kAmountFont = font(16, true);
const QString kRounding = QStringLiteral("Zaokrouhlení");
const QString kToPay = QStringLiteral("Celkem k úhradě včetně DPH v Kč");

double heightIn(Document& doc, const FontState& f, const QString& text) {
    doc.setFont(f);
    return doc.textHeight(text);
}

double widthIn(Document& doc, const FontState& f, const QString& text) {
    doc.setFont(f);
    return doc.textWidth(text);
}

double recapRowHeight(Document& doc) {
    return 1.3 * heightIn(doc, kSmall, QStringLiteral("Test"));
}

// Where the rounding row, the label and the framed amount to pay go, from the recapitulation's
// bottom T. The layout puts the frame's top at T + 200 twips from 165 to 200 mm and the label at
// 108 mm; each moves by the least that keeps the rounding figure, the whole label and the
// amount clear of the frame's 0.5 mm pen.
struct AmountRows {
    double u = 0;          // the frame's top, the label's top
    double frameLeft = 0;  // 165 mm, or further left for an amount wider than its box
    double amountLeft = 0; // 166 mm, or with the frame
    double labelX = 0;     // 108 mm, or left of the frame
    double height = 0;     // from T to the lowest of them
};

constexpr double kFramePenAmount = mm(0.5);
constexpr double kClear = mm(1); // between a text and a rule beside it

AmountRows amountRows(Document& doc, double t, const QString& amount) {
    const FontState inForce = doc.font();
    AmountRows rows;
    // The rounding row's line lies in the middle of its box; the frame's top goes under it.
    const double roundingLine = heightIn(doc, kSmall, QStringLiteral("-0,00"));
    const double roundingBottom = t + (roundingLine + 200) / 2 + roundingLine / 2;
    rows.u = std::max(t + 200, roundingBottom + kFramePenAmount / 2 + 20);
    // The amount is right-aligned in a box that ends 1 mm inside the frame's right edge.
    const double amountWidth = widthIn(doc, kAmountFont, amount);
    rows.amountLeft = std::min(mm(166), mm(199) - amountWidth);
    rows.frameLeft = rows.amountLeft - mm(1);
    const double labelWidth = widthIn(doc, kToPayFont, kToPay);
    rows.labelX = std::min(mm(108), rows.frameLeft - kFramePenAmount / 2 - kClear - labelWidth);
    rows.height = std::max({rows.u - t + heightIn(doc, kToPayFont, kToPay) + 200,
                            rows.u - t + 450 + kFramePenAmount / 2,
                            rows.u - t - 50 + heightIn(doc, kAmountFont, amount) + 200});
    doc.setFont(inForce);
    return rows;
}

// The QR Platba code stands left of the recapitulation, its top level with the table's, its
// modules 30 mm wide (the least the format's graphic rules allow).
constexpr double kQrLeft = 10;      // mm
constexpr double kQrCodeWidth = 30; // mm

// The code of a transfer to the supplier's account, when it has an IBAN and there is something
// to pay; nothing otherwise.
std::optional<QrCode> paymentCode(const InvoiceRow& invoice, const Payment& pay) {
    if (!isTransferPayment(invoice.ZpusobPlatby))
        return std::nullopt;
    const std::optional<QString> iban = czechIban(invoice.CisloUctuD, invoice.KodBankyD);
    if (!iban)
        return std::nullopt;
    const std::optional<QString> text = paymentDescriptor(*iban, pay.amount, invoice.IDFaktury);
    return text ? QrCode::encode(*text) : std::nullopt;
}

// The recapitulation, the rounding, the amount to pay and the payment code are one block: when
// it would pass the bottom margin it starts on a new page, so the summary is never split or
// drawn over the footer.
void keepClosingBlockTogether(Document& doc, int recapRowCount, const QString& amount,
                              const std::optional<QrCode>& code) {
    const double recap = 100 + recapRowCount * recapRowHeight(doc);
    const double amountHeight = amountRows(doc, 0, amount).height;
    const double codeHeight = code ? 100 + code->height(doc, mm(kQrCodeWidth)) : 0;
    if (doc.currentY() + std::max(recap + amountHeight, codeHeight) >
        doc.pageHeight() - doc.margins().bottom)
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
    // The amounts stay whole; the labels' column has room to give.
    doc.setColumnFit(2, Fit::Shrink);
    doc.setGivingColumn(1);
    doc.endTable();
}

void drawAmountToPay(Document& doc, const Payment& pay) {
    const QString amount = formatMoney(pay.amount);
    const double t = doc.currentY();
    const AmountRows rows = amountRows(doc, t, amount);
    const double u = rows.u;
    doc.setRoom(
        QRectF(QPointF(std::min(rows.labelX, mm(107.4)), t), QPointF(mm(200), t + rows.height)));
    doc.setFont(kSmall);
    doc.setAlignment(Align::LeftMiddle);
    doc.fitText(kRounding, mm(109), t, doc.textWidth(kRounding) + 200,
                doc.textHeight(kRounding) + 200, Fit::Shrink);
    const QString rounding = formatMoney(pay.rounding);
    doc.setAlignment(Align::RightMiddle);
    doc.fitText(rounding, mm(170), t, mm(29), doc.textHeight(rounding) + 200, Fit::Shrink);
    doc.setFont(kToPayFont);
    doc.setAlignment(Align::LeftMiddle);
    doc.fitText(kToPay, rows.labelX, u, doc.textWidth(kToPay) + 200, doc.textHeight(kToPay) + 200,
                Fit::Shrink);

    doc.setPenWidth(kFramePenAmount);
    doc.rectangle(rows.frameLeft, u, mm(200), u + 450);
    doc.setPenWidth(mm(0.1));
    doc.setFont(kAmountFont);
    doc.setAlignment(Align::RightMiddle);
    doc.setRoom(QRectF(QPointF(rows.frameLeft + kFramePenAmount / 2, u + kFramePenAmount / 2),
                       QPointF(mm(200) - kFramePenAmount / 2, u + 450 - kFramePenAmount / 2)));
    doc.fitText(amount, rows.amountLeft, u - 50, mm(199) - rows.amountLeft,
                doc.textHeight(amount) + 200, Fit::Shrink);
    doc.setRoom(QRectF(0, 0, doc.pageWidth(), doc.pageHeight()));
    doc.setBold(false);
}

} // namespace

TaxSums taxSums(const std::vector<ItemRow>& items, const VatRates& rates) {
    TaxSums sums;
    // Each sum adds the items in their order from 0, as SQLite's sum() (before 3.43, which
    // compensates) adds the same rows in the order of the index on (IDFaktury, IDPolozky): the
    // invoice panel's sums, to the last bit.
    std::map<double, double> vatByRate; // ascending
    for (const ItemRow& item : items) {
        sums.base += item.CelkemBezDPH;
        sums.total += item.CelkemSDPH;
        vatByRate[item.DPH] += item.CelkemSDPH - item.CelkemBezDPH;
    }
    for (const auto& [rate, vat] : vatByRate) {
        if (rate == rates.reduced)
            sums.reducedVat = vat;
        if (rate == rates.basic)
            sums.basicVat = vat;
        if (rate != rates.reduced && rate != rates.basic)
            sums.otherVat.push_back({rate, vat});
    }
    return sums;
}

TaxDocumentData taxDocumentOf(InvoiceRow invoice, std::vector<ItemRow> items,
                              const VatRates& rates) {
    TaxSums sums = taxSums(items, rates);
    return TaxDocumentData{std::move(invoice), std::move(items), std::move(sums), rates};
}

std::optional<TaxDocumentData> readTaxDocument(Database& db, std::int32_t number,
                                               const VatRates& rates) {
    std::optional<InvoiceRow> invoice = InvoiceStore(db).find(number);
    if (!invoice)
        return std::nullopt;
    return taxDocumentOf(std::move(*invoice), ItemStore(db).ofInvoice(number), rates);
}

std::unique_ptr<Document> buildTaxDocument(const TaxDocumentData& data, const QDateTime& builtAt) {
    auto doc = std::make_unique<Document>();
    doc->setMargins({mm(10), mm(10), mm(10), mm(20)});
    doc->setOrientation(Orientation::Portrait);
    doc->startDoc();
    doc->setPenWidth(0);
    doc->setFont(font(7, false, false, true));

    const HeaderGrowth growth = drawHeader(*doc, data.invoice);
    drawRuling(*doc, growth);
    if (data.items.empty()) {
        drawCaptions(*doc, designedColumnLefts(), growth.total);
    } else {
        drawItems(*doc, data.items, growth.total);
        const std::vector<RecapRow> rows = recapRows(data);
        const Payment pay = amountToPay(data.sums.total, data.invoice.ZpusobPlatby);
        const std::optional<QrCode> code = paymentCode(data.invoice, pay);
        keepClosingBlockTogether(*doc, static_cast<int>(rows.size()), formatMoney(pay.amount),
                                 code);
        const double closingTop = doc->currentY() + 100;
        drawRecapitulation(*doc, rows);
        drawAmountToPay(*doc, pay);
        if (code)
            code->draw(*doc, mm(kQrLeft), closingTop, mm(kQrCodeWidth));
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
    // The ISDOC is made when it is saved, so an invoice that is only looked at gets no UUID.
    const InvoicePreview invoice{
        [&session, number]() -> std::optional<PdfAttachment> {
            const std::optional<IsdocExport> made = readIsdocExport(session, number);
            if (!made || made->xml.isEmpty())
                return std::nullopt;
            return PdfAttachment{QString::fromLatin1(kIsdocAttachmentName), made->xml,
                                 QStringLiteral("text/xml")};
        },
        [&session, &prompts, number] { ExportIsdoc(session, prompts, number); }};
    showPreview(*doc, QStringLiteral("Náhled faktury"), prompts, session.paths(), parent, &invoice);
}

} // namespace korvana
