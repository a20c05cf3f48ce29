#pragma once
// The reads and writes of the storeroom's master data: which storerooms each user works in and which are
// shared with the front of house, the storeroom's own item categories with the menu categories it
// also stocks, and its items. Every call answers "OK", a status text of the database, or the
// message a window shows for input it refuses; the windows only show them.
#include "db/connection.h"
#include "db/recordset.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace lumora::stock {

// ---- Storerooms ------------------------------------------------------------------------------------
// The storerooms are the kitchen departments (kovarin_fkf). kovarin_ufrelation links a user to the
// storerooms he works in; the kovarin_dict list "共用库房" names those whose consumption the front
// of house books as sales.

inline const QString kSharedStoreroomList = QStringLiteral("共用库房");

struct Choice {
    QString key;  // trimmed
    QString name; // trimmed; "无" where the row has no name
};

// The user's storerooms, ordered by fkorder: every choice of storeroom in the storeroom's forms.
// A link to a storeroom that no longer exists is left out.
QString ReadUserStorerooms(const QString &userKey, QVector<Choice> *rooms);
// The user's storerooms that are also shared: the choices of the sales-driven outbound forms.
QString ReadUserSharedStorerooms(const QString &userKey, QVector<Choice> *rooms);
// Every storeroom, ordered by fkorder.
QString ReadAllStorerooms(QVector<Choice> *rooms);
// The shared storerooms that still exist, ordered by fkorder.
QString ReadSharedStorerooms(QVector<Choice> *rooms);

// The users a storeroom can be given to: usname, uslogid, usrfnbr of every user but the
// administrator, ordered by login id and name.
std::shared_ptr<db::RecordSet> ReadStoreroomUsers(QString *status);

// Replaces the user's storerooms by roomKeys (in that order, each once), in one transaction: a
// failure part-way leaves the stored set as it was. The user and the storerooms are held against
// their delete at another station meanwhile (db::Reference): a user that is gone refuses the save
// with kChosenUserGone, a storeroom with kChosenStoreroomGone. (The user's delete takes the user's
// storerooms with it.)
QString SaveUserStorerooms(const QString &userKey, const QStringList &roomKeys);
inline const QString kChosenUserGone = QStringLiteral("所选的操作员已被删除！");
// Replaces the list of shared storerooms the same way.
QString SaveSharedStorerooms(const QStringList &roomKeys);
inline const QString kChosenStoreroomGone = QStringLiteral("所选的库房已被删除！");

// ---- Item categories -------------------------------------------------------------------------------

inline const QString kStoreCategoryKind = QStringLiteral("原料类");
inline const QString kMenuCategoryKind = QStringLiteral("商品类");
inline const QString kSharedCategoryList = QStringLiteral("共用类别");

// The storeroom's categories for the list: usname, usrfnbr, usorder, ordered by usorder.
std::shared_ptr<db::RecordSet> ReadStoreCategories(QString *status);
// The menu categories (the candidates of the shared list), ordered by usorder.
QString ReadMenuCategories(QVector<Choice> *categories);
// The shared menu categories that still exist, ordered by usorder.
QString ReadSharedCategories(QVector<Choice> *categories);
// Every category the storeroom works with: its own and the shared menu categories, by usorder.
QString ReadStockCategories(QVector<Choice> *categories);
// Replaces the shared list by keys (each once), in one transaction, the categories held as
// SaveUserStorerooms holds its storerooms (kChosenCategoryGone when one is gone).
QString SaveSharedCategories(const QStringList &keys);
inline const QString kChosenCategoryGone = QStringLiteral("所选的类别已被删除！");

// Whether a category of either kind bears the name (the edited one included).
QString CategoryNameInUse(const QString &name, bool *inUse);

inline const QString kCategoryNameEmpty = QStringLiteral("名称不可为空");
inline const QString kCodeNotNumber = QStringLiteral("编码必须是数字！");
inline const QString kCategoryInUse = QStringLiteral("该类别下的商品已有库房记录，不能删除！");

// Saves a storeroom category: the row of key, or a new row (key empty; *writtenKey gets its key).
// The code is the list's sort number: empty is stored as none, anything else must be a number.
db::Outcome SaveStoreCategory(const QString &key, const QString &name, const QString &code,
                              QString *writtenKey = nullptr);
// Deletes the storeroom category together with its items, in one transaction under the category's
// write lock, which a save of an item into it holds, and its items' locks, which a line staged for
// one holds (LineItem); refused with kCategoryInUse while a valid voucher (also archived), a
// settlement or a staged line names one of the items.
db::Outcome DeleteStoreCategory(const QString &key);

// The code a "生成编码" proposes after code: the number rounded to a whole one (a half to the even
// one) plus one, without leading zeros; code itself when it is no number or the next code would
// pass maxCode.
QString NextCodeText(const QString &code, qint64 maxCode);

// ---- Items -----------------------------------------------------------------------------------------

struct ItemFields {
    QString name, unit, unit2, pinyin, code, warning; // as typed
};

inline const QString kNoStoreCategory = QStringLiteral("请先维护商品类别后再维护商品！");
inline const QString kWarningNotNumber = QStringLiteral("库存预警值必须是数字！");
// The stock level below which an item is reported short: below 0 it would never be reached.
inline const QString kWarningNegative = QStringLiteral("库存预警值不能小于0！");
inline const QString kItemCodeTaken = QStringLiteral("您输入的编码与其他商品的编码重复");
inline const QString kItemInUse = QStringLiteral("此商品已有库房记录，不能删除！");
inline const QString kItemMoveGone = QStringLiteral("该商品或所选类别已被删除，不能改类别！");

// The items of a category for the list: spname_cn, spunit, spunit2, spticheng, spyxnum, spzjnum,
// sprfnbr, in key order.
std::shared_ptr<db::RecordSet> ReadItems(const QString &categoryKey, QString *status);
// The names of every unit.
QString ReadUnits(QStringList *units);

// Which box a refused save sends the focus to.
enum class ItemBox { None, Name, Unit, Unit2, Pinyin, Code, Warning };

// Saves an item: the row of key (its category stays), or a new row under categoryKey (key empty;
// *writtenKey gets its key). Refusals, in order: kNoStoreCategory (no or no longer a storeroom
// category), "名称不可为空！", "单位不可为空！", "辅助单位不可为空！", "拼音码不可为空！", "编码不可为空！",
// "库存预警值不可为空！", kWarningNotNumber, kWarningNegative, kItemCodeTaken (another storeroom item
// bears the code). A new item holds its category against a delete at another station until it is
// written (db::Reference).
db::Outcome SaveItem(const QString &key, const QString &categoryKey, const ItemFields &fields,
                     QString *writtenKey = nullptr, ItemBox *focus = nullptr);
// Deletes an item under its write lock, which a line staged for it holds (LineItem); refused with
// kItemInUse while a valid voucher (also archived), a settlement or a staged line names it.
db::Outcome DeleteItem(const QString &key);
// Moves an item into another storeroom category, held as a new item's is; kItemMoveGone when the
// item or the category is gone.
db::Outcome MoveItem(const QString &key, const QString &categoryKey);

} // namespace lumora::stock
