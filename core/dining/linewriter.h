#pragma once
// The one writer of new bill lines, inside the caller's transaction: a line as it is ordered
// ("未存", "未打印", "叫起", no markup, dehcnum the table-count factor 1, its key from the key drawer,
// its amounts by AmountsOf), the promotion links of its category, and the component lines of a set
// menu. The open of a table, the bill window's adds and, later, the reception desk all write lines
// through it. No widgets here.
#include "db/decimal.h"

#include <QString>
#include <QStringList>

namespace lumora::dining {

struct NewLine {
    QString item, name, unit, unit2; // despnbr, despname, deunit, deunit2
    db::Money price;
    db::Quantity quantity, quantity2;
    db::Rate discount = db::Rate::Whole(100);
};

// Who ordered the line: deczyid and deczyname.
struct OrderTaker {
    QString key;
    QString name;
};

// What a writer answers when the line's item is no longer on the menu (deleted at another station
// after this one read its item list); nothing is written then.
inline const QString kItemGone = QStringLiteral("该商品已被删除！");

// Inside the caller's transaction: holds the write locks of these items until it ends, the lock an
// item's delete takes (masterdata's LockItems), in one order on every station. A writer of several
// lines takes them together before it writes, so two writers never wait for each other in a circle.
QString LockLineItems(const QStringList &items);

// LockLineItems of these items together with the components of those that are set menus, in that
// one order: a writer of a set's line holds its components from the start. A set menu's save
// (masterdata's AddSetComponent) holds the set and the component in key order, and a component's key
// is most often below its set's, so a writer that held the set and waited for a component would
// wait in a circle with it. The writers of lines take this before their first line.
QString LockLineItemsWithComponents(const QStringList &items);

// Inserts the line on the bill; *lineKey receives its key. The line's item must still be there:
// under the item's lock, so an item's delete, which refuses an item a bill line names, either comes
// before and the line is refused with kItemGone, or comes after and is refused itself. Answers "OK",
// "商品：" + name + "，" + LineQuantityRefusal for figures its columns cannot hold (nothing is written
// then), kItemGone or the status.
QString InsertNewLine(const QString &billKey, const NewLine &line, const OrderTaker &taker, QString *lineKey);

// The promotion links of a line: one per promotion type of the category.
QString LinkLinePromotions(const QString &lineKey, const QString &category);

// The components of a set item, each a line of its own at the component's price without discount
// or promotion links, its quantities the set's times the component's, all components' items locked
// together first. *lastKey, when given, receives the key of the last component written.
QString InsertSetComponents(const QString &billKey, const QString &setItem, db::Quantity times,
                            db::Quantity times2, const OrderTaker &taker, QString *lastKey = nullptr);

} // namespace lumora::dining
