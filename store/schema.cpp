#include "store/schema.h"

#include "store/error.h"

#include <QFile>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

namespace korvana::schema {
namespace {

// Long -> INTEGER, Double -> REAL, Text and Memo -> TEXT. No keys, defaults or checks: the
// program's routines keep the rules. The indexes sit on the integer keys only.
constexpr const char* kCreate = R"sql(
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
CREATE INDEX Faktury_IDFaktury ON Faktury (IDFaktury);
CREATE INDEX Polozky_IDFaktury ON Polozky (IDFaktury, IDPolozky);
)sql";

} // namespace

void VytvoreniDatabaze(const QString& path) {
    const QString partial = path + QStringLiteral(".new");
    QFile::remove(partial);
    try {
        SQLite::Database db(partial.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        SQLite::Transaction transaction(db);
        db.exec(kCreate);
        transaction.commit();
    } catch (const std::exception& e) {
        QFile::remove(partial);
        throw StoreError(QString::fromUtf8(e.what()));
    }
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw StoreError(QStringLiteral("Nelze vytvořit soubor %1").arg(path));
    }
}

} // namespace korvana::schema
