#include "hostdesk/callerpoll.h"

#include <QWidget>

namespace lumora::hostdesk {

CallerIdPoll::CallerIdPoll(QWidget *window) : QObject(window), window_(window) {}

void CallerIdPoll::start() {}

void CallerIdPoll::stop() {}

} // namespace lumora::hostdesk
