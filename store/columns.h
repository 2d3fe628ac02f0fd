#pragma once

// The columns of each table that the program owns, in the tables' own order; the spare
// Text1..Text5 are never read or written. The stores and the restore use these same lists.
#define KORVANA_FAKTURY_COLUMNS                                                                    \
    "IDFaktury, FirmaD, UliceD, PSCD, OkresD, ICOD, DICD, Tel1D, FaxD, KodBankyD, CisloUctuD, "    \
    "BankaD, FirmaO, UliceO, PSCO, OkresO, ICOO, DICO, DatumVystaveni, DatumUZP, ZpusobPlatby, "   \
    "WebD"
#define KORVANA_FIRMY_COLUMNS                                                                      \
    "Firma, Ulice, PSC, Okres, Stat, ICO, DIC, Tel1, Tel2, Fax, Email, Web, Poznamka, Banka, "     \
    "KodBanky, CisloUctu, VarSymbol, KonstSymbol"
#define KORVANA_POLOZKY_COLUMNS                                                                    \
    "IDFaktury, IDPolozky, NazevPolozky, PocetMJ, MJ, CenaZaMJ, DPH, CelkemBezDPH, CelkemSDPH"
