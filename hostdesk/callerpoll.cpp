#include "hostdesk/callerpoll.h"

#include "hostdesk/callerid.h"
#include "hostdesk/calllog.h"
#include "hostdesk/calllogwindow.h"
#include "platform/messages.h"
#include "session/rights.h"
#include "session/session.h"

#include <QWidget>

namespace lumora::hostdesk {

CallerIdPoll::CallerIdPoll(QWidget *window) : QObject(window), window_(window) {}

CallerIdPoll::~CallerIdPoll() {
    stop();
}

void CallerIdPoll::start() {
    stop();
    start(OpenCallerIdSource(this));
}

void CallerIdPoll::start(CallerIdSource *source) {
    stop();
    source_ = source;
    failureShown_ = false;
    if (!source_)
        return;
    source_->setParent(this);
    connect(source_, &CallerIdSource::called, this, &CallerIdPoll::call);
    connect(source_, &CallerIdSource::failed, this, &CallerIdPoll::failure);
    source_->start();
}

void CallerIdPoll::stop() {
    if (!source_)
        return;
    source_->stop();
    source_->disconnect(this);
    delete source_;
    source_ = nullptr;
}

void CallerIdPoll::call(int line, const QString &number) {
    if (platform::ShownFailure(LogCall(line, number), window_))
        return;
    emit callLogged();
    // The log lists every caller and can be emptied: it opens only for a user who may see it.
    const session::RightCheck mayList = session::CheckRight(session::CurrentUser().key, kCallLogRight);
    if (mayList.held)
        ShowCallLog(window_);
    else
        platform::ShownFailure(mayList.status, window_);
}

void CallerIdPoll::failure(const QString &message) {
    // The source says so once per outage and keeps trying; the desk goes on without it. A device
    // that comes and goes shows its box only the first time, later outages go to the log.
    qWarning("%s", qPrintable(message));
    if (failureShown_)
        return;
    failureShown_ = true;
    platform::ShowMessage(message, QStringLiteral("信息"), window_);
}

} // namespace lumora::hostdesk
