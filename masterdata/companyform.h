#pragma once
// 企业信息: the house's own particulars, the one row of kovarin_qyxx, in a set of boxes with
// "新建" (Command2), "保存" (Command1) and "退出" (Command4). The other programs head their reports
// and printed documents with the company name kept here. The statements are in companytable.h.
#include <QVector>
#include <QWidget>

class QLineEdit;

namespace lumora::masterdata {

class CompanyForm : public QWidget {
    Q_OBJECT
public:
    // Builds the form, then opens it (load).
    explicit CompanyForm(QWidget *parent = nullptr);

    // The opening: the company row into the boxes.
    void load();
    // Reads the row into the boxes (at opening and after a save); with no row the boxes keep what
    // they hold.
    void loadCompany();

private:
    void newCompany();
    void save();

    QVector<QLineEdit *> boxes_; // in the order of CompanyColumns()
};

} // namespace lumora::masterdata
