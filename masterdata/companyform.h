#pragma once
// 企业信息: the house's own particulars, the one row of kovarin_qyxx, in a set of boxes with
// "新建" (Command2), "保存" (Command1) and "退出" (Command4). The other programs head their reports
// and printed documents with the company name kept here.
#include <QStringList>
#include <QWidget>

class QLineEdit;

namespace lumora::masterdata {

// The nine edited columns, in the order LoadCompany and SaveCompany give and take their values.
const QStringList &CompanyColumns();

// The first row's values, trimmed, NULL as the empty text; *values stays empty when the table
// has no row. Answers "OK" or the status text.
QString LoadCompany(QStringList *values);

// Writes the values (trimmed) into every row of the table; with no row there, inserts the one
// row under a newly drawn key. One transaction. Answers "OK" or the status text.
QString SaveCompany(const QStringList &values);

class CompanyForm : public QWidget {
    Q_OBJECT
public:
    explicit CompanyForm(QWidget *parent = nullptr);

    void loadCompany();

private:
    void newCompany();
    void save();

    QVector<QLineEdit *> boxes_; // in the order of CompanyColumns()
};

} // namespace lumora::masterdata
