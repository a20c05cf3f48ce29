#pragma once
// The one writer of new bill lines, inside the caller's transaction: a line as it is ordered
// ("未存", "未打印", "叫起", no markup, dehcnum the table-count factor 1, its key from the key drawer,
// its amounts by AmountsOf), the promotion links of its category, and the component lines of a set
// menu. The open of a table, the bill window's adds and, later, the reception desk all write lines
// through it. No widgets here.
#include "db/decimal.h"

#include <QString>

namespace lumora::frontcounter {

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

// What a writer answers when a quantity or an amount outgrows its column; nothing is written then.
inline const QString kLineOutOfRange = QStringLiteral("商品数量或金额超出范围！");

// Inserts the line on the bill; *lineKey receives its key. Answers "OK", kLineOutOfRange or the status.
QString InsertNewLine(const QString &billKey, const NewLine &line, const OrderTaker &taker, QString *lineKey);

// The promotion links of a line: one per promotion type of the category.
QString LinkLinePromotions(const QString &lineKey, const QString &category);

// The components of a set item, each a line of its own at the component's price without discount
// or promotion links, its quantities the set's times the component's. *lastKey, when given, receives
// the key of the last component written.
QString InsertSetComponents(const QString &billKey, const QString &setItem, db::Quantity times,
                            db::Quantity times2, const OrderTaker &taker, QString *lastKey = nullptr);

} // namespace lumora::frontcounter
