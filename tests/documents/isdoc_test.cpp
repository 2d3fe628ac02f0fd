/*
 * Checks the XML that isdocBytes makes of an invoice, largely against results reached another way:
 * the amounts printed in the PDF, the program's money format, literal values, the schema and the
 * domestic rules. Invoices and items are stored in the database and read back with
 * readTaxDocument; validIsdoc joins that data with the fixed values of extras(), validates the XML
 * and hands its bytes to the test for a closer look. The last test follows the bytes into a PDF
 * and inspects how they are attached.
 */
#include "document_fixture.h"
#include "isdoc_check.h"

#include "core/numbers.h"
#include "print/isdoc.h"
#include "print/output.h"
#include "print/pdf_attachment.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>

#include <qpdf/QPDF.hh>

#include <set>

namespace korvana::test {

namespace {

// One item of an invoice case. The name is a UTF-8 literal and has to be a single word, because
// the PDF row is found by comparing it with whole words.
struct Line {
    const char* name;
    double count;
    double price;
    int rate; // 0: the reduced rate, -1: the basic rate, else this rate
};

// The title labels failures through SCOPED_TRACE, and the method is the payment text stored in
// ZpusobPlatby.
struct InvoiceCase {
    const char* title;
    const char* method;
    std::vector<Line> lines;
};

class IsdocTest : public DocumentTest {
protected:
    // Stand for the session's current rates, so the cases go on working when those change. The
    // price is that neither 0 nor -1 can be given as a percentage in a case.
    static constexpr int kReduced = 0;
    static constexpr int kBasic = -1;

