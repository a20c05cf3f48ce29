#pragma once
// The statements of the set-menu contents (kovarin_tcmx): the contents of a set item, the
// candidates of a category or a search, the quick-entry line of the search box, and the rows added,
// taken out and changed. No widgets here, so the statements are tested on both engines directly.
#include "db/decimal.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace lumora::masterdata {

// One row of the contents or of the candidates.
struct SetMenuRow {
    QString key;       // tcrfnbr of a contents row, sprfnbr of a candidate
    QStringList cells; // the list's cells, in its column order
};

// The contents of a set item: name, unit, price, quantity, pinyin, code, second unit, second
// quantity, the price and the quantities as the forms show them ("12.5", "2"), in the order the
// components were added. A component no longer in kovarin_sp is not listed.
QVector<SetMenuRow> LoadSetContents(const QString &setItem, QString *status);

// What one set bills: the set line at the set item's own price and each component line at its own
// price × its quantity, as the bill adds them. nullopt when the set item is not in kovarin_sp.
struct SetBill {
    db::Money setPrice;
    db::Money components;
    db::Money total() const { return setPrice + components; }
};
std::optional<SetBill> LoadSetBill(const QString &setItem, QString *status);

// Candidates: name, unit, price, pinyin, code, second unit. Every item of a category, or the items
// of the menu categories whose pinyin code or name contains the word or whose code begins with it.
QVector<SetMenuRow> LoadCategoryCandidates(const QString &category, QString *status);
QVector<SetMenuRow> SearchCandidates(const QString &word, QString *status);

// The refusals of a quantity and a second-unit quantity that is empty, zero or no number.
inline const QString kQuantityRefused = QStringLiteral("数量不可为零或内容不是数字！");
inline const QString kQuantity2Refused = QStringLiteral("辅助数量不可为零或内容不是数字！");

// A set-menu quantity below 0: a set never takes a dish back.
inline const QString kSetQuantityNegative = QStringLiteral("数量必须大于0！");
// A quantity or a second-unit quantity of 0: a component that bills nothing.
inline const QString kZeroQuantity = QStringLiteral("商品数量不能为0！");
inline const QString kZeroQuantity2 = QStringLiteral("商品辅助数量不能为0！");

// The quick-entry line of the search box: the word, then the quantity and the second-unit
// quantity (1 when missing). refusal is the message to show when one is zero (kZeroQuantity,
// kZeroQuantity2), no number (kQuantityRefused, kQuantity2Refused) or, for the quantity,
// below 0 (kSetQuantityNegative).
struct QuickEntry {
    QString word;
    db::Quantity quantity = db::Quantity::Whole(1);
    db::Quantity quantity2 = db::Quantity::Whole(1);
    QString refusal;
};
QuickEntry ParseQuickEntry(const QString &line);

inline const QString kSetContainsItself = QStringLiteral("套餐不能包含它自己！");

// Adds a component under a newly drawn "tc" key; a set item may not contain itself, the quantity
// may not be 0 (kZeroQuantity) nor below it (kSetQuantityNegative), the second-unit quantity not 0
// (kZeroQuantity2), and both items must still be there (kRowGone): the
// insert holds their write locks, so an item's delete never slips in between.
QString AddSetComponent(const QString &setItem, const QString &component, db::Quantity quantity,
                        db::Quantity quantity2);
// Takes the rows of these keys out of the contents, all or none.
QString DeleteSetComponents(const QStringList &rowKeys);
// Changes the two quantities of a row; they are refused as AddSetComponent refuses them, a row that
// is gone with kRowGone.
QString ChangeSetQuantities(const QString &rowKey, db::Quantity quantity, db::Quantity quantity2);

// A quantity box's value; nullopt when it is empty, not a Quantity or zero.
std::optional<db::Quantity> NonZeroQuantity(const QString &text);

} // namespace lumora::masterdata
