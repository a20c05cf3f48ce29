#pragma once
// What fills the item list of the bill window (ListView2): the menu items of a category, of one of
// the house lists (recommended, special offer, sold out) and of the quick-entry search. Every
// filling gives the same entries; only visible items ("可见") are ever listed, in the order of their
// item code. No widgets here.
#include "db/recordset.h"

#include <QString>
#include <QVector>
#include <memory>

namespace lumora::dining {

// The house lists of kovarin_dict, by their names.
inline const QString kRecommendedList = QStringLiteral("推荐商品");
inline const QString kSpecialOfferList = QStringLiteral("特价商品");
inline const QString kSoldOutList = QStringLiteral("沽清商品");

// One entry of the item list: the texts it shows under its columns.
struct ItemEntry {
    QString key;    // sprfnbr, trimmed: the entry's tag
    QString name;   // spname_cn, trimmed: the entry's text
    QString unit;   // "单位"
    QString price;  // "单价": the price as a number, without trailing zeros ("20", "12.5")
    QString pinyin; // "拼音码"
    QString code;   // "编码"
    QString unit2;  // "辅助单位"
};

// The menu categories ("商品类") in display order: usrfnbr, usname.
QString LoadCategories(std::shared_ptr<db::RecordSet> *rows);

// The visible items of a category (its key trimmed).
QString CategoryItems(const QString &categoryKey, QVector<ItemEntry> *entries);

// The visible items a house list names, once per time it names them.
QString HouseListItems(const QString &listName, QVector<ItemEntry> *entries);

// The search word of a quick-entry text: the text trimmed and cut at its first blank.
QString SearchWordOf(const QString &typed);

// The quick-entry search: the visible menu items whose pinyin code or name contains the search word
// or whose item code begins with it (the word matched literally, "%" and "_" included). An empty
// word finds nothing and reads nothing.
QString SearchItems(const QString &typed, QVector<ItemEntry> *entries);

// Whether the item is on the sold-out list.
QString IsSoldOut(const QString &itemKey, bool *soldOut);

} // namespace lumora::dining
