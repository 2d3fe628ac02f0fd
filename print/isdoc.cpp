#include "print/isdoc.h"

#include "core/dates.h"
#include "core/numbers.h"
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

const QString kNamespace = QStringLiteral("http://isdoc.cz/namespace/2013");

// --- Numbers as XML decimals ------------------------------------------------------------------

// Money in whole haléře, taken from the money mask's own rounding so that the XML carries the
// printed amount exactly; sums of printed amounts are then exact too.
using Cents = std::int64_t;

Cents cents(double value) {
    std::string text = roundedDecimalText(value, 2, Halves::AwayFromZero);
    text.erase(text.size() - 3, 1); // the decimal point
    return std::strtoll(text.c_str(), nullptr, 10);
}

QString moneyText(Cents amount) {
    const Cents magnitude = amount < 0 ? -amount : amount;
    QString text = QString::number(magnitude / 100) + u'.' +
                   QString::number(magnitude % 100).rightJustified(2, u'0');
    return amount < 0 ? u'-' + text : text;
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

    void write();

private:
    void text(const char* name, const QString& value) {
        xml_.writeTextElement(QLatin1StringView(name), value);
    }
    void money(const char* name, Cents value) { text(name, moneyText(value)); }
    void start(const char* name) { xml_.writeStartElement(QLatin1StringView(name)); }
    void end() { xml_.writeEndElement(); }

    void party(const char* role, const QString& ico, const QString& name, const QString& street,
               const QString& postcode, const QString& city, const QString& dic,
               const QString& phone);
    void line(int id, const ItemRow& item);
    void taxTotal(const std::map<double, RateTotals>& rates);
    void monetaryTotal(const Payment& pay);
    void paymentMeans(const Payment& pay);

    QXmlStreamWriter xml_;
    const TaxDocumentData& data_;
    const IsdocExtras& extras_;
};

void Writer::party(const char* role, const QString& ico, const QString& name, const QString& street,
                   const QString& postcode, const QString& city, const QString& dic,
                   const QString& phone) {
    start(role);
    start("Party");
    start("PartyIdentification");
    text("ID", xmlText(ico));
    end();
    start("PartyName");
    text("Name", xmlText(name));
    end();
    start("PostalAddress");
    const auto [streetName, number] = streetAndNumber(xmlText(street));
    text("StreetName", streetName);
    text("BuildingNumber", number);
    text("CityName", xmlText(city));
    text("PostalZone", xmlText(postcode));
    start("Country");
    text("IdentificationCode", QStringLiteral("CZ"));
    text("Name", QStringLiteral("Česká republika"));
    end();
    end();
    if (!dic.isEmpty()) {
        start("PartyTaxScheme");
        text("CompanyID", xmlText(dic));
        text("TaxScheme", QStringLiteral("VAT"));
        end();
    }
    if (!phone.isEmpty()) {
        start("Contact");
        text("Telephone", xmlText(phone));
        end();
    }
    end();
    end();
}

void Writer::line(int id, const ItemRow& item) {
    const Cents without = cents(item.CelkemBezDPH);
    const Cents with = cents(item.CelkemSDPH);
    start("InvoiceLine");
    text("ID", QString::number(id));
    xml_.writeStartElement(QStringLiteral("InvoicedQuantity"));
    if (!item.MJ.isEmpty())
        xml_.writeAttribute(QStringLiteral("unitCode"), xmlText(item.MJ));
    xml_.writeCharacters(decimalText(item.PocetMJ));
    end();
    money("LineExtensionAmount", without);
    money("LineExtensionAmountTaxInclusive", with);
    money("LineExtensionTaxAmount", with - without);
    money("UnitPrice", cents(item.CenaZaMJ));
    // Not printed; the unit price with VAT rounded as the item editor rounds its totals.
    money("UnitPriceTaxInclusive", cents(roundMoney(item.CenaZaMJ * (item.DPH / 100 + 1))));
    start("ClassifiedTaxCategory");
    text("Percent", decimalText(item.DPH));
    // 0: the VAT is computed from the amount without it, as the item editor does.
    text("VATCalculationMethod", QStringLiteral("0"));
    text("VATApplicable", QStringLiteral("true"));
    end();
    start("Item");
    text("Description", xmlText(item.NazevPolozky));
    end();
    end();
}

void Writer::taxTotal(const std::map<double, RateTotals>& rates) {
    start("TaxTotal");
    Cents tax = 0;
    for (const auto& [rate, totals] : rates) {
        start("TaxSubTotal");
        money("TaxableAmount", totals.taxable);
        money("TaxAmount", totals.tax);
        money("TaxInclusiveAmount", totals.inclusive());
        money("AlreadyClaimedTaxableAmount", 0);
        money("AlreadyClaimedTaxAmount", 0);
        money("AlreadyClaimedTaxInclusiveAmount", 0);
        money("DifferenceTaxableAmount", totals.taxable);
        money("DifferenceTaxAmount", totals.tax);
        money("DifferenceTaxInclusiveAmount", totals.inclusive());
        start("TaxCategory");
        text("Percent", decimalText(rate));
        text("VATApplicable", QStringLiteral("true"));
        end();
        end();
        tax += totals.tax;
    }
    money("TaxAmount", tax);
    end();
}

