#pragma once
// The statements of 促销商品管理: the item categories assigned to a promotion type (kovarin_cxspgl,
// key "uc" and 8 digits). A category stands at most once under one type. No widgets here.
#include "db/recordset.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace lumora::masterdata::promotion {

// The promotion types (cxrfnbr, cxname) by key, or nullptr with the status text.
std::shared_ptr<db::RecordSet> LoadTypes(QString *status);

// The assignments of one type (ucrfnbr, usname, cxname) whose type and category both exist.
std::shared_ptr<db::RecordSet> LoadAssignments(const QString &type, QString *status);

// Assigns the category to the type under a newly drawn key unless it is assigned already (then
// nothing is written and nothing said). The test and the insert are one transaction that holds the
// write lock of the pair, so two stations assigning one category at once leave one assignment. The
// type and the category are held against their delete at another station meanwhile
// (db::Reference): one that is gone is refused with kTypeGone or kCategoryGone. Answers "OK", the
// refusal or the status text.
QString Assign(const QString &type, const QString &category);
inline const QString kTypeGone = QStringLiteral("该促销类别已被删除！");
inline const QString kCategoryGone = QStringLiteral("该类别已被删除！");

// Removes the assignments of these keys, all or none.
QString RemoveAssignments(const QStringList &keys);

} // namespace lumora::masterdata::promotion
