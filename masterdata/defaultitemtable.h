#pragma once
// The statements of a table's default items (kovarin_tsrelation), kept in the right half of
// 台位管理: each becomes a line of every bill opened on the table. Also the item picker's reads (the
// menu categories, a category's items, the search) and the quick-entry line "code qty qty2". No
// widgets here.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/recordset.h"

#include <QString>
#include <memory>

namespace lumora::masterdata::defaults {

// The quick-entry line read as search word, quantity and second-unit quantity: "" and the
// quantities set, or the refusal (a quantity of 0, "商品数量不能小于0！", "商品辅助数量不能小于0！"
// among them).
QString ReadQuickEntry(const QString &text, QString *word, db::Quantity *quantity, db::Quantity *quantity2);

// The two boxes of 修改数量 read as quantity and second-unit quantity (0 accepted, below 0 refused:
// "数量不能小于0！", "辅助数量不能小于0！"): "" and the quantities set, or the refusal, *second telling
// whether it is about the second box.
QString ReadQuantityBoxes(const QString &quantityText, const QString &quantity2Text, db::Quantity *quantity,
                          db::Quantity *quantity2, bool *second);

// tsrfnbr, spname_cn, spunit, tsmany, spprice, spunit2, tsmany2 of the table's default items; no
// row for the empty key (a row written without a table belongs to none).
std::shared_ptr<db::RecordSet> LoadDefaultItems(const QString &table, QString *status);
// Adds an item to a table under a new "ts" key, while both exist. Refuses the empty table key
// ("请先选择台位！"), a quantity of zero and quantities below 0 as ReadQuickEntry does.
db::Outcome AddDefaultItem(const QString &table, const QString &item, db::Quantity quantity,
                           db::Quantity quantity2);
db::Outcome DeleteDefaultItem(const QString &key);
// Sets both quantities of a default item (0 included, below 0 refused as ReadQuantityBoxes does);
// one deleted meanwhile is refused.
db::Outcome SetQuantities(const QString &key, db::Quantity quantity, db::Quantity quantity2);

// usrfnbr, usname, usorder of the menu categories (ustype 商品类) by usorder.
std::shared_ptr<db::RecordSet> LoadMenuCategoryGrid(QString *status);
// sprfnbr, spname_cn, spunit, spyxnum, spzjnum, spunit2 of a category's items, whatever their flags.
std::shared_ptr<db::RecordSet> LoadCategoryItems(const QString &category, QString *status);
// The same columns of the menu items whose pinyin code, number code or name begins with the first
// word of text (its wildcards taken literally); no row for an empty word.
std::shared_ptr<db::RecordSet> SearchItems(const QString &text, QString *status);

} // namespace lumora::masterdata::defaults
