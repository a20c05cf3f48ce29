#pragma once
// frmuser "用户管理": the unit tree, the users linked to the unit last clicked, and the boxes of one
// user. A name typed proposes its pinyin initials as the login id; the password box never shows a
// stored password. "权限", "用户组" and "组织机构" open the grant trees of the list's current user.
#include "accessdesk/granttree.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace lumora::platform {
class RecordSetModel;
}

namespace lumora::accessdesk {

class NodeTree;

class UserForm : public QWidget {
    Q_OBJECT
public:
    explicit UserForm(QWidget *parent = nullptr);

    void expandtree(const QString &nodeKey);
    void loadlist(const QString &unitKey);
    const QString &currentUnitKey() const { return currentUnit_; }
    ListRow currentRow() const;

private:
    void loadtree();
    void showRow(int row);
    void newUser();
    void save();
    void remove();

    QString currentUnit_;
    NodeTree *tree_;
    QTableView *grid_;
    platform::RecordSetModel *model_;
    QLabel *count_;
    QLineEdit *key_, *name_, *loginId_, *password_, *discount_, *remark_;
    QComboBox *state_;
};

} // namespace lumora::accessdesk
