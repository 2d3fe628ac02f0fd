// The QR Platba code of the tax document: printed for a transfer to an account with an IBAN and
// a positive amount to pay, on the page of the amount, where it covers nothing; read back from the
// rendered PDF page as a bank's app reads it.
#include "document_fixture.h"

#include "print/output.h"
#include "support/layout_check.h"
#include "support/qr_reader.h"

#include <QDir>

namespace korvana::test {
namespace {

class PaymentCodeTest : public DocumentTest {
protected:
    // The page that carries the payment code's modules; 0 when none does.
    static int codePage(const Document& doc) {
        for (int page = 1; page <= doc.pageCount(); ++page)
            for (const PageItem& item : doc.items(page))
                if (std::holds_alternative<ShapeItem>(item))
                    return page;
        return 0;
    }
};

TEST_F(PaymentCodeTest, ATransferToAnAccountWithAnIbanCarriesTheCodeReadableFromThePage) {
    InvoiceRow header = invoice(42);
    header.ZpusobPlatby = QStringLiteral("Převodem");
    header.DatumSplatnosti = QStringLiteral("15.03.2024");
    addInvoice(header);
    addItem(42, QStringLiteral("Šroubky"), 2.5, QStringLiteral("kg"), 100, 12);
    addItem(42, QStringLiteral("Matice"), 3, QStringLiteral("ks"), 333.33, 21);
    const auto doc = taxDocument(42);
    ASSERT_EQ(codePage(*doc), 1);
    EXPECT_EQ(layoutProblems(*doc).join(u'\n').toStdString(), "");
    EXPECT_TRUE(findText(*doc, 1, QStringLiteral("QR platba")));

    const QString pdf = QDir(root_.path()).filePath(QStringLiteral("faktura.pdf"));
    ASSERT_TRUE(writePdf(*doc, pdf));
    // Written out here from the invoice, not by the program's descriptor code: no due date in
    // it, which in this format would be the day the bank sends the payment.
    EXPECT_EQ(qrCodesOnPage(pdf, 1),
              QStringList{QStringLiteral("SPD*1.0*ACC:CZ6508000000192000145399*AM:1489.99*CC:CZK*"
                                         "X-VS:42*MSG:FAKTURA 42*")});
}

TEST_F(PaymentCodeTest, OnlyATransferWithAnIbanAndSomethingToPayGetsOne) {
    const struct {
        const char* what;
        const char* method;
        const char* account;
        double price; // of the one item; 0: no item
        bool code, iban;
    } cases[] = {
        {"transfer", "převodem", "19-2000145399", 100, true, true},
        {"transfer in capitals", "PŘEVOD", "19-2000145399", 100, true, true},
        {"cash", "Hotově", "19-2000145399", 100, false, true},
        {"cash on delivery", "Dobírkou", "19-2000145399", 100, false, true},
        {"an account failing mod 11", "Převodem", "19-2000145398", 100, false, false},
        {"no account", "Převodem", "", 100, false, false},
        {"a credit note", "Převodem", "19-2000145399", -100, false, true},
        {"nothing to pay", "Převodem", "19-2000145399", 0.001, false, true},
        {"no items", "Převodem", "19-2000145399", 0, false, true},
    };
    std::int32_t number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InvoiceRow header = invoice(++number);
        header.ZpusobPlatby = QString::fromUtf8(c.method);
        header.CisloUctuD = QString::fromUtf8(c.account);
        addInvoice(header);
        if (c.price != 0)
            addItem(number, QStringLiteral("Práce"), 1, QStringLiteral("hod"), c.price, 21);
        const auto doc = taxDocument(number);
        EXPECT_EQ(codePage(*doc) != 0, c.code);
        EXPECT_EQ(textsOf(*doc, 1).contains(QStringLiteral("IBAN:")), c.iban);
        // The old invoice of the fixture has no due date: nothing is printed for it.
        EXPECT_FALSE(textsOf(*doc, 1).contains(QStringLiteral("Datum splatnosti:")));
        EXPECT_EQ(layoutProblems(*doc).join(u'\n').toStdString(), "");
    }
}

TEST_F(PaymentCodeTest, TheCodeStandsOnThePageOfTheAmountToPayWhateverTheItemCount) {
    addInvoice(invoice(1));
    int moved = 0;
    for (int n = 1; n <= 70; ++n) {
        addItem(1, QStringLiteral("Položka %1").arg(n), 1, QStringLiteral("ks"), 10, 21);
        if (n < 10)
            continue;
        SCOPED_TRACE(n);
        const auto doc = taxDocument(1);
        const int amountPage = pageOf(*doc, QStringLiteral("Celkem k úhradě včetně DPH v Kč"));
        EXPECT_EQ(codePage(*doc), amountPage);
        EXPECT_EQ(pageOf(*doc, QStringLiteral("QR platba")), amountPage);
        if (amountPage > 1 &&
            findText(*doc, amountPage - 1, QStringLiteral("Položka %1\r\n").arg(n)))
            ++moved;
        EXPECT_EQ(layoutProblems(*doc).join(u'\n').toStdString(), "");
    }
    EXPECT_GT(moved, 0) << "no item count moved the summary with its code to a page of its own";
}

} // namespace
} // namespace korvana::test