void Writer::monetaryTotal(const Payment& pay) {
    const Cents base = cents(data_.sums.base);
    const Cents total = cents(data_.sums.total);
    start("LegalMonetaryTotal");
    money("TaxExclusiveAmount", base);
    money("TaxInclusiveAmount", total);
    money("AlreadyClaimedTaxExclusiveAmount", 0);
    money("AlreadyClaimedTaxInclusiveAmount", 0);
    money("DifferenceTaxExclusiveAmount", base);
    money("DifferenceTaxInclusiveAmount", total);
    money("PayableRoundingAmount", cents(pay.rounding));
    money("PaidDepositsAmount", 0);
    money("PayableAmount", cents(pay.amount));
    end();
}

bool isTransfer(const QString& method) {
    return method.trimmed().startsWith(QStringLiteral("Převod"), Qt::CaseInsensitive);
}

bool isCash(const QString& method) {
    const QString m = method.trimmed();
    return m.compare(QStringLiteral("Hotově"), Qt::CaseInsensitive) == 0 ||
           m.compare(QStringLiteral("Dobírkou"), Qt::CaseInsensitive) == 0;
}

void Writer::paymentMeans(const Payment& pay) {
    const QString& method = data_.invoice.ZpusobPlatby;
    const bool transfer = isTransfer(method);
    // Any other way of paying is left out: to the receiving program no PaymentMeans means
    // nothing to pay to an account.
    if (!transfer && !isCash(method))
        return;
    start("PaymentMeans");
    start("Payment");
    money("PaidAmount", cents(pay.amount));
    text("PaymentMeansCode", transfer ? QStringLiteral("42") : QStringLiteral("10"));
    // The account goes with the due date: the schema has no place for one without the other.
    const std::optional<QDate> due = readShortDate(extras_.dueDate);
    if (transfer && due) {
        const InvoiceRow& r = data_.invoice;
        start("Details");
        text("PaymentDueDate", due->toString(Qt::ISODate));
        text("ID", xmlText(r.CisloUctuD));
        text("BankCode", xmlText(r.KodBankyD));
        text("Name", xmlText(r.BankaD));
        text("IBAN", extras_.iban);
        text("BIC", QString());
        if (r.IDFaktury > 0)
            text("VariableSymbol", QString::number(r.IDFaktury));
        end();
    }
    end();
    end();
}

void Writer::write() {
    const InvoiceRow& r = data_.invoice;
    xml_.setAutoFormatting(true);
    xml_.setAutoFormattingIndent(1);
    xml_.writeStartDocument();
    xml_.writeDefaultNamespace(kNamespace);
    xml_.writeStartElement(kNamespace, QStringLiteral("Invoice"));
    xml_.writeAttribute(QStringLiteral("version"), QStringLiteral("6.0.2"));
    text("DocumentType", QStringLiteral("1"));
    text("ID", formatInvoiceNumber(r.IDFaktury));
    text("UUID", extras_.uuid.toString(QUuid::WithoutBraces).toUpper());
    text("IssuingSystem", product::name());
    text("IssueDate", readShortDate(r.DatumVystaveni)->toString(Qt::ISODate));
    text("TaxPointDate", readShortDate(r.DatumUZP)->toString(Qt::ISODate));
    text("VATApplicable", QStringLiteral("true"));
    text("ElectronicPossibilityAgreementReference", QString());
    text("LocalCurrencyCode", QStringLiteral("CZK"));
    text("CurrRate", QStringLiteral("1"));
    text("RefCurrRate", QStringLiteral("1"));
    party("AccountingSupplierParty", r.ICOD, r.FirmaD, r.UliceD, r.PSCD, r.OkresD, r.DICD, r.Tel1D);
    party("AccountingCustomerParty", r.ICOO, r.FirmaO, r.UliceO, r.PSCO, r.OkresO, r.DICO,
          QString());
    start("InvoiceLines");
    int id = 0;
    for (const ItemRow& item : data_.items)
        line(++id, item);
    end();
    taxTotal(totalsByRate(data_));
    const Payment pay = amountToPay(data_.sums.total);
    monetaryTotal(pay);
    paymentMeans(pay);
    xml_.writeEndDocument();
}

} // namespace

std::optional<QString> isdocRefusal(const TaxDocumentData& data, const IsdocExtras& extras) {
    if (data.items.empty())
        return refusalStart(data) + QStringLiteral("faktura nemá žádnou položku.");
    const DateField dates[] = {
        {&data.invoice.DatumVystaveni, "Datum vystavení", false},
        {&data.invoice.DatumUZP, "Datum uskutečnění zdanitelného plnění", false},
        {&extras.dueDate, "Datum splatnosti", true},
    };
    for (const DateField& field : dates) {
        if (field.optional && field.text->trimmed().isEmpty())
            continue;
        if (!readShortDate(*field.text))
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

void writeIsdoc(const TaxDocumentData& data, const IsdocExtras& extras, QIODevice& out) {
    Writer(out, data, extras).write();
}

QByteArray isdocBytes(const TaxDocumentData& data, const IsdocExtras& extras) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeIsdoc(data, extras, buffer);
    return bytes;
}

} // namespace korvana
