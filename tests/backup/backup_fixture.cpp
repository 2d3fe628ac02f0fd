/*
 * Writes a predictable data set through the stores the program itself uses. Numbering starts at 1
 * on each call, so a second call adds more rows under the same invoice numbers.
 */
#include "backup_fixture.h"

#include "store/database.h"
#include "store/firms.h"
#include "store/invoices.h"
#include "store/items.h"

#include <SQLiteCpp/Database.h>

namespace korvana::test {

void fill(Database& db, int firms, int items, const QString& tag) {
    db.transaction([&] {
        for (int f = 1; f <= firms; ++f) {
            FirmRow firm;
            firm.Firma = QStringLiteral("Firma %1 %2").arg(tag).arg(f);
            firm.Ulice = QStringLiteral("Ulice %1").arg(f);
            firm.Email = QStringLiteral("f%1@%2.cz").arg(f).arg(tag);
            firm.Poznamka = QStringLiteral("Poznámka\nna dva řádky %1").arg(tag);
            FirmStore(db).insert(firm);

            InvoiceRow invoice;
            invoice.IDFaktury = f;
            invoice.FirmaD = firm.Firma;
            invoice.FirmaO = QStringLiteral("Odběratel %1").arg(tag);
            invoice.DatumVystaveni = QStringLiteral("5.3.2024");
            invoice.ZpusobPlatby = QStringLiteral("Hotově");
            // Has to precede the items: ItemStore::insert throws when no invoice has the item's
            // number.
            InvoiceStore(db).insert(invoice);

            for (int i = 0; i < items; ++i) {
                ItemRow item;
                item.IDFaktury = f;
                // Integer division makes the pairs: i = 0 to 3 give 1000.5, 1000.5, 999.5, 999.5,
                // so creation order is 2, 3, 0, 1.
                item.IDPolozky = 1000.5 - (i / 2); // falls, and repeats in pairs
                item.NazevPolozky = QStringLiteral("Položka %1 %2").arg(tag).arg(i);
                item.PocetMJ = 1.5 + i;
                item.MJ = QStringLiteral("ks");
                item.CenaZaMJ = 10.1 * (i + 1);
                item.DPH = i % 2 ? 20 : 10;
                item.CelkemBezDPH = item.PocetMJ * item.CenaZaMJ;
                // For i = 0: 1.5 * 10.1 = 15.15 without VAT, and 15.15 * 1.1 = 16.665 with it.
                item.CelkemSDPH = item.CelkemBezDPH * (1 + item.DPH / 100);
                ItemStore(db).insert(item);
            }
        }
    });
}

} // namespace korvana::test
