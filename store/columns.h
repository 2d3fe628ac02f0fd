#pragma once

// The tables the program owns and, for each, the columns of the first layout it reads and writes,
// in the table's own order; the spare Text1..Text5 are never read or written. The stores, the
// checks of a file and the restore all use these same lists, and build their SQL from them alone.
// Every file must have these; the columns later versions added (store/upgrade.h) are never
// required of an old one.
#define KORVANA_FAKTURY_COLUMNS                                                                    \
    "IDFaktury, FirmaD, UliceD, PSCD, OkresD, ICOD, DICD, Tel1D, FaxD, KodBankyD, CisloUctuD, "    \
    "BankaD, FirmaO, UliceO, PSCO, OkresO, ICOO, DICO, DatumVystaveni, DatumUZP, ZpusobPlatby, "   \
    "WebD"
#define KORVANA_FIRMY_COLUMNS                                                                      \
    "Firma, Ulice, PSC, Okres, Stat, ICO, DIC, Tel1, Tel2, Fax, Email, Web, Poznamka, Banka, "     \
    "KodBanky, CisloUctu, VarSymbol, KonstSymbol"
#define KORVANA_POLOZKY_COLUMNS                                                                    \
    "IDFaktury, IDPolozky, NazevPolozky, PocetMJ, MJ, CenaZaMJ, DPH, CelkemBezDPH, CelkemSDPH"

#include <QString>
#include <QStringList>

namespace korvana {

struct OwnedTable {
    const char* name;
    const char* columns; // separated by ", "
};

// In creation order, which is also the order a restore copies them in.
inline constexpr OwnedTable kOwnedTables[] = {
    {"Faktury", KORVANA_FAKTURY_COLUMNS},
    {"Firmy", KORVANA_FIRMY_COLUMNS},
    {"Polozky", KORVANA_POLOZKY_COLUMNS},
};

// The names in `table.columns`, in order.
inline QStringList columnNames(const OwnedTable& table) {
    return QString::fromUtf8(table.columns).split(QStringLiteral(", "));
}

} // namespace korvana
