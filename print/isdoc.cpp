#include "print/isdoc.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "core/payment.h"
#include "core/product.h"
#include "print/tax_document.h"

#include <QBuffer>
#include <QXmlStreamWriter>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace korvana {
namespace {

using namespace Qt::StringLiterals;

const QString kNamespace = QStringLiteral("http://isdoc.cz/namespace/2013");

// --- Numbers as XML decimals ------------------------------------------------------------------

// Money in whole haléře, taken from the money mask's own rounding so that the XML carries the
// printed amount exactly; sums of printed amounts are then exact too.
using Cents = std::int64_t;

// The nearest haléř when `value` is far from a half, as any rounding gives it; nothing near a
// half, where the rounding rule decides. Below 1e9 the 15 significant digits the masks round on
// keep five decimals, so a hundredth of a haléř away from the half cannot move.
std::optional<Cents> plainCents(double value) {
    if (!(std::fabs(value) < 1e9))
        return std::nullopt;
    const double hundredths = value * 100;
    const double below = std::floor(hundredths);
    const double fraction = hundredths - below;
    if (std::fabs(fraction - 0.5) <= 0.01)
        return std::nullopt;
    return static_cast<Cents>(fraction < 0.5 ? below : below + 1);
}

Cents fromMaskText(std::string text) {
    text.erase(text.size() - 3, 1); // the decimal point
    return std::strtoll(text.c_str(), nullptr, 10);
}

// The amount as the money mask prints it (halves away from zero).
Cents cents(double value) {
    if (const std::optional<Cents> plain = plainCents(value))
        return *plain;
    return fromMaskText(roundedDecimalText(value, 2, Halves::AwayFromZero));
}

// The amount as an item's totals are rounded (roundMoney: halves to even).
Cents centsHalfEven(double value) {
    if (const std::optional<Cents> plain = plainCents(value))
        return *plain;
    return fromMaskText(roundedDecimalText(value, 2, Halves::ToEven));
}

// "-1234.05".
QString moneyText(Cents amount) {
    struct {
        char buffer[32];
        int size = 0;
    } out;
    const bool negative = amount < 0;
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0 || n < 3);
    if (negative)
        out.buffer[out.size++] = '-';
    while (n > 2)
        out.buffer[out.size++] = digits[--n];
    out.buffer[out.size++] = '.';
    out.buffer[out.size++] = digits[1];
    out.buffer[out.size++] = digits[0];
    return QString::fromLatin1(out.buffer, out.size);
}

// A quantity or a rate as the general number form shows it (15 significant digits, no trailing
// zeros), but always in plain decimal notation: xs:decimal has no exponent.
QString decimalText(double value) {
    char buf[400];
    char* end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15).ptr;
    std::string text(buf, end);
    if (const std::size_t e = text.find('e'); e != std::string::npos) {
        const int exponent = std::atoi(text.c_str() + e + 1);
        double shown = 0;
        std::from_chars(buf, end, shown);
        end = std::to_chars(buf, buf + sizeof buf, shown, std::chars_format::fixed,
                            std::max(0, 14 - exponent))
                  .ptr;
        text.assign(buf, end);
        if (text.find('.') != std::string::npos) {
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.')
                text.pop_back();
        }
    }
    return QString::fromStdString(text);
}

// --- Texts --------------------------------------------------------------------------------------

bool allowedInXml(char16_t c) {
    return c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : c == u'\t' || c == u'\n' || c == u'\r';
}

// XML 1.0 has no place for most control characters, which a restored database may hold: they are
// left out, and a lone surrogate becomes U+FFFD, so the file always parses.
QString xmlText(const QString& text) {
    const auto clean = [](const QString& t) {
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t[i];
            if (c.isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate())
                ++i;
            else if (c.isSurrogate() || !allowedInXml(c.unicode()))
                return false;
        }
        return true;
    };
    if (clean(text))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (c.isSurrogate()) {
            out += QChar(QChar::ReplacementCharacter);
        } else if (allowedInXml(c.unicode())) {
            out += c;
        }
    }
    return out;
}

// "Dlouhá 12" is street "Dlouhá" and building number "12": the last word when it starts with a
// digit. Anything else is all street.
std::pair<QString, QString> streetAndNumber(const QString& street) {
    const QString trimmed = street.trimmed();
    const qsizetype blank = trimmed.lastIndexOf(u' ');
    if (blank > 0 && trimmed[blank + 1].isDigit())
        return {trimmed.left(blank).trimmed(), trimmed.mid(blank + 1)};
    return {trimmed, QString()};
}

