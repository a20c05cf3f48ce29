#pragma once
// 标准上菜时间管理: the standard serving time of each menu item, in minutes, chosen by category. The
// pass counts down from it and the serving-time statistics compare with it. After a save the list is
// read again and the saved item stays current, so that a second save writes the same item.
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::kitchendesk {

class StandardTimesForm : public QWidget {
    Q_OBJECT
public:
    explicit StandardTimesForm(QWidget *parent = nullptr);

    // Loads the items of the category into the grid and makes the last one current.
    void refreshrecord(const QString &categoryKey);

    platform::ListGrid *grid() const { return grid_; }
    // The key (sprfnbr) of the current item, empty when none is current.
    QString currentItemKey() const;

private:
    void load();
    void save();
    void search();
    void showCurrent(int row);
    // Reads the category's items again and makes the item current (the last one when it is gone).
    void reload(const QString &categoryKey, const QString &itemKey);

    QComboBox *names_;         // Combo2
    QComboBox *keys_;          // Combo1, hidden
    QLineEdit *minutes_;       // Text5
    QLineEdit *find_;          // Text3
    QLabel *count_;            // Label19
    platform::ListGrid *grid_; // DataGrid1
    QPushButton *save_;        // Command2
    bool loaded_ = false;
};

} // namespace lumora::kitchendesk
