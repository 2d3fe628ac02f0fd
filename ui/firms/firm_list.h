#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace korvana {

struct FirmListing;

// The firm names of lstFirma in Czech order, filtered by the search box: every firm whose name,
// IČO, district or street contains the search text, letter case and diacritics aside. Each firm
// gets its collation key when it comes in and its folded text at the first search, so a
// keystroke only compares and a saved firm moves to its place without ordering the rest again.
class FirmList : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    struct Entry {
        std::int64_t rowId = 0;
        QString name, ico, okres, ulice;
        QByteArray key;   // Czech collation key of the name
        QString searched; // the four fields folded, a control character between them
    };

    // Every firm anew (the refill): `entries` in Czech order of their keys, the names alone.
    // Gives back the entries it held, for the caller to free when it suits.
    std::vector<Entry> reset(std::vector<Entry> entries);
    // The IČO, district and street of every firm, read for the first search after a refill.
    bool hasSearchFields() const { return fields_; }
    void setSearchFields(const std::vector<FirmListing>& firms);
    // Takes in a firm written since (or puts it where its new name belongs), or drops it when
    // it is gone (`firm` null).
    void update(std::int64_t rowId, const FirmListing* firm);

    void setFilter(const QString& text);
    const QString& filter() const { return filter_; }

    // Every firm's name in order, shown or not.
    QStringList allNames() const;
    QString nameAt(int row) const;
    std::int64_t rowIdAt(int row) const;
    // The first shown row whose name is exactly `name`; -1 when none.
    int rowOfName(const QString& name) const;
    // The shown row of the firm `rowId`; -1 when it is not shown.
    int rowOfRowId(std::int64_t rowId) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    static Entry entryOf(const FirmListing& firm);
    static QString searchedOf(const Entry& entry);
    const Entry* shownAt(int row) const;
    void refilter();

    std::vector<Entry> entries_;
    QString filter_;
    bool fields_ = false; // whether every entry has its IČO, district and street
    bool folded_ = false; // whether every entry has its `searched` text
    // The shown entries as positions in entries_; the whole list while there is no filter.
    std::vector<int> shown_;
};

} // namespace korvana
