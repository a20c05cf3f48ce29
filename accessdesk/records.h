#pragma once
// The statements of the rights administration: the three trees (organisation units, user groups,
// rights), the link rows of kovarin_udrrrelation and the users. Every call answers "OK", a status
// text of the database, or the message a window shows for bad input; windows only show them.
#include "db/recordset.h"

#include <QSet>
#include <QString>
#include <QVector>
#include <memory>

namespace lumora::accessdesk {

// One of the three tree tables: its columns, key prefix, root sentinel (no row of the table) and the
// column of kovarin_udrrrelation that names its rows.
struct TreeTable {
    QString table, key, parent, name, remark;
    QString prefix, root;
    QString linkColumn;
};
const TreeTable &UnitTable();  // kovarin_department, "dp", "dp00", dpnbr
const TreeTable &GroupTable(); // kovarin_role, "rl", "rl00", rlnbr
const TreeTable &RightTable(); // kovarin_right, "rt", "rt00", rtnbr

struct TreeRow {
    QString key, parent, name; // trimmed
};

// Every row of the table.
QString ReadTreeRows(const TreeTable &table, QVector<TreeRow> *rows);
// The children of a node for the list: name, remark, key, parent.
std::shared_ptr<db::RecordSet> ReadChildRows(const TreeTable &table, const QString &parentKey,
                                             QString *status);
// A new row under parentKey with a key drawn from the table; *newKey gets it. The parent (unless it
// is the root) is held against its delete at another station until the row is written
// (db::Reference): one that is gone is refused with kParentGone.
QString CreateTreeRow(const TreeTable &table, const QString &parentKey, const QString &name,
                      const QString &remark, QString *newKey);
// Name and remark of a row; its parent never changes. A row no longer there (another station
// deleted it) answers "该记录已被删除，不能保存！" and nothing is written.
QString RenameTreeRow(const TreeTable &table, const QString &key, const QString &name, const QString &remark);
QString CountChildRows(const TreeTable &table, const QString &key, int *count);
// The users linked to a unit or a group (user-unit or user-group rows).
QString CountLinkedUsers(const TreeTable &table, const QString &key, int *count);
// What keeps a tree row from its delete: rows under it (children) and, when given, users linked to
// it (users); each is refused with its text.
struct TreeRowUses {
    QString children = QStringLiteral("请先删除下级后再删除！");
    QString users{};
};
// The row and every link row that names it, in one transaction under the row's write lock, which a
// new row under it and a link to it hold (db::Reference): a key drawn again later inherits nothing.
// Refused, deleting nothing, while a use of `uses` names the row.
QString DeleteTreeRow(const TreeTable &table, const QString &key, const TreeRowUses &uses = {});

inline const QString kParentGone = QStringLiteral("上级已被删除，不能保存！");
inline const QString kLinkedRowGone = QStringLiteral("所选的记录已被删除！");

// Link rows pair two keys and leave the other two columns empty. The columns are "usnbr", "dpnbr",
// "rlnbr" and "rtnbr"; any other name is refused.
//
// Leaves exactly one row for the pair, whatever was there before (one transaction). Both rows the
// pair names (a user, a unit, a group or a right; a tree's root is no row) are held against their
// delete at another station until the link is written: one that is gone is refused with
// kLinkedRowGone.
QString Link(const QString &subjectColumn, const QString &subjectKey, const QString &nodeColumn,
             const QString &nodeKey);
// Removes every row of the pair.
QString Unlink(const QString &subjectColumn, const QString &subjectKey, const QString &nodeColumn,
               const QString &nodeKey);
// The node keys paired with the subject.
QString LinkedKeys(const QString &subjectColumn, const QString &subjectKey, const QString &nodeColumn,
                   QSet<QString> *keys);

// The administrator's login id: no list shows that user and nothing here deletes it.
inline const QString kAdminLogin = QStringLiteral("admin");

struct UserFields {
    QString name, loginId, password, state, lowestDiscount, remark; // as typed
};

// The users linked to a unit (the root "dp00" included), without the administrator: usname,
// uslogid, usflag, uszkl, usdesc, usrfnbr.
std::shared_ptr<db::RecordSet> ReadUnitUsers(const QString &unitKey, QString *status);
// A user with a user-unit link to each unit it is listed under; users linked to no unit are left out.
struct UnitUser {
    QString unit, key, name;
};
QString ReadUsersByUnit(QVector<UnitUser> *users);

// Creates the user (userKey empty, linked to unitKey in the same transaction; *createdKey gets
// the new key) or modifies it (an empty password keeps the stored one). Refusals: "姓名不可为空！",
// "登录ID不可为空！", "登录ID已经存在！", "密码不可为空！" (a new user, or one whose row holds no
// password: nobody is saved with an empty password), "最低打折必须是数字！" (also for an empty box,
// except at a user whose row holds no lowest discount, which it keeps so), "最低打折必须在0到100之间！"
// (a percent; 0 is no limit), and "该记录已被删除，不能保存！" when the user to modify is no longer
// there. The login id test and the write run under one lock, so that two stations never both give
// one login id.
QString SaveUser(const QString &userKey, const UserFields &fields, const QString &unitKey,
                 QString *createdKey = nullptr);
// The user row, its link rows and its storerooms (kovarin_ufrelation), in one transaction under the
// user's write lock, which a save that names the user holds; the administrator is never deleted.
QString DeleteUser(const QString &userKey);

} // namespace lumora::accessdesk
