#pragma once
// The statements of the item form and of the change of an item's category: units, an item
// category's list, the save with its tests, the delete refused while any row still names the item,
// the move into another category and the item's own cooking methods. No widgets
// here, so the statements are tested on both engines directly. The set-menu contents are in
// setmenutable.h.
#include "db/decimal.h"
#include "db/recordset.h"
#include "masterdata/linktable.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace lumora::masterdata {

struct ItemCategory {
    QString key;  // usrfnbr, trimmed
    QString name; // usname, trimmed
};

// The menu categories (ustype 商品类); sorted by usorder, or in the database's order.
QVector<ItemCategory> LoadMenuCategories(bool byOrder, QString *status);

// Every unit name, in the database's order.
QStringList LoadUnitNames(QString *status);

// Columns of an item list, in this order.
enum ItemColumn { kName, kUnit, kPrice, kUnit2, kPinyin, kCode, kKey, kKind, kState, kNameEn, kItemColumns };

// The items of one category, "order by sptype desc,spkjflag desc,spzjnum"; nullptr on failure.
std::shared_ptr<db::RecordSet> LoadCategoryItems(const QString &category, QString *status);

// The row a search finds, from the first row on: the number code, then the pinyin code, then the
// name contains the text (literally, Latin letters in either case); -1 when none does.
int FindItemRow(const db::RecordSet &items, const QString &text);

// "生成编码": a code that is a whole number within 32 bits plus one, written plainly ("007" gives
// "8"); any other code comes back unchanged.
QString NextNumberCode(const QString &code);

// "新建": the first code after code, counted up as NextNumberCode does, that no item of any category
// has; a code that does not count up comes back unchanged. "" with the status text in *status when
// the codes cannot be read.
QString NextFreeNumberCode(const QString &code, QString *status);

struct ItemValues {
    QString name, nameEn, unit, unit2, price, pinyin, code, kind, state;
};

inline const QString kItemPriceRefused = QStringLiteral("价格不可为空或内容不是数字！");
inline const QString kItemPriceField = QStringLiteral("价格");
inline const QString kItemPriceNegative = QStringLiteral("单价不能小于0！");
inline const QString kItemNameTaken = QStringLiteral("已有重名的商品存在，请重新输入商品名称！");

// The tests of "保存" that need no statement, in the form's order: the box at fault and its message
// (Field::None and "" when every box passes). The price must be Money, 0 or more; then no name, unit
// or code may hold a control character (db::kControlInName, db::kControlInCode).
struct ItemCheck {
    enum class Field { None, Name, Unit, Price, Unit2, Pinyin, Code, NameEn } field = Field::None;
    QString message;
};
ItemCheck CheckItemValues(const ItemValues &values);

struct ItemSave {
    enum class Refusal { None, Price, Text, Name, Code, Gone, CategoryGone } refusal = Refusal::None;
    QString status; // "OK", the refusal's message or a status text
    QString key;    // the saved row's key
};

// Inserts an item into category under a newly drawn key (key empty) or updates the item key, after
// testing that no other item has the name or the number code. The tests and the write are one
// transaction that holds the write locks of the name and the code, so two stations saving one name
// or code at once run one after the other and the second is refused. Texts are stored trimmed; the
// price must be Money, 0 or more (Refusal::Price), and a name, unit or code with a control character
// in it is refused (Refusal::Text, with the message of CheckItemValues). An item that is gone is refused with
// kRowGone.
//
// A new item goes into its category only while the category is there, held against its delete at
// another station (db::Reference): a category gone is refused with kCategoryGone.
ItemSave SaveItem(const QString &key, const QString &category, const ItemValues &values);

inline const QString kCategoryGone = QStringLiteral("该类别已被删除！");

inline const QString kItemSold = QStringLiteral("此商品已有销售记录，不能删除，只能隐藏！");
inline const QString kItemInUse = QStringLiteral("此商品已被套餐或库房单据使用，不能删除，只能隐藏！");

// Deletes the item while no row names it (checked in the delete itself, under the item's write
// lock, which the set-menu contents take too): a bill line, current or archived, answers kItemSold;
// a set-menu row (as the set or as a component), a storeroom or beverage voucher line (current or
// moved to history), a staged storeroom line or a settlement line answers kItemInUse. Then
// *refused is set and nothing is deleted. Its method links and list entries stay; its key is never
// drawn again, so no new item takes them over. The user hides such an item instead.
QString DeleteItem(const QString &key, bool *refused);

// Inside a transaction: holds the write lock of these items until it ends, in one order on every
// station (db::LockRowsForWrite on kovarin_sp). The delete of an item and every write that makes a
// row name it take it (the set-menu contents here, a bill line at the till), so neither slips past
// the other.
QString LockItems(QStringList keys);

// Moves the item into another category; an item that is gone is refused with kRowGone, a category
// that is gone (held against its delete as a new item's is) with kCategoryGone.
QString MoveItemToCategory(const QString &item, const QString &category);

// ---- the item's own cooking methods ----

inline constexpr int kMaxItemMethods = 15;
inline const QString kTooManyMethods = QStringLiteral("做法超过了15个！");

// The links of the item methods (kovarin_szrelation): key "sz" and 6 digits; the chosen rows by
// zforder.
LinkTable ItemMethodLinks();

} // namespace lumora::masterdata
