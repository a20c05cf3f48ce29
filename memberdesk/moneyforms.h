#pragma once
// The two windows that move a member's money and points away from the till: "充值/还款管理"
// (frmchuzhi, top-ups and repayments) and "积分兑换管理" (frmjfdh, point exchanges). Each lists the
// member's valid rows, records new ones and voids the current one; the statements are in
// membermoney.h. After a save or a void the member window that opened them reads its list again.
#include "members/membermoney.h"
#include "platform/recordsetmodel.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::memberdesk {

class MemberForm;

// What both windows share: the member's name, the number box Text2, the date, the remark, the list
// and the buttons 新建/保存/作废/退出.
class LedgerForm : public QDialog {
    Q_OBJECT
public:
    QString hgrfnbr, hgname; // the member
    // Shows the member's name and lists the member's valid rows.
    void refreshrecord();

protected:
    LedgerForm(const QString &objectName, const QString &caption, const QString &numberLabel,
               const QString &dayLabel, MemberForm *opener, QWidget *parent);

    virtual QString readRows(std::shared_ptr<db::RecordSet> *rows) = 0;
    virtual QVector<platform::GridColumn> columns() const = 0;
    virtual int keyColumn() const = 0;
    virtual db::Outcome saveEntry() = 0;
    virtual db::Outcome voidEntry(const QString &key) = 0;
    virtual void newEntry() = 0;

    void save();
    void voidCurrent();
    void afterChange(const QString &message);

    QPointer<MemberForm> opener_;
    platform::ListGrid *grid_;
    QLabel *count_;
    QLineEdit *memberName_, *number_, *remark_;
    QDateEdit *day_;
    QPushButton *create_;
    QGridLayout *boxes_;
};

// "充值/还款管理": the amount is added to the balance.
class TopUpForm : public LedgerForm {
    Q_OBJECT
public:
    explicit TopUpForm(MemberForm *opener = nullptr, QWidget *parent = nullptr);

protected:
    QString readRows(std::shared_ptr<db::RecordSet> *rows) override;
    QVector<platform::GridColumn> columns() const override;
    int keyColumn() const override { return 4; }
    db::Outcome saveEntry() override;
    db::Outcome voidEntry(const QString &key) override;
    void newEntry() override;
};

// "积分兑换管理": the points are taken off the member; choosing a type offers its points.
class ExchangeForm : public LedgerForm {
    Q_OBJECT
public:
    explicit ExchangeForm(MemberForm *opener = nullptr, QWidget *parent = nullptr);

protected:
    QString readRows(std::shared_ptr<db::RecordSet> *rows) override;
    QVector<platform::GridColumn> columns() const override;
    int keyColumn() const override { return 5; }
    db::Outcome saveEntry() override;
    db::Outcome voidEntry(const QString &key) override;
    void newEntry() override;

private:
    QComboBox *types_, *typeKeys_, *typePoints_;
};

} // namespace lumora::memberdesk
