#pragma once
// The member window "会员管理" (frmhychx): the member list narrowed by category, name, phone and
// card number, and the buttons that open the windows of the current member. The statements are in
// members.h.
#include "members/members.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::memberdesk {

// What the buttons of the later windows say while those windows are not there yet.
inline const QString kNotBuiltYet = QStringLiteral("该功能尚未完成！");

class MemberForm : public QWidget {
    Q_OBJECT
public:
    // Builds the window, fills the category filter and runs the query.
    explicit MemberForm(QWidget *parent = nullptr);

    // The query with the filters as they stand ("查询"); the dialogs call it after a save.
    void Command5_Click();

    platform::ListGrid *grid() const { return grid_; }
    // The current member's key and name, trimmed; empty when there is none.
    QString currentKey() const;
    QString currentName() const;

private:
    void openNew();
    void openChange();
    void openCards();
    void openTopUps();
    void openExchanges();
    void remove();

    platform::ListGrid *grid_;
    QLabel *count_;
    QComboBox *categories_;
    QComboBox *categoryKeys_;
    QLineEdit *name_, *card_, *phone_;
};

} // namespace lumora::memberdesk
