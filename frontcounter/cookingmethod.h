#pragma once
// The cooking-method dialog 做法 of one bill line: the methods of the line's item and its category
// (or all methods) to pick into the method box, which "确认" writes into the line. The bill window
// opens it for each chosen unsaved line and after an add; the reception desk opens the same dialog.
#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace lumora::frontcounter {

class CookingMethodDialog : public QDialog {
    Q_OBJECT
public:
    explicit CookingMethodDialog(QWidget *parent = nullptr);

    // The line, its item name (Text3) and its current method text (Text1).
    void setLine(const QString &lineKey, const QString &itemName, const QString &method);
    void setItemKey(const QString &itemKey);
    // Fills the method list with the item's own methods, or all methods when it has none.
    void Loadzf();

    // "全部做法", a pick from the list (the current entry), "确认".
    void showAllMethods();
    void pickCurrent();
    void confirm();

private:
    void fill(const QString &status, const QStringList &names);

    QString lineKey_, itemKey_;
    QLineEdit *name_;     // Text3
    QListWidget *list_;   // ListView2
    QLineEdit *method_;   // Text1
    QPushButton *own_;    // Command2 个性做法
    QPushButton *all_;    // Command1 全部做法
    QPushButton *ok_;     // Command5 确认
    QPushButton *cancel_; // Command4 取消
};

// Opens the dialog fresh and modally on the line, as every opener does, and returns once it has
// closed.
void RunCookingMethodDialog(const QString &lineKey, const QString &itemKey, const QString &itemName,
                            const QString &method, QWidget *parent);

} // namespace lumora::frontcounter
