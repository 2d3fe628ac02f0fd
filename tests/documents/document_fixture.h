#pragma once

#include "support/app_fixture.h"

#include "print/document.h"
#include "print/tax_document.h"
#include "store/firms.h"
#include "store/invoices.h"
#include "store/items.h"

#include <QDateTime>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace korvana::test {

// A session on a fresh data root, with invoices, items and firms made in the test.
class DocumentTest : public DataRootTest {
protected:
    void SetUp() override;

    // The moment the documents of a test are built at.
    static QDateTime builtAt() { return QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0)); }

public:
    // An invoice with every field filled with a text of its own.
    static InvoiceRow invoice(std::int32_t number);

protected:
    void addInvoice(const InvoiceRow& row);
    // Stores an item with its totals computed as the item editor computes them.
    ItemRow addItem(std::int32_t invoice, const QString& name, double count, const QString& unit,
                    double price, int rate);
    void addFirm(const QString& name);

    // The tax document of `number` as NahledFaktury builds it.
    std::unique_ptr<Document> taxDocument(std::int32_t number);

    double nextMoment_ = 3918810600;
};

// The texts of a page, in drawing order.
QStringList textsOf(const Document& doc, int page);
// The first text item on `page` whose text is `text`.
std::optional<TextItem> findText(const Document& doc, int page, const QString& text);
// The same for a text that must be there: a missing one fails the test that looks for it
// (GoogleTest reports the exception) instead of ending the whole test program.
TextItem textOn(const Document& doc, int page, const QString& text);
// The first page that shows `text`; 0 when none.
int pageOf(const Document& doc, const QString& text);

// The footer's page text.
QString pageText(int page, int count);

} // namespace korvana::test
