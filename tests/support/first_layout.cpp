/*
 * Builds a small SQLite database out of literal SQL, so that the layout and the rows stay fixed
 * whatever the program's own schema code does.
 */
#include "first_layout.h"

#include <QFile>

#include <SQLiteCpp/Database.h>

namespace korvana::test {

void writeFirstLayoutFile(const QString& path) {
    // An older file has to go first: CREATE TABLE fails when the table already exists, and old
    // rows would mix with the new ones.
    QFile::remove(path);
    SQLite::Database db(QFile::encodeName(path).toStdString(),
                        SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // The tables declare no keys, so items belong to an invoice just by an equal IDFaktury:
    // invoice 1 has two items, invoice 2 has one. Totals are stored rounded: 1.5 × 1.65 = 2.475 is
    // kept as 2.48, and with 19 percent added as 2.95. The firm row has bank code 0300 while both
    // invoices hold 0800 for the same account number, so a reader can tell which table a value
    // came from.
    db.exec(R"sql(
CREATE TABLE Faktury (
    IDFaktury INTEGER, FirmaD TEXT, UliceD TEXT, PSCD TEXT, OkresD TEXT, ICOD TEXT, DICD TEXT,
    Tel1D TEXT, FaxD TEXT, KodBankyD TEXT, CisloUctuD TEXT, BankaD TEXT, FirmaO TEXT, UliceO TEXT,
    PSCO TEXT, OkresO TEXT, ICOO TEXT, DICO TEXT, DatumVystaveni TEXT, DatumUZP TEXT,
    ZpusobPlatby TEXT, WebD TEXT, Text1 TEXT, Text2 TEXT, Text3 TEXT, Text4 TEXT, Text5 TEXT);
CREATE TABLE Firmy (
    Firma TEXT, Ulice TEXT, PSC TEXT, Okres TEXT, Stat TEXT, ICO TEXT, DIC TEXT, Tel1 TEXT,
    Tel2 TEXT, Fax TEXT, Email TEXT, Web TEXT, Poznamka TEXT, Banka TEXT, KodBanky TEXT,
    CisloUctu TEXT, VarSymbol TEXT, KonstSymbol TEXT, Text1 TEXT, Text2 TEXT, Text3 TEXT,
    Text4 TEXT, Text5 TEXT);
CREATE TABLE Polozky (
    IDFaktury INTEGER, IDPolozky REAL, NazevPolozky TEXT, PocetMJ REAL, MJ TEXT, CenaZaMJ REAL,
    DPH REAL, CelkemBezDPH REAL, CelkemSDPH REAL, Text1 TEXT, Text2 TEXT, Text3 TEXT, Text4 TEXT,
    Text5 TEXT);
INSERT INTO Firmy (Firma, Ulice, PSC, Okres, ICO, DIC, Banka, KodBanky, CisloUctu)
    VALUES ('Žluťoučký kůň s.r.o.', 'Dlouhá 1', '110 00', 'Praha', '25596641', 'CZ25596641',
            'ČSOB', '0300', '19-2000145399');
INSERT INTO Firmy (Firma, Ulice, Text1) VALUES ('Odběratel a.s.', NULL, 'staré');
INSERT INTO Faktury (IDFaktury, FirmaD, UliceD, KodBankyD, CisloUctuD, FirmaO, DatumVystaveni,
                     DatumUZP, ZpusobPlatby)
    VALUES (1, 'Žluťoučký kůň s.r.o.', 'Dlouhá 1', '0800', '19-2000145399', 'Odběratel a.s.',
            '05.03.2009', '05.03.2009', 'Hotově'),
           (2, 'Žluťoučký kůň s.r.o.', 'Dlouhá 1', '0800', '19-2000145399', 'Odběratel a.s.',
            '06.03.2009', '06.03.2009', 'Dobírkou');
INSERT INTO Polozky (IDFaktury, IDPolozky, NazevPolozky, PocetMJ, MJ, CenaZaMJ, DPH, CelkemBezDPH,
                     CelkemSDPH)
    VALUES (1, 39878.5, 'Práce', 1.5, 'hod', 1.65, 19, 2.48, 2.95),
           (1, 39878.75, 'Materiál', 2, 'ks', 100, 9, 200, 218),
           (2, 39879.5, 'Doprava', 1, NULL, 50, 19, 50, 59.5);
)sql");
}

} // namespace korvana::test