// --- Reading the stored dates --------------------------------------------------------------------

struct DateField {
    const QString* text;
    const char* name;
    bool optional;
};

QString refusalStart(const TaxDocumentData& data) {
    return QStringLiteral("Fakturu č. %1 nelze uložit jako ISDOC: ")
        .arg(formatInvoiceNumber(data.invoice.IDFaktury));
}

// --- Amounts per rate ---------------------------------------------------------------------------

struct RateTotals {
    Cents taxable = 0;
    Cents tax = 0;
    Cents inclusive() const { return taxable + tax; }
};

// The VAT of `rate` as the recapitulation prints it.
double printedVat(const TaxDocumentData& data, double rate) {
    if (rate == data.rates.reduced)
        return data.sums.reducedVat;
    if (rate == data.rates.basic)
        return data.sums.basicVat;
    for (const RateVat& other : data.sums.otherVat)
        if (other.rate == rate)
            return other.vat;
    return 0;
}

std::map<double, RateTotals> totalsByRate(const TaxDocumentData& data) {
    std::map<double, double> taxable;
    for (const ItemRow& item : data.items)
        taxable[item.DPH] += item.CelkemBezDPH;
    std::map<double, RateTotals> out;
    for (const auto& [rate, sum] : taxable)
        out[rate] = {cents(sum), cents(printedVat(data, rate))};
    return out;
}

// --- Writing -----------------------------------------------------------------------------------

class Writer {
public:
    Writer(QIODevice& out, const TaxDocumentData& data, const IsdocExtras& extras)
        : xml_(&out), data_(data), extras_(extras) {}

    // False when the device failed a write.
    bool write();

private:
    // Names as literals: the writer takes only QString, and a literal costs no allocation.
    void text(const QString& name, const QString& value) { xml_.writeTextElement(name, value); }
    void money(const QString& name, Cents value) { text(name, moneyText(value)); }
    void start(const QString& name) { xml_.writeStartElement(name); }
    void end() { xml_.writeEndElement(); }

    void party(const QString& role, const QString& ico, const QString& name, const QString& street,
               const QString& postcode, const QString& city, const QString& dic,
               const QString& phone);
    void line(int id, const ItemRow& item);
    void taxTotal(const std::map<double, RateTotals>& rates);
    void monetaryTotal(const Payment& pay);
    void paymentMeans(const Payment& pay);

    QXmlStreamWriter xml_;
    const TaxDocumentData& data_;
    const IsdocExtras& extras_;
    const ShortDateReader dates_;
};

void Writer::party(const QString& role, const QString& ico, const QString& name,
                   const QString& street, const QString& postcode, const QString& city,
                   const QString& dic, const QString& phone) {
    start(role);
    start(u"Party"_s);
    start(u"PartyIdentification"_s);
    text(u"ID"_s, xmlText(ico));
    end();
    start(u"PartyName"_s);
    text(u"Name"_s, xmlText(name));
    end();
    start(u"PostalAddress"_s);
    const auto [streetName, number] = streetAndNumber(xmlText(street));
    text(u"StreetName"_s, streetName);
    text(u"BuildingNumber"_s, number);
    text(u"CityName"_s, xmlText(city));
    text(u"PostalZone"_s, xmlText(postcode));
    start(u"Country"_s);
    text(u"IdentificationCode"_s, QStringLiteral("CZ"));
    text(u"Name"_s, QStringLiteral("Česká republika"));
    end();
    end();
    if (!dic.isEmpty()) {
        start(u"PartyTaxScheme"_s);
        text(u"CompanyID"_s, xmlText(dic));
        text(u"TaxScheme"_s, QStringLiteral("VAT"));
        end();
    }
    if (!phone.isEmpty()) {
        start(u"Contact"_s);
        text(u"Telephone"_s, xmlText(phone));
        end();
    }
    end();
    end();
}

