#pragma once
// The caller-ID poll of the reception desk's main window: reads the caller-ID source that
// config.ini names, logs every call into kovarin_ldjl and, for a user who may see the log, reopens
// the call-log window.
#include <QObject>

class QWidget;

namespace lumora::hostdesk {

class CallerIdSource;

class CallerIdPoll : public QObject {
    Q_OBJECT
public:
    // window: the main window, parent of the call-log window the poll opens.
    explicit CallerIdPoll(QWidget *window);
    ~CallerIdPoll() override;
    // Opens the source config.ini names; a desk without one does nothing.
    void start();
    // Listens to source (made a child of the poll) in place of the configured one.
    void start(CallerIdSource *source);
    void stop();

    // The source listened to; nullptr before start() or without one configured.
    CallerIdSource *source() const { return source_; }

signals:
    // A call was written into the log.
    void callLogged();

private:
    void call(int line, const QString &number);
    void failure(const QString &message);

    QWidget *window_;
    CallerIdSource *source_ = nullptr;
    bool failureShown_ = false; // the box was shown for this source once
};

} // namespace lumora::hostdesk
