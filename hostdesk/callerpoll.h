#pragma once
// The caller-ID poll of the reception desk's main window: reads the caller-ID source that
// config.ini names, logs every call into kovarin_ldjl and, for a user who may see the log, reopens
// the call-log window.
#include <QObject>

class QWidget;

namespace lumora::hostdesk {

class CallerIdPoll : public QObject {
    Q_OBJECT
public:
    // window: the main window, parent of the call-log window the poll opens.
    explicit CallerIdPoll(QWidget *window);
    // Opens the source config.ini names; a desk without one does nothing.
    void start();
    void stop();

signals:
    // A call was written into the log.
    void callLogged();

private:
    QWidget *window_;
};

} // namespace lumora::hostdesk
