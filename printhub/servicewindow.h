#pragma once
// frmmain_server: the print service's one window. At start it reads the house name, puts its signal
// light into the system tray and starts polling the print queue once a second; the window withdraws
// into the tray and comes back when the light is clicked. Where the desktop has no tray the window
// stays on the screen. It shows whether the service runs, how many requests wait, and, in red with
// the light held on red, the requests that failed to print and why, until they print or are deleted:
// the operator can print one again at once or delete it. The printing itself runs on the workers of
// PrintWorkers, one per printer; a poll only wakes them.
#include "printhub/dispatcher.h"

#include <QIcon>
#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QSystemTrayIcon;
class QTableWidget;
class QTimer;

namespace lumora::printhub {

inline const QString kServiceCaption = QStringLiteral("Lumora餐饮管理软件-printhub");
inline const QString kStateRunning = QStringLiteral("启动");
inline const QString kStateStopped = QStringLiteral("停止");
inline const QString kAskExit =
    QStringLiteral("退出打印服务器将不能进行所有的打印操作，您确认要退出打印服务器吗？");
inline const QString kAskClearQueue = QStringLiteral("您确认要删除打印队列吗？");
inline const QString kServiceClosed = QStringLiteral("打印服务器已经关闭，所有的打印操作都不能进行！");
inline const QString kNoDatabase = QStringLiteral("无法连接数据库：");

class ServiceWindow : public QWidget {
    Q_OBJECT
public:
    // check, when given, is how the workers see a printer come back (PrintWorkers).
    explicit ServiceWindow(RendererRegistry renderers, PrinterCheck check = {}, QWidget *parent = nullptr);
    ~ServiceWindow() override;

    // Start-up: the log folder, the house name, the tray light, the polling, and the window hidden
    // into the tray. Answers false when the house name could not be read: the status was shown, and
    // the window stays on the screen, stopped, without a light.
    bool startUp();

    // The buttons' actions.
    void startService(); // 启动服务
    void stopService();  // 停止服务
    void hideManager();  // 隐藏管理器
    void openProfiles(); // 打印机管理
    void clearQueue();   // 清除打印队列
    void askToExit();    // 退出系统
    void retryFailed();  // 重新打印: the failed request chosen in the list
    void deleteFailed(); // 删除此请求

    // One tick of the queue poll: a pass unless one is running, then the queue's state shown.
    void pollOnce();
    // One tick of the light: the next lamp, or the red lamp held while a request is failed.
    void nextIcon();

    bool running() const;
    int iconFrame() const { return iconFrame_; }
    bool hasTrayIcon() const { return tray_ != nullptr; }
    PrintWorkers &workers() { return *workers_; }
    // The three pictures of the light: green, yellow, red lamp lit.
    static QIcon LampIcon(int frame);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showQueueState();
    void showFailedList(bool anyFailed);
    QString chosenFailedKey() const;
    void showIcon();

    std::unique_ptr<PrintWorkers> workers_;
    QLabel *state_ = nullptr;
    QLabel *count_ = nullptr;
    QLabel *failure_ = nullptr;
    QTableWidget *failedList_ = nullptr;
    QPushButton *retry_ = nullptr;
    QPushButton *remove_ = nullptr;
    QTimer *poll_ = nullptr;
    QTimer *blink_ = nullptr;
    QSystemTrayIcon *tray_ = nullptr;
    bool queueBusy_ = false;
    bool failing_ = false;
    bool closed_ = false;
    int iconFrame_ = 0;
    QString lastProblem_;
};

} // namespace lumora::printhub
