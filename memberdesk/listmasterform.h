#pragma once
// The window of one member list (categories, card types, exchange types): the list of every row
// (DataGrid1, count Label5), the boxes of the current row (hidden key Text2, name Text11, remark
// Text1, number boxes Text3 to Text5) and "新建", "保存", "删除", "退出". The statements are in
// memberlists.h.
#include "members/memberlists.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::memberdesk {

// The box of the window that holds a column CheckListRow names (Text11 for the name, Text3 to Text5
// for the numbers in their order), "" for none.
QString ListMasterBox(members::MemberList list, const QString &column);

class ListMasterForm : public QWidget {
    Q_OBJECT
public:
    // Builds the window and reads its list.
    explicit ListMasterForm(members::MemberList list, QWidget *parent = nullptr);

    void loadList();

private:
    void copyRow(int row);
    void newRow();
    void save();
    void remove();

    members::MemberList list_;
    const members::ListMaster &master_;
    platform::ListGrid *grid_;
    QLabel *count_;
    QLineEdit *key_;
    QLineEdit *name_;
    QLineEdit *remark_;
    QVector<QLineEdit *> numbers_;
};

} // namespace lumora::memberdesk