void Writer::line(int id, const ItemRow& item) {
    const Cents without = cents(item.CelkemBezDPH);
    const Cents with = cents(item.CelkemSDPH);
    start(u"InvoiceLine"_s);
    text(u"ID"_s, QString::number(id));
    xml_.writeStartElement(QStringLiteral("InvoicedQuantity"));
    if (!item.MJ.isEmpty())
        xml_.writeAttribute(QStringLiteral("unitCode"), xmlText(item.MJ));
    xml_.writeCharacters(decimalText(item.PocetMJ));
    end();
    money(u"LineExtensionAmount"_s, without);
    money(u"LineExtensionAmountTaxInclusive"_s, with);
    money(u"LineExtensionTaxAmount"_s, with - without);
    money(u"UnitPrice"_s, cents(item.CenaZaMJ));
    // Not printed; the unit price with VAT rounded as the item editor rounds its totals.
    money(u"UnitPriceTaxInclusive"_s, centsHalfEven(item.CenaZaMJ * (item.DPH / 100 + 1)));
    start(u"ClassifiedTaxCategory"_s);
    text(u"Percent"_s, decimalText(item.DPH));
    // 0: the VAT is computed from the amount without it, as the item editor does.
    text(u"VATCalculationMethod"_s, QStringLiteral("0"));
    text(u"VATApplicable"_s, QStringLiteral("true"));
    end();
    start(u"Item"_s);
    text(u"Description"_s, xmlText(item.NazevPolozky));
    end();
    end();
}

void Writer::taxTotal(const std::map<double, RateTotals>& rates) {
    start(u"TaxTotal"_s);
    Cents tax = 0;
    for (const auto& [rate, totals] : rates) {
        start(u"TaxSubTotal"_s);
        money(u"TaxableAmount"_s, totals.taxable);
        money(u"TaxAmount"_s, totals.tax);
        money(u"TaxInclusiveAmount"_s, totals.inclusive());
        money(u"AlreadyClaimedTaxableAmount"_s, 0);
        money(u"AlreadyClaimedTaxAmount"_s, 0);
        money(u"AlreadyClaimedTaxInclusiveAmount"_s, 0);
        money(u"DifferenceTaxableAmount"_s, totals.taxable);
        money(u"DifferenceTaxAmount"_s, totals.tax);
        money(u"DifferenceTaxInclusiveAmount"_s, totals.inclusive());
        start(u"TaxCategory"_s);
        text(u"Percent"_s, decimalText(rate));
        text(u"VATApplicable"_s, QStringLiteral("true"));
        end();
        end();
        tax += totals.tax;
    }
    money(u"TaxAmount"_s, tax);
    end();
}

void Writer::monetaryTotal(const Payment& pay) {
    const Cents base = cents(data_.sums.base);
    const Cents total = cents(data_.sums.total);
    start(u"LegalMonetaryTotal"_s);
    money(u"TaxExclusiveAmount"_s, base);
    money(u"TaxInclusiveAmount"_s, total);
    money(u"AlreadyClaimedTaxExclusiveAmount"_s, 0);
    money(u"AlreadyClaimedTaxInclusiveAmount"_s, 0);
    money(u"DifferenceTaxExclusiveAmount"_s, base);
    money(u"DifferenceTaxInclusiveAmount"_s, total);
    money(u"PayableRoundingAmount"_s, cents(pay.rounding));
    money(u"PaidDepositsAmount"_s, 0);
    money(u"PayableAmount"_s, cents(pay.amount));
    end();
}

void Writer::paymentMeans(const Payment& pay) {
    const QString& method = data_.invoice.ZpusobPlatby;
    const bool transfer = isTransferPayment(method);
    // Any other way of paying is left out: to the receiving program no PaymentMeans means
    // nothing to pay to an account.
    if (!transfer && !isCashPayment(method))
        return;
    start(u"PaymentMeans"_s);
    start(u"Payment"_s);
    money(u"PaidAmount"_s, cents(pay.amount));
    text(u"PaymentMeansCode"_s, transfer ? QStringLiteral("42") : QStringLiteral("10"));
    // The account goes with the due date: the schema has no place for one without the other.
    const std::optional<QDate> due = dates_.read(extras_.dueDate);
    if (transfer && due) {
        const InvoiceRow& r = data_.invoice;
        start(u"Details"_s);
        text(u"PaymentDueDate"_s, due->toString(Qt::ISODate));
        text(u"ID"_s, xmlText(r.CisloUctuD));
        text(u"BankCode"_s, xmlText(r.KodBankyD));
        text(u"Name"_s, xmlText(r.BankaD));
        text(u"IBAN"_s, extras_.iban);
        text(u"BIC"_s, QString());
        if (r.IDFaktury > 0)
            text(u"VariableSymbol"_s, QString::number(r.IDFaktury));
        end();
    }
    end();
    end();
}

