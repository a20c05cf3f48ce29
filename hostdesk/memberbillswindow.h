#pragma once
// 消费记录 (frmzhangdanchaxun): a member's completed bills and their lines, modal.
#include <QString>

class QWidget;

namespace lumora::hostdesk {

// Shows the bill history of the member memberKey modally over parent.
void RunMemberBillHistory(const QString &memberKey, QWidget *parent);

} // namespace lumora::hostdesk
