#pragma once
// The statements of 商品类别: the menu categories (kovarin_splb rows of kind "商品类"; the storeroom
// keeps its raw-material categories in the same table) and the three link tables of a category:
// its kitchen departments (kovarin_sfrelation), its statistics departments (kovarin_sfrelation1)
// and its cooking methods (kovarin_pzrelation). A category that anything still names is not
// deleted: those rows would be left naming nothing. No widgets here.
#include "db/recordset.h"
#include "masterdata/linktable.h"
#include "masterdata/listtable.h"

#include <QString>
#include <memory>

namespace lumora::masterdata::category {

inline const QString kMenuKind = QStringLiteral("商品类");

// The categories of one kind (the chosen value): usname, usorder, usrfnbr, usggsl by usorder. The
// name, the code (an OrderNumber) and the flag are edited; a new category takes the kind, drawn
// "lb" keys count over both kinds. Its uses: everything that names a category.
ListTable Categories();

// usname, usorder, usrfnbr, usggsl of the categories of one kind, by usorder; nullptr and the
// status text on failure.
std::shared_ptr<db::RecordSet> LoadCategories(const QString &kind, QString *status);

// The menu categories as the other forms list them: usrfnbr, usname, by usorder or in the
// database's order.
std::shared_ptr<db::RecordSet> LoadMenuCategories(bool byOrder, QString *status);

// Updates the category of key (name, code, flag; never its kind or key), or inserts one of kind
// under a newly drawn "lb" key when key is empty. Texts are stored trimmed; code must be an
// OrderNumber. A category that is gone is refused with kRowGone.
QString SaveCategory(const QString &key, const QString &name, const QString &code, const QString &flag,
                     const QString &kind, QString *newKey = nullptr);

// What still names the category (its items, links, groups, promotion types, the storerooms' lists,
// the pass): the refusal to show, empty when nothing does. A failing statement answers its status
// text in *status.
QString InUse(const QString &key, QString *status);

// Deletes the category, only while nothing names it (checked in the same statement): "OK", the
// refusal of what names it, or the status text.
QString DeleteCategory(const QString &key);

// The link tables of the category form.
LinkTable KitchenDepartments();
LinkTable StatisticsDepartments();
LinkTable CookingMethods();

// Every department (fkrfnbr, fkname), kitchen stations and storerooms alike, in the database's order.
QVector<LinkRow> LoadDepartmentCandidates(QString *status);

} // namespace lumora::masterdata::category
