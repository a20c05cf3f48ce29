#pragma once
// 类别分组: the groups of menu categories under which the reports total their sales (kovarin_splbfz),
// on the maintenance list pattern, with one link editor for the group's member categories
// (kovarin_ssrelation). A group that still has members is not deleted: their rows would be left
// naming no group.
#include "db/recordset.h"
#include "masterdata/linktable.h"

#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QTableView;
class QTreeWidget;

namespace lumora::platform {
class RecordSetModel;
}

namespace lumora::masterdata {

class LinkEditor;

namespace categorygroup {

// szrfnbr, szname, szorder of every group, by szorder; nullptr and the status text on failure.
std::shared_ptr<db::RecordSet> LoadGroups(QString *status);

// Updates the group of key (name and code), or inserts one under a newly drawn "sz" key when key
// is empty. The name is stored trimmed; code must be an OrderNumber.
QString SaveGroup(const QString &key, const QString &name, const QString &code, QString *newKey = nullptr);

// The refusal to show while the group has members, empty when it has none; a failing statement
// answers its status text in *status.
QString InUse(const QString &key, QString *status);

// Deletes the group, only while it has no members (checked in the same statement).
QString DeleteGroup(const QString &key);

// The members' link table: an "ss" key drawn for every row.
LinkTable Members();

} // namespace categorygroup

class CategoryGroupForm : public QWidget {
    Q_OBJECT
public:
    explicit CategoryGroupForm(QWidget *parent = nullptr);

    // Each clears the column headers of one list and gives it the column "商品类别".
    void MakeColumns1();
    void MakeColumns3();

    // Reads the group list; afterwards the row of keep (else the first) is current.
    void LoadList(const QString &keep = QString());

private:
    void copyRow(int row);
    void newRow();
    void save();
    void remove();
    QString currentKey() const;

    QTableView *grid_;
    platform::RecordSetModel *model_;
    QLabel *count_;
    QLineEdit *name_, *code_, *key_;
    QTreeWidget *chosen_, *candidates_;
    LinkEditor *members_ = nullptr;
};

} // namespace lumora::masterdata
