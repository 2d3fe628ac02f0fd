/*
 * Checks an ISDOC invoice in two ways: against its XML schema with xmllint, and by its own
 * arithmetic on a parsed tree. detachedIsdoc takes the XML out of a PDF with pdfdetach, parseXml
 * turns such bytes into nodes, and expectDomesticRules walks them. Amounts are compared as whole
 * cents, so sums are exact and need no tolerance. Problems are reported as test failures, except
 * by schemaErrors, which returns them as text.
 */
#include "isdoc_check.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace korvana::test {
namespace {

const QString kIsdocNs = QStringLiteral("http://isdoc.cz/namespace/2013");

std::int64_t centsAt(const XmlNode& node, const QString& path) {
    return cents(node.at(path));
}

} // namespace

// Attributes become children named with a leading @, so one path syntax reaches both elements and
// attributes. Input without any element gives an empty node.
XmlNode parseXml(const QByteArray& bytes) {
    QXmlStreamReader reader(bytes);
    XmlNode root;
    // The path from the nameless root to the element being read. The pointers stay valid because a
    // children list grows only while its owner is the innermost open element, so what may move are
    // closed siblings that nothing here points to.
    std::vector<XmlNode*> open{&root};
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            EXPECT_EQ(reader.namespaceUri().toString(), kIsdocNs)
                << reader.name().toString().toStdString();
            open.back()->children.push_back({reader.name().toString(), QString(), {}});
            open.push_back(&open.back()->children.back());
            for (const QXmlStreamAttribute& a : reader.attributes())
                open.back()->children.push_back(
                    {u'@' + a.name().toString(), a.value().toString(), {}});
        } else if (reader.isCharacters()) {
            // An element's text can arrive in several pieces, between its children, so it is
            // appended; the trim at the end tag drops the indentation around it.
            open.back()->text += reader.text();
        } else if (reader.isEndElement()) {
            open.back()->text = open.back()->text.trimmed();
            open.pop_back();
        }
    }
    // A syntax error also makes atEnd true, so the loop ends and the error is reported here.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return root.children.empty() ? XmlNode{} : root.children.front();
}

// Removes the point and reads the digits: "12.50" gives 1250 and "-0.05" gives -5. The pattern
// insists on two decimals, because "12.5" would otherwise pass as 125. An empty text fails it too.
std::int64_t cents(const QString& text) {
    static const QRegularExpression money(QStringLiteral("^-?\\d+\\.\\d\\d$"));
    EXPECT_TRUE(money.match(text).hasMatch()) << "amount " << text.toStdString();
    QString digits = text;
    digits.remove(u'.');
    return digits.toLongLong();
}

// An empty result means the file is valid.
QString schemaErrors(const QString& file) {
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"),
                  {QStringLiteral("--noout"), QStringLiteral("--schema"),
                   QStringLiteral(KORVANA_ISDOC_SCHEMA_DIR "/isdoc-invoice-6.0.2.xsd"), file});
    // Also false when the program could not be started, so a missing xmllint ends here too.
    if (!xmllint.waitForFinished(60000))
        return QStringLiteral("xmllint did not finish");
    // The exit code means something only after a normal exit, so a crash must not count as valid.
    if (xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0)
        return QString();
    return QString::fromUtf8(xmllint.readAllStandardError());
}

