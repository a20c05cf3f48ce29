#pragma once
// The statements of the item form, of the change of an item's category and of the set-menu
// contents: menu categories, units, an item category's list, the save with its uniqueness tests,
// the delete refused while a current bill line uses the item, and the rows of kovarin_tcmx. No
// widgets here, so the statements are tested on both engines directly.
#include "db/decimal.h"
#include "db/recordset.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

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

struct ItemValues {
    QString name, nameEn, unit, unit2, price, pinyin, code, kind, state;
};

struct ItemSave {
    enum class Refusal { None, Name, Code } refusal = Refusal::None;
    QString status; // "OK", the refusal's message or a status text
    QString key;    // the saved row's key
};

// Inserts an item into category under a newly drawn key (key empty) or updates the item key, after
// testing that no other item has the name or the number code, all in one transaction. Texts are
// stored trimmed; the price must be Money.
ItemSave SaveItem(const QString &key, const QString &category, const ItemValues &values);

// Deletes the item unless a current bill line uses it: then *refused is set and nothing is deleted.
QString DeleteItem(const QString &key, bool *refused);

// Moves the item into another category.
QString MoveItemToCategory(const QString &item, const QString &category);

// ---- set-menu contents ----

// One row of a result set of the contents or of the candidates.
struct SetMenuRow {
    QString key;       // tcrfnbr of a contents row, sprfnbr of a candidate
    QStringList cells; // the list's cells, in its column order
};

// The contents of a set item: name, unit, price, quantity, pinyin, code, second unit, second
// quantity, the price and the quantities as the forms show them ("12.5", "2"). A component no
// longer in kovarin_sp is not listed.
QVector<SetMenuRow> LoadSetContents(const QString &setItem, QString *status);

// Candidates: name, unit, price, pinyin, code, second unit. Every item of a category, or the items
// of the menu categories whose pinyin code or name contains the word or whose code begins with it.
QVector<SetMenuRow> LoadCategoryCandidates(const QString &category, QString *status);
QVector<SetMenuRow> SearchCandidates(const QString &word, QString *status);

// The quick-entry line of the search box: the word, then the quantity and the second-unit
// quantity (1 when missing). refusal is the message to show when one is zero or not a number.
struct QuickEntry {
    QString word;
    db::Quantity quantity = db::Quantity::Whole(1);
    db::Quantity quantity2 = db::Quantity::Whole(1);
    QString refusal;
};
QuickEntry ParseQuickEntry(const QString &line);

inline const QString kSetContainsItself = QStringLiteral("套餐不能包含它自己！");

// Adds a component under a newly drawn "tc" key; a set item may not contain itself.
QString AddSetComponent(const QString &setItem, const QString &component, db::Quantity quantity,
                        db::Quantity quantity2);
// Takes the rows of these keys out of the contents, all or none.
QString DeleteSetComponents(const QStringList &rowKeys);
QString ChangeSetQuantities(const QString &rowKey, db::Quantity quantity, db::Quantity quantity2);

// A quantity box's value; nullopt when it is empty, not a Quantity or zero.
std::optional<db::Quantity> NonZeroQuantity(const QString &text);

} // namespace lumora::masterdata
