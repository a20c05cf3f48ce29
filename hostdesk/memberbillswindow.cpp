#include "hostdesk/memberbillswindow.h"

namespace lumora::hostdesk {

void RunMemberBillHistory(const QString &, QWidget *) {}

} // namespace lumora::hostdesk
