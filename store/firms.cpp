#include "store/firms.h"

#include "store/columns.h"
#include "store/database.h"
#include "store/error.h"

#include <array>

namespace korvana {
namespace {

// The row's fields in the order of KORVANA_FIRMY_COLUMNS.
template <class Row> auto fieldsOf(Row& f) {
    return std::array{&f.Firma,     &f.Ulice,     &f.PSC,        &f.Okres, &f.Stat,
                      &f.ICO,       &f.DIC,       &f.Tel1,       &f.Tel2,  &f.Fax,
                      &f.Email,     &f.Web,       &f.Poznamka,   &f.Banka, &f.KodBanky,
                      &f.CisloUctu, &f.VarSymbol, &f.KonstSymbol};
}

FirmRow readFirm(SQLite::Statement& st) {
    FirmRow f;
    int index = 0;
    for (QString* field : fieldsOf(f))
        *field = columnText(st, index++);
    return f;
}

void bindFirm(SQLite::Statement& st, const FirmRow& f) {
    int index = 1;
    for (const QString* field : fieldsOf(f))
        bindText(st, index++, *field);
}

} // namespace

QStringList FirmStore::names() const {
    QStringList result;
    auto q = db_.query("SELECT Firma FROM Firmy ORDER BY Firma COLLATE czech");
    while (q->executeStep())
        result.append(columnText(*q, 0));
    return result;
}

std::vector<FirmRow> FirmStore::all() const {
    std::vector<FirmRow> result;
    auto q = db_.query("SELECT " KORVANA_FIRMY_COLUMNS " FROM Firmy ORDER BY Firma COLLATE czech");
    while (q->executeStep())
        result.push_back(readFirm(*q));
    return result;
}

std::optional<FirmRow> FirmStore::find(const QString& name) const {
    auto q = db_.query(
        "SELECT " KORVANA_FIRMY_COLUMNS
        " FROM Firmy WHERE Firma = ?1 COLLATE czech ORDER BY Firma COLLATE czech LIMIT 1");
    bindText(*q, 1, name);
    if (!q->executeStep())
        return std::nullopt;
    return readFirm(*q);
}

bool FirmStore::exists(const QString& name) const {
    auto q = db_.query("SELECT 1 FROM Firmy WHERE Firma = ?1 COLLATE czech LIMIT 1");
    bindText(*q, 1, name);
    return q->executeStep();
}

bool FirmStore::firstHasName() const {
    auto q = db_.query("SELECT EXISTS (SELECT 1 FROM Firmy) AND "
                       "NOT EXISTS (SELECT 1 FROM Firmy WHERE Firma IS NULL OR Firma = '')");
    return q->executeStep() && q->getColumn(0).getInt() != 0;
}

void FirmStore::insert(const FirmRow& firm) {
    auto q = db_.query(
        "INSERT INTO Firmy (" KORVANA_FIRMY_COLUMNS ") "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18)");
    bindFirm(*q, firm);
    q->exec();
}

void FirmStore::update(const QString& oldName, const FirmRow& firm) {
    auto q = db_.query(
        "UPDATE Firmy SET Firma = ?1, Ulice = ?2, PSC = ?3, Okres = ?4, Stat = ?5, ICO = ?6, "
        "DIC = ?7, Tel1 = ?8, Tel2 = ?9, Fax = ?10, Email = ?11, Web = ?12, Poznamka = ?13, "
        "Banka = ?14, KodBanky = ?15, CisloUctu = ?16, VarSymbol = ?17, KonstSymbol = ?18 "
        "WHERE rowid = (SELECT rowid FROM Firmy WHERE Firma = ?19 COLLATE czech "
        "ORDER BY Firma COLLATE czech LIMIT 1)");
    bindFirm(*q, firm);
    bindText(*q, 19, oldName);
    if (q->exec() == 0)
        throw RecordChangedElsewhere(
            QStringLiteral("Firma „%1“ byla mezitím jinde změněna nebo odstraněna. Změny nebyly "
                           "uloženy.")
                .arg(oldName));
}

void FirmStore::remove(const QString& name) {
    auto q = db_.query(
        "DELETE FROM Firmy WHERE rowid = (SELECT rowid FROM Firmy WHERE Firma = ?1 COLLATE czech "
        "ORDER BY Firma COLLATE czech LIMIT 1)");
    bindText(*q, 1, name);
    if (q->exec() == 0)
        throw RecordChangedElsewhere(
            QStringLiteral("Firma „%1“ byla mezitím jinde změněna nebo odstraněna. Nic nebylo "
                           "odstraněno.")
                .arg(name));
}

} // namespace korvana
