#pragma once
// frmuser "用户管理": the unit tree, the users linked to the unit last clicked, and the boxes of one
// user. A name typed proposes its pinyin initials as the login id; the password box never shows a
// stored password. "权限", "用户组" and "组织机构" open the grant trees of the list's current user,
// which a "保存" makes the user just saved.
#include "accessdesk/treelistform.h"

class QComboBox;

namespace lumora::accessdesk {

class UserForm : public TreeListForm {
    Q_OBJECT
public:
    explicit UserForm(QWidget *parent = nullptr);

    // Lists the unit's users.
    void loadlist(const QString &unitKey) override;

private:
    void loadtree();
    void showRow(int row) override;
    void clearRow() override { newUser(); }
    void newUser();
    void save();
    void remove();

    QString currentUnit_;
    QLineEdit *key_, *name_, *loginId_, *password_, *discount_, *remark_;
    QComboBox *state_;
};

} // namespace lumora::accessdesk
