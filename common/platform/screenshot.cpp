/*
 * Waits in an application-wide event filter for the first window to show, then saves its picture
 * from a delayed timer and, if asked, ends the program. InstallFirstWindowScreenshot() reads the
 * settings from the environment and leaves the filter to qApp, which owns it.
 */
#include "platform/screenshot.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace lumora::platform {

namespace {

class FirstWindowWatcher : public QObject {
public:
    FirstWindowWatcher(QString path, bool quit) : path_(std::move(path)), quit_(quit) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (done_ || event->type() != QEvent::Show)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !widget->isWindow())
            return false;
        // Set before the delay, so a dialog shown within the 500 ms starts no second picture.
        done_ = true;
        QPointer<QWidget> window(widget);
        // Let the window lay itself out and paint before it is grabbed.
        QTimer::singleShot(500, this, [this, window] {
            // The window may be deleted during the delay; the picture is then skipped, but quit_
            // still ends the program.
            if (window) {
                const bool saved = SaveWindowPicture(window, path_);
                std::fprintf(stderr, "%s %s\n", saved ? "screenshot:" : "screenshot failed:",
                             QFile::encodeName(path_).constData());
            }
            if (quit_)
                QCoreApplication::exit(0);
        });
        return false;
    }

private:
    QString path_;
    bool quit_;
    bool done_ = false;
};

} // namespace

bool SaveWindowPicture(QWidget *window, const QString &path) {
    // save() creates no folders, so they are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return window->grab().save(path, "PNG");
}

void InstallFirstWindowScreenshot() {
    const QString path = qEnvironmentVariable("LUMORA_SCREENSHOT");
    if (path.isEmpty() || !qApp)
        return;
    auto *watcher =
        new FirstWindowWatcher(path, qEnvironmentVariable("LUMORA_SCREENSHOT_QUIT") == QLatin1String("1"));
    watcher->setParent(qApp);
    qApp->installEventFilter(watcher);
}

} // namespace lumora::platform
