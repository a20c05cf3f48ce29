#pragma once
// The statements of 类别分组: the groups of menu categories under which the reports total their
// sales (kovarin_splbfz) and the group's member categories (kovarin_ssrelation). A group that still
// has members is not deleted: their rows would be left naming no group. No widgets here.
#include "db/recordset.h"
#include "masterdata/linktable.h"
#include "masterdata/listtable.h"

#include <QString>
#include <memory>

namespace lumora::masterdata::categorygroup {

// szrfnbr, szname, szorder by szorder; the name and the code (an OrderNumber) are edited.
ListTable Groups();

// szrfnbr, szname, szorder of every group, by szorder; nullptr and the status text on failure.
std::shared_ptr<db::RecordSet> LoadGroups(QString *status);

// Updates the group of key (name and code), or inserts one under a newly drawn "sz" key when key
// is empty. The name is stored trimmed; code must be an OrderNumber. A group that is gone is
// refused with kRowGone.
QString SaveGroup(const QString &key, const QString &name, const QString &code, QString *newKey = nullptr);

// The refusal to show while the group has members, empty when it has none; a failing statement
// answers its status text in *status.
QString InUse(const QString &key, QString *status);

// Deletes the group, only while it has no members (checked in the same statement).
QString DeleteGroup(const QString &key);

// The members' link table: an "ss" key drawn for every row.
LinkTable Members();

// Every menu category as a candidate member (usrfnbr, usname), in the database's order.
QVector<LinkRow> LoadCategoryCandidates(QString *status);

} // namespace lumora::masterdata::categorygroup
