#include "print/firm_listing.h"

#include "print/document.h"
#include "print/printed_document.h"
#include "store/session.h"

#include <QCoreApplication>

namespace korvana {

std::unique_ptr<Document> buildFirmListing(const std::vector<FirmRow>& firms,
                                           const QDateTime& builtAt) {
    auto doc = std::make_unique<Document>();
    doc->setOrientation(Orientation::Landscape);
    doc->startDoc();

    doc->setBold(true);
    doc->setAlignment(Align::CenterTop);
    doc->paragraph(QStringLiteral("F I R M Y\r\n\r\n"));
    doc->setBold(false);

    doc->setFontSize(8);
    doc->setItalic(true);
    doc->startTable();
    doc->setFontSize(10);
    doc->setTableBorder(TableBorder::AllLines);
    doc->addTable(QStringLiteral("3900|2200|700|2200|1800|1800|1800"),
                  QStringLiteral("Firma|Ulice|PSČ|Okres|IČO|DIČ|Tel1"), QColor(255, 255, 0));
    doc->setTableRowCount(static_cast<int>(firms.size()));
    doc->setRowHeight(kAll, 1.2 * doc->textHeight(QStringLiteral("Test")));
    doc->setRepeatCaption(true);
    doc->setFontSize(8);
    doc->setItalic(true);
    for (int column = 1; column <= 7; ++column)
        doc->setCellAlign(kAll, column, Align::LeftMiddle);
    int row = 1;
    for (const FirmRow& f : firms) {
        const QString cells[] = {f.Firma, f.Ulice, f.PSC, f.Okres, f.ICO, f.DIC, f.Tel1};
        for (int column = 1; column <= 7; ++column)
            doc->setCellText(row, column, cells[column - 1]);
        ++row;
    }
    // Postcodes, numbers and telephones stay whole, taking their width from the names, which
    // wrap at blanks.
    for (int column : {3, 5, 6, 7})
        doc->setColumnFit(column, Fit::Shrink);
    doc->setGivingColumn(1);
    doc->endTable();
    doc->endDoc();
    drawPageFooters(*doc, builtAt);
    return doc;
}

void VypisFirem(Session& session, Prompts& prompts, const QString& selectedFirm, QWidget* parent) {
    if (selectedFirm.isEmpty())
        return;
    QCoreApplication::processEvents();
    const std::unique_ptr<Document> doc =
        buildFirmListing(FirmStore(session.database()).all(), QDateTime::currentDateTime());
    showPreview(*doc, QStringLiteral("Výpis firem..."), prompts, session.paths(), parent);
}

} // namespace korvana
