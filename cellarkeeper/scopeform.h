#pragma once
// The bar's scope choosers: 类别维护 (the list 酒水类别 of the menu categories) and 库房维护 (the list
// 酒水库房 of the storerooms). Two lists: the candidates (ListView3) and the chosen (ListView2); "<<"
// adds the selected candidates not chosen yet, ">>" removes the selected chosen ones, "保存" replaces
// the stored list in one go.
#include <QWidget>

class QTreeWidget;

namespace lumora::cellarkeeper {

class ScopeForm : public QWidget {
    Q_OBJECT
public:
    explicit ScopeForm(const QString &list, QWidget *parent = nullptr);

private:
    void load();
    void add();
    void remove();
    void save();

    QString list_;
    QTreeWidget *candidates_;
    QTreeWidget *chosen_;
};

QWidget *MakeCategoryScopeForm();
QWidget *MakeStoreroomScopeForm();

} // namespace lumora::cellarkeeper
