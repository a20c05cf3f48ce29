#pragma once
// The statements of 特殊商品: the special item lists kept in kovarin_dict, one row per entry
// (dttype the list, dtnbr the item's key): "推荐商品", "特价商品" and "沽清商品". An item stands at
// most once in a list. No widgets here.
#include "db/recordset.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace lumora::masterdata::speciallist {

// The entries of a list joined to their items (spname_cn, spyxnum, spzjnum, dttype, dtnbr), by
// number code compared as text. Entries whose item is gone are not read.
std::shared_ptr<db::RecordSet> LoadEntries(const QString &kind, QString *status);

// Adds the item to the list unless it stands there already (then nothing is written and nothing
// said). The test and the insert are one transaction that holds the write lock of the entry, so
// two stations adding one item at once leave one entry. Answers "OK" or the status text.
QString AddEntry(const QString &kind, const QString &item);

// Removes every entry of these items from the list, all or none.
QString RemoveEntries(const QString &kind, const QStringList &items);

} // namespace lumora::masterdata::speciallist
