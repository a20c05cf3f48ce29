#include "hostdesk/calllogwindow.h"

namespace lumora::hostdesk {

void ShowCallLog(QWidget *) {}

void CloseCallLog() {}

} // namespace lumora::hostdesk
