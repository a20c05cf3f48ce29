#include "hostdesk/queuenumberwindow.h"

namespace lumora::hostdesk {

void ShowQueueNumbers(QWidget *) {}

} // namespace lumora::hostdesk