    // What the XML needs beyond the tax document: the UUID, the due date in the form a user types,
    // and the supplier's IBAN. They are fixed so that the output can be compared with literals.
    IsdocExtras extras() const {
        return {QUuid::fromString(QStringLiteral("{6f1c2a9e-3b7d-4e52-9a10-8c4d2f0e7b31}")),
                QStringLiteral("15.03.2024"), QStringLiteral("CZ6508000000192000145399")};
    }
    // EXPECT is used because ASSERT cannot leave a function that returns a value. After a failure
    // an empty document is returned, so that an empty optional is not dereferenced.
    TaxDocumentData data(std::int32_t number) {
        std::optional<TaxDocumentData> d = readTaxDocument(db(), number, session().rates());
        EXPECT_TRUE(d.has_value());
        return d ? *d : TaxDocumentData{};
    }
    // A rate that is neither constant passes through unchanged, such as the 15 in one of the
    // cases.
    int rateOf(int rate) const {
        return rate == kReduced ? session().rates().reduced
               : rate == kBasic ? session().rates().basic
                                : rate;
    }
    QString file(const QString& name) const { return QDir(root_.path()).filePath(name); }
    // The file is closed when `out` goes out of scope, so its content is on disk by the time the
    // caller hands the returned path to another program.
    QString saved(const QByteArray& bytes, const QString& name) const {
        QFile out(file(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    }
    // Writes the invoice's ISDOC, checks it against the schema and the rules, and returns it.
    QByteArray validIsdoc(std::int32_t number) {
        const TaxDocumentData d = data(number);
        // The refusal is asked for first, as isdocBytes is meant for data that has passed it.
        EXPECT_EQ(isdocRefusal(d, extras()), std::nullopt);
        const QByteArray xml = isdocBytes(d, extras());
        // The same file name is used for each call and is overwritten, which is why callers work
        // with the returned bytes and not with the file.
        EXPECT_EQ(schemaErrors(saved(xml, QStringLiteral("invoice.isdoc"))), QString());
        expectDomesticRules(parseXml(xml));
        return xml;
    }
    Session& session() const { return *session_; }
};

// The amount printed at the right end of the line that holds the word `label` (the last such
// line of the document, or the first).
QString amountRightOf(const PdfText& pdf, const QString& label, bool first = false) {
    // With `first` set, the condition stops accepting words after the first match; otherwise later
    // matches replace earlier ones and the last remains.
    const PdfWord* start = nullptr;
    for (const PdfWord& w : pdf.words)
        if (w.text == label && !(first && start))
            start = &w;
    // The returned sentence cannot equal an amount, so the caller's comparison fails and its
    // output says which label was missing.
    if (!start)
        return QStringLiteral("no label ") + label;
    // A word is on the line when it is on the same page and its centre lies within 2.5 mm of the
    // label's in height. Only words starting beyond 160 mm count, and the one reaching furthest
    // right wins: of two ending at 175 and 195 mm the second is taken.
    const PdfWord* rightmost = nullptr;
    for (const PdfWord& w : pdf.words)
        if (w.page == start->page && w.mm.left() > 160 &&
            std::abs(w.mm.center().y() - start->mm.center().y()) < 2.5 &&
            (!rightmost || w.mm.right() > rightmost->mm.right()))
            rightmost = &w;
    return rightmost ? rightmost->text : QStringLiteral("no amount after ") + label;
}

// Swaps the XML's decimal point for that of the default locale, so 1234.56 becomes 1234,56 where a
// comma is used. Nothing else changes, so the text compared with it must not group its digits.
QString printedForm(const QString& xmlAmount) {
    QString text = xmlAmount;
    return text.replace(u'.', QLocale().decimalPoint());
}

TEST_F(IsdocTest, TotalsEqualThoseOfThePdfOfTheSameInvoice) {
    // Net totals of the cases with more than one item, for orientation: 2 × 349.90 + 1234.56 + 3 ×
    // 0.33 = 1935.35; 4 × 99.99 + 10 = 409.96; 100 - 2 × 75.55 - 0.20 = -51.30. VAT depends on the
    // session's rates, so the test takes its expected amounts from the PDF.
    const InvoiceCase cases[] = {
        {"one rate, transfer", "Převodem", {{"Konzultace", 3, 1500, kBasic}}},
        {"both rates, cash",
         "Hotově",
         {{"Kniha", 2, 349.9, kReduced},
          {"Lampa", 1, 1234.56, kBasic},
          {"Taška", 3, 0.33, kBasic}}},
        {"a rate that is neither current rate",
         "Převodem",
         {{"Dřívější", 4, 99.99, 15}, {"Nová", 1, 10, kBasic}}},
        {"negative items and a negative total",
         "Dobírkou",
         {{"Zboží", 1, 100, kBasic},
          {"Dobropis", -2, 75.55, kBasic},
          {"Sleva", 1, -0.2, kReduced}}},
        {"cash on delivery, halves", "Dobírkou", {{"Balík", 1, 1028.51, kBasic}}},
    };
    // Every case gets a number of its own, from 101 on, and the number also names its PDF.
    std::int32_t number = 100;
    for (const InvoiceCase& c : cases) {
        SCOPED_TRACE(c.title);
        InvoiceRow row = invoice(++number);
        row.ZpusobPlatby = QString::fromUtf8(c.method);
        addInvoice(row);
        for (const Line& l : c.lines)
            addItem(number, QString::fromUtf8(l.name), l.count, QStringLiteral("ks"), l.price,
                    rateOf(l.rate));
        const QByteArray xml = validIsdoc(number);
        const XmlNode inv = parseXml(xml);

        const QString pdfPath = file(QStringLiteral("%1.pdf").arg(number));
        const PdfAttachment attachment{QString::fromLatin1(kIsdocAttachmentName), xml,
                                       QStringLiteral("text/xml")};
        QFile pdfFile(pdfPath);
        ASSERT_TRUE(pdfFile.open(QIODevice::WriteOnly));
        ASSERT_TRUE(writePdf(*taxDocument(number), pdfFile, QString(), &attachment));
        // Closed before reading, so that buffered data has reached the disk when readPdf opens the
        // file.
        pdfFile.close();
        const PdfText pdf = readPdf(pdfPath);

        // A missing element gives a null string, which no printed amount equals, so it fails the
        // comparison like a wrong amount.
        const auto xmlAt = [&](const char* path) {
            return printedForm(inv.at(QString::fromUtf8(path)));
        };
        EXPECT_EQ(xmlAt("LegalMonetaryTotal/TaxExclusiveAmount"),
                  amountRightOf(pdf, QStringLiteral("Základ")));
        // The total with VAT stands on the first line that holds this word; for the other labels
        // the last line counts.
        EXPECT_EQ(xmlAt("LegalMonetaryTotal/TaxInclusiveAmount"),
                  amountRightOf(pdf, QStringLiteral("včetně"), true));
        EXPECT_EQ(xmlAt("LegalMonetaryTotal/PayableRoundingAmount"),
                  amountRightOf(pdf, QStringLiteral("Zaokrouhlení")));
        EXPECT_EQ(xmlAt("LegalMonetaryTotal/PayableAmount"),
                  amountRightOf(pdf, QStringLiteral("úhradě")));
        // Every rate's VAT as its recapitulation row prints it.
        const std::vector<const XmlNode*> subtotals =
            inv.child(QStringLiteral("TaxTotal"))->all(QStringLiteral("TaxSubTotal"));
        // A set, because lines of equal rate share one subtotal: the case with three items at two
        // rates must give two.
        std::set<int> rates;
        for (const Line& l : c.lines)
            rates.insert(rateOf(l.rate));
        ASSERT_EQ(subtotals.size(), rates.size());
        for (const XmlNode* sub : subtotals) {
            const QString rate = sub->at(QStringLiteral("TaxCategory/Percent"));
            // toInt returns 0 for text that is not a whole number, so a Percent written as 20.00
            // would not be found in the set.
            EXPECT_TRUE(rates.count(rate.toInt())) << rate.toStdString();
            // The label is built from the XML's own rate, such as 15%, and the last line holding
            // it is taken.
            EXPECT_EQ(printedForm(sub->at(QStringLiteral("TaxAmount"))),
                      amountRightOf(pdf, rate + u'%'));
        }
        // Each line as its row prints it.
        const std::vector<const XmlNode*> lines =
            inv.child(QStringLiteral("InvoiceLines"))->all(QStringLiteral("InvoiceLine"));
        // Has to stop the test on a mismatch, since the loop uses one index for both lists.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The lines must come in the order in which the items were added.
            EXPECT_EQ(lines[i]->at(QStringLiteral("Item/Description")),
                      QString::fromUtf8(c.lines[i].name));
            EXPECT_EQ(printedForm(lines[i]->at(QStringLiteral("LineExtensionAmountTaxInclusive"))),
                      amountRightOf(pdf, QString::fromUtf8(c.lines[i].name)));
        }
    }
}

TEST_F(IsdocTest, HeaderPartiesAndPaymentComeFromTheInvoicesOwnCopies) {
    InvoiceRow row = invoice(7);
    row.ZpusobPlatby = QStringLiteral("Převodem");
    addInvoice(row);
    // At 20 % the amounts in the table follow: 2.5 × 40 = 100.00 net, 20.00 VAT, 120.00 with VAT,
    // and 48.00 for one unit. The line break in the name has to survive the way through the XML.
    addItem(7, QStringLiteral("Dva řádky\nnázvu"), 2.5, QStringLiteral("kg"), 40, 20);
    const XmlNode inv = parseXml(validIsdoc(7));

    EXPECT_EQ(inv.at(QStringLiteral("ID")), QStringLiteral("00000000007"));
    // The UUID is given in lower case with braces and has to be written in upper case without
    // them.
    EXPECT_EQ(inv.at(QStringLiteral("UUID")),
              QStringLiteral("6F1C2A9E-3B7D-4E52-9A10-8C4D2F0E7B31"));
    EXPECT_EQ(inv.at(QStringLiteral("IssueDate")), QStringLiteral("2024-03-01"));
    // The tax point differs from the issue date, so exchanging the two would be noticed.
    EXPECT_EQ(inv.at(QStringLiteral("TaxPointDate")), QStringLiteral("2024-02-29"));
    EXPECT_EQ(inv.at(QStringLiteral("VATApplicable")), QStringLiteral("true"));

    // Supplier and customer differ in the fields checked for both, so a value taken from the wrong
    // party fails. The account appears twice, as number with bank code and as IBAN. The variable
    // symbol is the plain 7, while the document ID above is padded with zeros.
    const struct {
        const char* path;
        const char* value;
    } fields[] = {
        {"AccountingSupplierParty/Party/PartyIdentification/ID", "12345678"},
        {"AccountingSupplierParty/Party/PartyName/Name", "Dodavatel s.r.o."},
        {"AccountingSupplierParty/Party/PostalAddress/StreetName", "Dlouhá"},
        {"AccountingSupplierParty/Party/PostalAddress/BuildingNumber", "12"},
        {"AccountingSupplierParty/Party/PostalAddress/CityName", "Praha"},
        {"AccountingSupplierParty/Party/PostalAddress/PostalZone", "110 00"},
        {"AccountingSupplierParty/Party/PartyTaxScheme/CompanyID", "CZ12345678"},
        {"AccountingSupplierParty/Party/PartyTaxScheme/TaxScheme", "VAT"},
        {"AccountingSupplierParty/Party/Contact/Telephone", "222111000"},
        {"AccountingCustomerParty/Party/PartyIdentification/ID", "87654321"},
        {"AccountingCustomerParty/Party/PartyName/Name", "Odběratel a.s."},
        {"AccountingCustomerParty/Party/PostalAddress/StreetName", "Krátká"},
        {"AccountingCustomerParty/Party/PostalAddress/BuildingNumber", "3"},
        {"AccountingCustomerParty/Party/PostalAddress/CityName", "Brno"},
        {"AccountingCustomerParty/Party/PostalAddress/PostalZone", "602 00"},
        {"AccountingCustomerParty/Party/PostalAddress/Country/IdentificationCode", "CZ"},
        {"AccountingCustomerParty/Party/PartyTaxScheme/CompanyID", "CZ87654321"},
        {"InvoiceLines/InvoiceLine/ID", "1"},
        {"InvoiceLines/InvoiceLine/InvoicedQuantity", "2.5"},
        {"InvoiceLines/InvoiceLine/InvoicedQuantity/@unitCode", "kg"},
        {"InvoiceLines/InvoiceLine/LineExtensionAmount", "100.00"},
        {"InvoiceLines/InvoiceLine/LineExtensionAmountTaxInclusive", "120.00"},
        {"InvoiceLines/InvoiceLine/LineExtensionTaxAmount", "20.00"},
        {"InvoiceLines/InvoiceLine/UnitPrice", "40.00"},
        {"InvoiceLines/InvoiceLine/UnitPriceTaxInclusive", "48.00"},
        {"InvoiceLines/InvoiceLine/ClassifiedTaxCategory/Percent", "20"},
        {"InvoiceLines/InvoiceLine/Item/Description", "Dva řádky\nnázvu"},
        {"PaymentMeans/Payment/PaidAmount", "120.00"},
        {"PaymentMeans/Payment/PaymentMeansCode", "42"},
        {"PaymentMeans/Payment/Details/PaymentDueDate", "2024-03-15"},
        {"PaymentMeans/Payment/Details/ID", "19-2000145399"},
        {"PaymentMeans/Payment/Details/BankCode", "0800"},
        {"PaymentMeans/Payment/Details/IBAN", "CZ6508000000192000145399"},
        {"PaymentMeans/Payment/Details/VariableSymbol", "7"},
    };
    for (const auto& f : fields)
        EXPECT_EQ(inv.at(QString::fromUtf8(f.path)), QString::fromUtf8(f.value)) << f.path;
}

TEST_F(IsdocTest, CashIsCodeTenWithoutAnAccountAndOtherMethodsNameNoPayment) {
    const struct {
        const char* method;
        const char* code; // nullptr: no PaymentMeans
    } cases[] = {{"Hotově", "10"}, {"dobírkou", "10"}, {"převodem", "42"}, {"Kartou", nullptr}};
    // Two methods are written in lower case here and capitalised in the test of the totals, so the
    // payment text has to be recognised whatever the case of its first letter.
    std::int32_t number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        InvoiceRow row = invoice(++number);
        row.ZpusobPlatby = QString::fromUtf8(c.method);
        addInvoice(row);
        addItem(number, QStringLiteral("Věc"), 1, QStringLiteral("ks"), 10, 20);
        const XmlNode inv = parseXml(validIsdoc(number));
        if (!c.code) {
            // A method without a code leaves out the whole element; no substitute code may appear.
            EXPECT_EQ(inv.child(QStringLiteral("PaymentMeans")), nullptr);
            continue;
        }
        EXPECT_EQ(inv.at(QStringLiteral("PaymentMeans/Payment/PaymentMeansCode")),
                  QString::fromUtf8(c.code));
        EXPECT_EQ(inv.at(QStringLiteral("PaymentMeans/Payment/PaidAmount")),
                  inv.at(QStringLiteral("LegalMonetaryTotal/PayableAmount")));
        // at() gives a null string when there is no such element, so Details must be absent
        // exactly when the code is 10. The QByteArray makes this a comparison of text; two plain
        // char pointers would be compared by address.
        EXPECT_EQ(inv.at(QStringLiteral("PaymentMeans/Payment/Details")).isNull(),
                  QByteArray(c.code) == "10");
    }
}

TEST_F(IsdocTest, OutsideTextsStayWellFormedAndValid) {
    InvoiceRow row = invoice(9);
    // The markup characters must be escaped and come back unchanged, while the control characters
    // 01 and 1f, which XML 1.0 does not allow, must be dropped.
    row.FirmaO = QStringLiteral("A & B <s.r.o.> \"Ú\"\x01\x1f");
    // A street without a house number, from which no building number can be taken.
    row.UliceO = QStringLiteral("Náměstí");
    row.ICOO.clear();
    row.DICO.clear();
    addInvoice(row);
    // Several hard values at once: a control character, the sequence ]]> that may not stand
    // unescaped in text, a character that takes two UTF-16 units, no unit, and a quantity and
    // price that default formatting would write with an exponent.
    addItem(9, QStringLiteral("Zvonek \x07 ]]> 😀"), 1e-7, QString(), 1e15, 20);
    const XmlNode inv = parseXml(validIsdoc(9));
    EXPECT_EQ(inv.at(QStringLiteral("AccountingCustomerParty/Party/PartyName/Name")),
              QStringLiteral("A & B <s.r.o.> \"Ú\""));
    EXPECT_EQ(inv.at(QStringLiteral("AccountingCustomerParty/Party/PostalAddress/StreetName")),
              QStringLiteral("Náměstí"));
    EXPECT_EQ(inv.at(QStringLiteral("AccountingCustomerParty/Party/PostalAddress/BuildingNumber")),
              QString(""));
    // Looks for the element itself, since without a tax number the whole PartyTaxScheme has to be
    // missing and not merely empty.
    EXPECT_EQ(inv.child(QStringLiteral("AccountingCustomerParty"))
                  ->child(QStringLiteral("Party"))
                  ->child(QStringLiteral("PartyTaxScheme")),
              nullptr);
    // Only the control character goes. The spaces on both sides of it stay, which leaves two in a
    // row.
    EXPECT_EQ(inv.at(QStringLiteral("InvoiceLines/InvoiceLine/Item/Description")),
              QStringLiteral("Zvonek  ]]> 😀"));
    // The schema's decimal type knows no exponent, so 1e-7 has to be written out.
    EXPECT_EQ(inv.at(QStringLiteral("InvoiceLines/InvoiceLine/InvoicedQuantity")),
              QStringLiteral("0.0000001"));
}

TEST_F(IsdocTest, EveryLineAmountIsTheMoneyMaskOfItsStoredValue) {
    // Stored totals as a restored file may hold them: halves in binary just below or above
    // themselves, more decimals than two, large and negative values.
    const double values[] = {1.005,     2.675,   1.015,     0.125, -0.125,        1234.565,
                             0.1 + 0.2, 99.995,  -10.205,   1e-9,  123456789.125, 5e9 + 0.005,
                             1e7 / 3,   -2.5e-3, 0.0049999, 7.0};
    addInvoice(invoice(3));
    for (double value : values) {
        // The totals are overwritten after the item has been stored. The one with VAT is three
        // times the net, which no 20 % rate gives, so the XML passes only when it takes the stored
        // totals and does not calculate them from count, price and rate.
        ItemRow item = addItem(3, QStringLiteral("Částka"), 1, QStringLiteral("ks"), value, 20);
        item.CelkemBezDPH = value;
        item.CelkemSDPH = value * 3;
        ItemStore(db()).update(item);
    }
    const XmlNode inv = parseXml(validIsdoc(3));
    const std::vector<const XmlNode*> lines =
        inv.child(QStringLiteral("InvoiceLines"))->all(QStringLiteral("InvoiceLine"));
    ASSERT_EQ(lines.size(), std::size(values));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(values[i]);
        // The expected text comes from formatMoney and not from a literal, because what matters is
        // that both round alike. 0.125 is an exact half in binary, while 1.005 is stored slightly
        // below its half, so a different way of rounding could separate them by a haléř.
        EXPECT_EQ(printedForm(lines[i]->at(QStringLiteral("LineExtensionAmount"))),
                  formatMoney(values[i]));
        EXPECT_EQ(printedForm(lines[i]->at(QStringLiteral("LineExtensionAmountTaxInclusive"))),
                  formatMoney(values[i] * 3));
        EXPECT_EQ(printedForm(lines[i]->at(QStringLiteral("UnitPrice"))), formatMoney(values[i]));
    }
}

TEST_F(IsdocTest, RefusesAnInvoiceWithoutItemsOrWithAnUnreadableDate) {
    // `field` says where the value goes: a column of the invoice row, or "due" for the due date in
    // the extras. The date 31.02.2024 has the right form but no such day exists, so checking the
    // form alone would not be enough.
    const struct {
        const char* field;
        QString value;
        bool withItems;
        const char* message;
    } cases[] = {
        {"",
         {},
         false,
         "Fakturu č. 00000000001 nelze uložit jako ISDOC: faktura nemá žádnou "
         "položku."},
        {"DatumVystaveni", QStringLiteral("31.02.2024"), true,
         "Fakturu č. 00000000002 nelze uložit jako ISDOC: v poli „Datum vystavení“ není čitelné "
         "datum („31.02.2024“)."},
        {"DatumUZP", QString(""), true,
         "Fakturu č. 00000000003 nelze uložit jako ISDOC: v poli „Datum uskutečnění zdanitelného "
         "plnění“ není čitelné datum („“)."},
        {"due", QStringLiteral("zítra"), true,
         "Fakturu č. 00000000004 nelze uložit jako ISDOC: v poli „Datum splatnosti“ není čitelné "
         "datum („zítra“)."},
    };
    std::int32_t number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        InvoiceRow row = invoice(++number);
        IsdocExtras ex = extras();
        const QString field = QString::fromUtf8(c.field);
        // The first case has an empty field name and matches no branch; its row stays as it was
        // and only lacks items.
        if (field == QStringLiteral("DatumVystaveni"))
            row.DatumVystaveni = c.value;
        else if (field == QStringLiteral("DatumUZP"))
            row.DatumUZP = c.value;
        else if (field == QStringLiteral("due"))
            ex.dueDate = c.value;
        addInvoice(row);
        if (c.withItems)
            addItem(number, QStringLiteral("Věc"), 1, QStringLiteral("ks"), 10, 20);
        EXPECT_EQ(isdocRefusal(data(number), ex), QString::fromUtf8(c.message));
    }
    // No due date at all is no fault: the payment then names no account.
    InvoiceRow row = invoice(++number);
    addInvoice(row);
    addItem(number, QStringLiteral("Věc"), 1, QStringLiteral("ks"), 10, 20);
    IsdocExtras noDue = extras();
    // An empty due date is accepted, while the unreadable one above was refused. The tax date is
    // stricter and is refused when empty too.
    noDue.dueDate.clear();
    EXPECT_EQ(isdocRefusal(data(number), noDue), std::nullopt);
}

