#pragma once
// The three short lists members and their transactions point to: member categories
// (kovarin_hytype), card types with their terms (kovarin_hyktype) and point-exchange types
// (kovarin_jfdhtype). One pattern: a name, a remark and, for two of them, number boxes. No widgets
// here; the list window (memberdesk/listmasterform.h) only shows what these calls answer.
#include "db/connection.h"
#include "db/recordset.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace lumora::members {

enum class MemberList { Categories, CardTypes, ExchangeTypes };

// A number of a list: its column, what "新建" puts into its box and the message of a box that is
// empty or holds no number.
struct ListNumber {
    QString column, newValue, badMessage;
    bool rate = false;         // a discount rate: 1 to 100
    QString negativeMessage{}; // set: a value below 0 (a limit, a standard, a count) is refused with it
};

// Everything that tells one list from the others (the window's names, labels and grid are
// memberdesk's).
struct ListMaster {
    QString table, keyColumn, prefix, nameColumn, remarkColumn;
    QString emptyNameMessage;
    QVector<ListNumber> numbers; // in the order of the window's number boxes
    QVector<int> checkOrder;     // positions in numbers, in the order "保存" checks them
    QStringList listColumns;     // name first, key last
};
const ListMaster &ListMasterOf(MemberList list);

// The refusal of a discount rate outside 1 to 100.
inline const QString kRateOutOfRange = QStringLiteral("折扣率必须在1到100之间！");
// A category or card type that members still name is kept.
inline const QString kCategoryInUse = QStringLiteral("此类型下已有会员存在，不能删除！");
inline const QString kCardTypeInUse = QStringLiteral("此卡类型下已有会员存在，不能删除！");

// Every row of the list, unsorted, in the columns of listColumns.
QString ReadListMaster(MemberList list, std::shared_ptr<db::RecordSet> *rows);

// The boxes of one row as typed: numbers in the order of ListMaster::numbers.
struct ListRow {
    QString key; // empty: a new row
    QString name, remark;
    QStringList numbers;
};

// The first check that stops a save (a name empty or with a control character, db::kControlInName,
// then the number boxes): the message, and in *badColumn the column of the box that gets the focus
// (the name's or a number's). Empty when the row may be saved.
QString CheckListRow(MemberList list, const ListRow &row, QString *badColumn = nullptr);

// Checks the row, then updates the row of its key or inserts one under a key from the key drawer.
// A refused check answers refused with its message; a row deleted meanwhile is refused too.
db::Outcome SaveListRow(MemberList list, const ListRow &row, QString *writtenKey = nullptr);

// Deletes the row of key, refused while members name it (categories and card types).
db::Outcome DeleteListRow(MemberList list, const QString &key);

} // namespace lumora::members
