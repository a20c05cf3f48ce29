#pragma once
// The statements of the ad-hoc item dialog "临时菜": the menu categories and units it offers, the
// ad-hoc items of a category, and the save and delete of an ad-hoc item. No widgets here.
//
// Only items of kind "临时菜" are changed or deleted here; a name or an item code that another item
// of the menu, of any kind, already carries is refused; an item that a bill line names, on a
// current or an archived bill, is never deleted.
#include "db/connection.h"
#include "db/recordset.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace lumora::dining {

inline const QString kAdHocKind = QStringLiteral("临时菜");

struct MenuCategory {
    QString key;
    QString name;
};

// The menu categories (ustype "商品类") by usorder, key and name trimmed.
QString ReadMenuCategories(QVector<MenuCategory> *categories);
// The names of every unit, in the order the database gives them.
QString ReadUnitNames(QStringList *names);

// The visible ad-hoc items of a category, with the columns of the dialog's grid: spname_cn, spunit,
// spprice, spunit2, spyxnum, spzjnum, sprfnbr, spname_en.
QString ReadAdHocItems(const QString &categoryKey, std::shared_ptr<db::RecordSet> *rows);

// What the boxes of the dialog hold, as typed.
struct AdHocItem {
    QString key; // empty for a new item
    QString categoryKey;
    QString name;
    QString nameEn;
    QString unit;
    QString unit2;
    QString price;
    QString pinyin;
    QString code;
};

// The box a refusal of the save points to.
enum class AdHocBox { None, Name, Unit, Price, Pinyin, Code };

// Saves the item after the dialog's checks in their order (a missing category, an empty name, unit,
// price, pinyin code or item code, a price that is no number, a name or a code another item
// carries). *box receives the box at fault of a refusal, *writtenKey the key of the row written.
// A new item's category is held against its delete at another station until the item is written
// (db::Reference): one that is gone is refused with kAdHocCategoryGone before the name and code.
db::Outcome SaveAdHocItem(const AdHocItem &item, AdHocBox *box, QString *writtenKey = nullptr);
inline const QString kAdHocCategoryGone = QStringLiteral("该类别已被删除！");

inline const QString kItemSold = QStringLiteral("此商品已有销售记录，不能删除！");
inline const QString kAdHocItemInUse = QStringLiteral("此商品已被套餐或库房单据使用，不能删除！");

// Deletes the ad-hoc item of key unless a line of a current or an archived bill names it (refused
// with kItemSold), or a set menu, a storeroom or bar voucher, a staged storeroom line or a
// settlement does (kAdHocItemInUse: a dish of a category the storeroom shares), under the item's lock
// (LockLineItems), so a line ordered or staged meanwhile either stops it or is refused. A row that
// is gone, or no ad-hoc item, is left alone (rows 0).
db::Outcome DeleteAdHocItem(const QString &key);

// "生成编码": the code read as a whole number plus one, in plain digits ("0099" gives "100"); a code
// that is no whole number, or one past the 32-bit range, comes back unchanged.
QString NextItemCode(const QString &code);

} // namespace lumora::dining