QByteArray detachedIsdoc(const QString& pdfPath) {
    // The folder is deleted when the function returns, so the file's bytes are read before that.
    const QTemporaryDir outDir;
    QProcess detach;
    detach.start(QStringLiteral("pdfdetach"),
                 {QStringLiteral("-saveall"), QStringLiteral("-o"), outDir.path(), pdfPath});
    if (!detach.waitForFinished(60000)) {
        ADD_FAILURE() << "pdfdetach did not finish";
        return QByteArray();
    }
    EXPECT_EQ(detach.exitCode(), 0) << detach.readAllStandardError().toStdString();
    const QDir out(outDir.path());
    // Comparing the whole list makes a second attachment fail as well as a wrong name.
    EXPECT_EQ(out.entryList(QDir::Files), QStringList{QStringLiteral("invoice.isdoc")});
    QFile file(out.filePath(QStringLiteral("invoice.isdoc")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void expectDomesticRules(const XmlNode& inv) {
    EXPECT_EQ(inv.name, QStringLiteral("Invoice"));
    EXPECT_EQ(inv.at(QStringLiteral("@version")), QStringLiteral("6.0.2"));
    EXPECT_EQ(inv.at(QStringLiteral("DocumentType")), QStringLiteral("1"));
    // Domestic currency: rates 1, no foreign currency and no amount in one.
    EXPECT_TRUE(inv.at(QStringLiteral("ForeignCurrencyCode")).isNull());
    EXPECT_EQ(inv.at(QStringLiteral("LocalCurrencyCode")), QStringLiteral("CZK"));
    EXPECT_EQ(inv.at(QStringLiteral("CurrRate")).toDouble(), 1);
    EXPECT_EQ(inv.at(QStringLiteral("RefCurrRate")).toDouble(), 1);
    std::vector<const XmlNode*> everything;
    inv.collect(everything);
    // Tests the end of the name, so the required CurrRate and RefCurrRate pass.
    for (const XmlNode* node : everything)
        EXPECT_FALSE(node->name.endsWith(QStringLiteral("Curr"))) << node->name.toStdString();
    // A real UUID; a Czech supplier.
    EXPECT_NE(inv.at(QStringLiteral("UUID")),
              QStringLiteral("00000000-0000-0000-0000-000000000000"));
    EXPECT_EQ(inv.at(QStringLiteral("AccountingSupplierParty/Party/PostalAddress/Country/"
                                    "IdentificationCode")),
              QStringLiteral("CZ"));

    // Each VAT subtotal adds up; the VAT total is their sum; the monetary totals are their sums.
    const XmlNode* taxTotal = inv.child(QStringLiteral("TaxTotal"));
    // Ends the checks here, since the loop below dereferences the pointer; ASSERT can do so
    // because the function returns void.
    ASSERT_NE(taxTotal, nullptr);
    std::int64_t taxable = 0, tax = 0, inclusive = 0, claimedTaxable = 0, claimedInclusive = 0,
                 diffTaxable = 0, diffInclusive = 0;
    for (const XmlNode* sub : taxTotal->all(QStringLiteral("TaxSubTotal"))) {
        // An amount left out fails in cents, so claimed amounts must be written even when they are
        // zero.
        const auto c = [&](const char* name) { return centsAt(*sub, QString::fromUtf8(name)); };
        // In cents: a base of 445.44 with VAT of 93.54 must state 538.98, as 44544 + 9354 = 53898.
        EXPECT_EQ(c("TaxableAmount") + c("TaxAmount"), c("TaxInclusiveAmount"));
        EXPECT_EQ(c("AlreadyClaimedTaxableAmount") + c("AlreadyClaimedTaxAmount"),
                  c("AlreadyClaimedTaxInclusiveAmount"));
        EXPECT_EQ(c("DifferenceTaxableAmount") + c("DifferenceTaxAmount"),
                  c("DifferenceTaxInclusiveAmount"));
        EXPECT_EQ(c("TaxInclusiveAmount") - c("AlreadyClaimedTaxInclusiveAmount"),
                  c("DifferenceTaxInclusiveAmount"));
        taxable += c("TaxableAmount");
        tax += c("TaxAmount");
        inclusive += c("TaxInclusiveAmount");
        claimedTaxable += c("AlreadyClaimedTaxableAmount");
        claimedInclusive += c("AlreadyClaimedTaxInclusiveAmount");
        diffTaxable += c("DifferenceTaxableAmount");
        diffInclusive += c("DifferenceTaxInclusiveAmount");
    }
    EXPECT_EQ(centsAt(*taxTotal, QStringLiteral("TaxAmount")), tax);
    const auto total = [&](const char* name) {
        return centsAt(inv, QStringLiteral("LegalMonetaryTotal/") + QString::fromUtf8(name));
    };
    // The totals call the sum of the taxable amounts tax-exclusive; it is the same figure under
    // another name.
    EXPECT_EQ(total("TaxExclusiveAmount"), taxable);
    EXPECT_EQ(total("TaxInclusiveAmount"), inclusive);
    EXPECT_EQ(total("AlreadyClaimedTaxExclusiveAmount"), claimedTaxable);
    EXPECT_EQ(total("AlreadyClaimedTaxInclusiveAmount"), claimedInclusive);
    EXPECT_EQ(total("DifferenceTaxExclusiveAmount"), diffTaxable);
    EXPECT_EQ(total("DifferenceTaxInclusiveAmount"), diffInclusive);
    EXPECT_EQ(total("TaxInclusiveAmount") - total("AlreadyClaimedTaxInclusiveAmount"),
              total("DifferenceTaxInclusiveAmount"));
    // With 538.98 due, a rounding of 0.02 and no deposits, the payable amount must be 53898 + 2 −
    // 0 = 53900 cents.
    EXPECT_EQ(total("DifferenceTaxInclusiveAmount") + total("PayableRoundingAmount") -
                  total("PaidDepositsAmount"),
              total("PayableAmount"));
}

} // namespace korvana::test
