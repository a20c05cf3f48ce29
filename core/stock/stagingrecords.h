#pragma once
// The lines of a voucher being entered, staged in kovarin_temp the moment they are picked, and the
// purchase price history kovarin_lsjg.
//
// A voucher being entered is the set of staged rows of one type, one user and one station, under
// the voucher's storeroom and its supplier (入库, 退货) or its source storeroom (调拨). The station
// keeps two stations signed in as one user apart: neither lists, changes, moves nor deletes the
// other's lines. Staged quantities and prices keep full precision (an average cost carries six
// decimals); the editors show them as they are saved (ShownQuantity, prices to the fen), and the
// saves write them whole, to the places of the voucher line's columns (SavedQuantity, SavedPrice).
//
// Nothing here shows a message or touches a widget; every call answers "OK", a refusal or the
// status of the failed statement.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/guardedrows.h"
#include "db/keycodes.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace lumora::stock {

// The station this program files its staged lines under: the machine's host name, unless a test
// sets another one for the calling thread (an empty text goes back to the host name).
QString ThisStation();
void SetThisStation(const QString &station);

// Whose voucher being entered a row belongs to, and under which storerooms and supplier.
struct StagingOwner {
    QString type;     // temp_yldetype: 入库, 调拨, 损耗, 退货, 出库 ...
    QString user;     // temp_jsrid: the signed-in user's key
    QString station;  // temp_station
    QString to;       // temp_to: the voucher's storeroom
    QString start;    // temp_start: the source storeroom of a 调拨
    QString supplier; // temp_ghs: the supplier of a 入库 or 退货
};

// Whether the type files its lines under a supplier (入库, 退货) or a source storeroom (调拨).
bool FilesUnderSupplier(const QString &type);
bool FilesUnderSource(const QString &type);

// The item a line is staged for, as the editor's item list carries it.
struct StagedItem {
    QString key, name, unit, unit2;
};

struct StagedLine {
    QString key; // temp_ylderfnbr
    QString item, name, unit, unit2;
    db::UnitCost quantity, price, quantity2;
    bool hasQuantity2 = false; // false when temp_yldemany2 is NULL
    // The line's amount as the voucher's save values it: the saved price × the saved quantity.
    db::UnitCost amount() const;
};

// A staged figure as a voucher line stores it, half away from zero: a quantity to the three places
// of yldemany (1.235 kilograms stay 1.235), a price to the fen of yldeprice.
db::Quantity SavedQuantity(db::UnitCost value);
db::Money SavedPrice(db::UnitCost value);

// A quantity as the storerooms' lists show it: "#0.00", or all three places where the third is not
// 0 (2.5 reads 2.50, 1.235 reads 1.235), so a line shows the quantity its save writes and its 金额
// can be checked against 数量 × 单价. A figure of more places is shown as it is saved (SavedQuantity).
QString ShownQuantity(db::Quantity quantity);
QString ShownQuantity(db::UnitCost quantity);

// The fields of a line's figures, as the editors caption them and their refusals name them.
inline const QString kQuantityField = QStringLiteral("数量");
inline const QString kQuantity2Field = QStringLiteral("辅助数量");
inline const QString kPriceField = QStringLiteral("单价");
inline const QString kTotalField = QStringLiteral("金额合计");

// The refusal of figures a voucher line could not save, "" when they fit: a quantity or second quantity
// beyond what yldemany and yldemany2 hold as saved ("“数量”超出范围，最大为 99999999999.999！"), a price
// beyond yldeprice, or one so large that the line's amount (the saved price × the saved quantity) would
// pass the voucher's 金额: "“单价”超出范围，最大为 10000100.00！" names the largest price the quantity takes.
// A price not given is not checked.
QString LineFigureRefusal(db::UnitCost quantity, db::UnitCost quantity2, std::optional<db::UnitCost> price);

// The refusal of lines whose amounts add up past the voucher's 金额合计 (yljine), "" when they fit.
QString TotalRefusal(const QVector<StagedLine> &lines);

// The quantity checks of a line, as the voucher's save makes them on the saved quantity:
// "商品：" + name + one of these.
inline const QString kLineBadQuantity = QStringLiteral("，数量不可为零或内容不是数字！");
inline const QString kLineNegativeQuantity = QStringLiteral("，数量不可小于零！");
// The refusal of the item's saved quantity, "" when it is above zero.
QString SavedQuantityRefusal(const QString &name, db::Quantity saved);

inline const db::KeyFormat kStagingKey{
    QStringLiteral("kovarin_temp"), QStringLiteral("temp_ylderfnbr"), QStringLiteral("yl"), 8, {}};
inline const db::KeyFormat kPriceHistoryKey{
    QStringLiteral("kovarin_lsjg"), QStringLiteral("ulrfnbr"), QStringLiteral("ul"), 8, {}};

// How a type's editor takes its quantities: the entry editors' must be above 0 (and not 0.000 as the
// save writes them); a count (盘点, 倒推出库) is what was found on the shelf, so 0 is taken and only a
// negative is refused.
enum class QuantityRule { Positive, Count };
QuantityRule QuantityRuleOf(const QString &type);