bool Writer::write() {
    const InvoiceRow& r = data_.invoice;
    xml_.setAutoFormatting(true);
    xml_.setAutoFormattingIndent(1);
    // The declaration the program has always written: no encoding, UTF-8 being the default.
    // (The writer's own on a device would name it.)
    xml_.device()->write("<?xml version=\"1.0\"?>");
    xml_.writeDefaultNamespace(kNamespace);
    xml_.writeStartElement(kNamespace, QStringLiteral("Invoice"));
    xml_.writeAttribute(QStringLiteral("version"), QStringLiteral("6.0.2"));
    text(u"DocumentType"_s, QStringLiteral("1"));
    text(u"ID"_s, formatInvoiceNumber(r.IDFaktury));
    text(u"UUID"_s, extras_.uuid.toString(QUuid::WithoutBraces).toUpper());
    text(u"IssuingSystem"_s, product::name());
    text(u"IssueDate"_s, dates_.read(r.DatumVystaveni)->toString(Qt::ISODate));
    text(u"TaxPointDate"_s, dates_.read(r.DatumUZP)->toString(Qt::ISODate));
    text(u"VATApplicable"_s, QStringLiteral("true"));
    text(u"ElectronicPossibilityAgreementReference"_s, QString());
    text(u"LocalCurrencyCode"_s, QStringLiteral("CZK"));
    text(u"CurrRate"_s, QStringLiteral("1"));
    text(u"RefCurrRate"_s, QStringLiteral("1"));
    party(u"AccountingSupplierParty"_s, r.ICOD, r.FirmaD, r.UliceD, r.PSCD, r.OkresD, r.DICD,
          r.Tel1D);
    party(u"AccountingCustomerParty"_s, r.ICOO, r.FirmaO, r.UliceO, r.PSCO, r.OkresO, r.DICO,
          QString());
    start(u"InvoiceLines"_s);
    int id = 0;
    for (const ItemRow& item : data_.items)
        line(++id, item);
    end();
    taxTotal(totalsByRate(data_));
    const Payment pay = amountToPay(data_.sums.total, data_.invoice.ZpusobPlatby);
    monetaryTotal(pay);
    paymentMeans(pay);
    xml_.writeEndDocument();
    return !xml_.hasError();
}

} // namespace

std::optional<QString> isdocRefusal(const TaxDocumentData& data, const IsdocExtras& extras) {
    if (data.items.empty())
        return refusalStart(data) + QStringLiteral("faktura nemá žádnou položku.");
    const ShortDateReader dates;
    const DateField fields[] = {
        {&data.invoice.DatumVystaveni, "Datum vystavení", false},
        {&data.invoice.DatumUZP, "Datum uskutečnění zdanitelného plnění", false},
        {&extras.dueDate, "Datum splatnosti", true},
    };
    for (const DateField& field : fields) {
        if (field.optional && field.text->trimmed().isEmpty())
            continue;
        if (!dates.read(*field.text))
            return refusalStart(data) + QStringLiteral("v poli „%1“ není čitelné datum („%2“).")
                                            .arg(QString::fromUtf8(field.name), *field.text);
    }
    for (const ItemRow& item : data.items) {
        for (double value :
             {item.PocetMJ, item.CenaZaMJ, item.DPH, item.CelkemBezDPH, item.CelkemSDPH})
            if (!std::isfinite(value))
                return refusalStart(data) +
                       QStringLiteral("položka „%1“ má neplatnou částku.").arg(item.NazevPolozky);
    }
    return std::nullopt;
}

bool writeIsdoc(QIODevice& out, const TaxDocumentData& data, const IsdocExtras& extras) {
    return Writer(out, data, extras).write();
}

QByteArray isdocBytes(const TaxDocumentData& data, const IsdocExtras& extras) {
    QByteArray bytes;
    bytes.reserve(8192 + 2048 * static_cast<qsizetype>(data.items.size()));
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    writeIsdoc(out, data, extras);
    return bytes;
}

} // namespace korvana