TEST_F(IsdocTest, ThePdfCarriesTheSameBytesAsItsAlternativeForm) {
    addInvoice(invoice(7));
    addItem(7, QStringLiteral("Věc"), 1, QStringLiteral("ks"), 10, 20);
    const QByteArray xml = validIsdoc(7);
    const PdfAttachment attachment{QString::fromLatin1(kIsdocAttachmentName), xml,
                                   QStringLiteral("text/xml")};
    const QString pdfPath = file(QStringLiteral("doklad.pdf"));
    {
        // The inner block closes the file before qpdf and the other readers open it.
        QFile out(pdfPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_TRUE(writePdf(*taxDocument(7), out, QString(), &attachment));
    }

    QProcess check;
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdfPath});
    // Also false when qpdf could not be started, so a missing tool fails the test here and not
    // through a misleading exit code.
    ASSERT_TRUE(check.waitForFinished(60000));
    // qpdf returns 0 only when it found neither errors nor warnings, so a file it merely warns
    // about fails too.
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();

    EXPECT_EQ(detachedIsdoc(pdfPath), xml);

    // The keys ISDOC.PDF readers look for: the catalog's /AF names the filespec dictionary that
    // the embedded-files tree holds, as the alternative form, its stream typed text/xml.
    QPDF pdf;
    // The object handles below belong to this QPDF object, which has to stay alive while they are
    // used.
    pdf.processFile(pdfPath.toStdString().c_str());
    QPDFObjectHandle af = pdf.getRoot().getKey("/AF");
    ASSERT_TRUE(af.isArray());
    ASSERT_EQ(af.getArrayNItems(), 1);
    QPDFObjectHandle spec = af.getArrayItem(0);
    // It has to be an indirect object so that /AF and the embedded-files tree can both point to
    // the same one.
    EXPECT_TRUE(spec.isIndirect());
    EXPECT_EQ(spec.getKey("/AFRelationship").getName(), "/Alternative");
    EXPECT_EQ(spec.getKey("/UF").getUTF8Value(), "invoice.isdoc");
    // The slash inside the name is escaped in the file, and QPDF returns it decoded.
    EXPECT_EQ(spec.getKey("/EF").getKey("/F").getDict().getKey("/Subtype").getName(), "/text/xml");
    QPDFObjectHandle names =
        pdf.getRoot().getKey("/Names").getKey("/EmbeddedFiles").getKey("/Names");
    ASSERT_TRUE(names.isArray());
    // The /Names array alternates keys and values, so item 1 is the filespec of the first entry.
    // Comparing object numbers shows that it is the very object listed in /AF and not a copy with
    // the same content.
    EXPECT_EQ(names.getArrayItem(1).getObjGen(), spec.getObjGen());

    // Poppler still reads the pages.
    EXPECT_EQ(readPdf(pdfPath).pageCount, 1);
}

} // namespace
} // namespace korvana::test