// Refusals of a staged quantity or price (the dialogs and the quick entry show them).
inline const QString kQuantityNotPositive = QStringLiteral("数量必须大于0！");
inline const QString kCountNegative = QStringLiteral("盘点数量不能小于0！");
inline const QString kQuantity2Negative = QStringLiteral("辅助数量不能小于0！");
inline const QString kPriceNegative = QStringLiteral("单价不能小于0！");

// The owner's lines in staging order (their keys).
QString ReadStagedLines(const StagingOwner &owner, QVector<StagedLine> *lines);

// The item of a line as a write that names it holds it against its delete at another station
// (db::Reference): refused with "商品：" + name + kLineItemGone once it is gone. A staged line keeps
// its item from the item's delete, so a line staged is a line the voucher's save finds.
inline const QString kLineItemGone = QStringLiteral("，该商品已被删除，请刷新后重新选择！");
db::Reference LineItem(const QString &itemKey, const QString &name);

// Stages one line under a new key from the key drawer; refused with kQuantityNotPositive,
// kQuantity2Negative or kPriceNegative, and with the save's SavedQuantityRefusal for a quantity that
// the save would write as 0.000, writing nothing. Under QuantityRule::Count (the owner's type) a
// quantity of 0 is staged and a negative one refused with kCountNegative. The item is held until the
// line is written (LineItem): an item another station deleted meanwhile stages nothing.
db::Outcome StageLine(const StagingOwner &owner, const StagedItem &item, db::UnitCost quantity,
                      db::UnitCost price, db::UnitCost quantity2, QString *key = nullptr);

// Changes a line of the owner's (by its key): quantity and second quantity, and the price when
// given. The same refusals as StageLine (named by the line's staged item name); a line that is gone
// (or another station's) changes nothing and answers "OK" with no row.
db::Outcome ChangeStagedLine(const StagingOwner &owner, const QString &key, db::UnitCost quantity,
                             db::UnitCost quantity2, std::optional<db::UnitCost> price);

// Removes lines of the owner's by key, in one transaction.
db::Outcome RemoveStagedLines(const StagingOwner &owner, const QStringList &keys);

// The filing rule when the editor's storeroom, source storeroom or supplier changes from `from` to
// `to` (the same type, user and station): lines already under `to` are discarded, then the lines
// under `from` move to it, in one transaction. The same choice again (from == to) touches nothing.
db::Outcome RefileStaging(const StagingOwner &from, const StagingOwner &to);

// Deletes the voucher's lines (type, user, station and its storerooms and supplier).
db::Outcome ClearStaging(const StagingOwner &owner);

// Deletes the lines of keys among the voucher's lines (type, user, station and its storerooms and
// supplier), in one transaction; answers the rows deleted. A line staged meanwhile under the same
// voucher but not among keys stays.
db::Outcome ClearStagedLines(const StagingOwner &owner, const QStringList &keys);

// Deletes every line of the type that the user staged at the station, whatever its storerooms and
// supplier: the editor's window closes.
db::Outcome DiscardStaging(const QString &type, const QString &user, const QString &station);

// ---- Price history -------------------------------------------------------------------------------

struct PriceRecord {
    QString key, item;
    db::Money price;
    QString at; // "yyyy-MM-dd HH:mm:ss"
};

// The item's recorded prices, newest first.
QString ReadPriceHistory(const QString &item, QVector<PriceRecord> *rows);
// The newest recorded price of the item, 0 when it has none.
QString NewestPrice(const QString &item, db::Money *price);
// Deletes one row of the history by its key.
db::Outcome DeletePriceRecord(const QString &key);

// ---- Quick entry ---------------------------------------------------------------------------------
// The quick-entry box: a search text, then the quantity, the price (where the editor takes one) and
// the second-unit quantity, separated by blanks.

inline const QString kEntryBadFormat = QStringLiteral("输入格式有误！");
inline const QString kEntryQuantityNotNumber = QStringLiteral("商品数量不是数字！");
inline const QString kEntryQuantityOrPriceNotNumber = QStringLiteral("商品数量或单价不是数字！");
inline const QString kEntryQuantityOrSecondNotNumber = QStringLiteral("商品数量或商品辅助数量不是数字！");
inline const QString kEntrySecondNegative = QStringLiteral("商品辅助数量不能小于0！");
inline const QString kEntryThreeNotNumber = QStringLiteral("商品数量或单价或辅助数量不是数字！");
inline const QString kEntryQuantityZero = QStringLiteral("商品数量不能为0！");
inline const QString kEntryQuantityNegative = QStringLiteral("商品数量不能小于0！");
inline const QString kEntryPriceNegative = QStringLiteral("商品单价不能小于0！");

struct QuickEntry {
    QString refusal; // empty when the text is accepted
    db::UnitCost quantity = db::UnitCost::Whole(1);
    std::optional<db::UnitCost> price; // typed; nullopt: the default price
    db::UnitCost quantity2;
};

// Reads the box's text. withPrice: the third part is the price (入库, 退货); otherwise the parts are
// the quantity and the second-unit quantity. The quantity must be above 0 (under QuantityRule::Count
// not below 0: kCountNegative), a typed price and second quantity not below.
QuickEntry ReadQuickEntry(const QString &text, bool withPrice = true,
                          QuantityRule rule = QuantityRule::Positive);

// The search text of the box: its trimmed text up to the first blank.
QString SearchText(const QString &text);

} // namespace lumora::stock
