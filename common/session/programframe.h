#pragma once
// The main window frame of a program: a multiple-document frame, opened maximised, whose client area shows
// the program's background picture, with the caption "Lumora餐饮管理软件-" + program (and the user for the
// two desks), an optional toolbar strip for the frame's buttons and an optional status bar whose date and
// time panels keep themselves up to date. Each program's own main window builds on it.
#include <QMainWindow>

#include <functional>

class QLabel;
class QMdiArea;
class QPushButton;
class QToolBar;

namespace lumora::session {

class ProgramFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit ProgramFrame(const QString &program, const QString &formName = QStringLiteral("MDIForm1"),
                          QWidget *parent = nullptr);

    QMdiArea *mdiArea() const { return mdi_; }

    // A push button on the toolbar strip Toolbar1.
    QPushButton *addFrameButton(const QString &objectName, const QString &caption);
    // Shows or hides a button of the strip (a widget on a toolbar is shown through its action).
    void setFrameButtonVisible(QPushButton *button, bool visible);
    // "修改密码" and, for the programs that sign in again, "退出系统" with their usual actions.
    QPushButton *addPasswordButton(const QString &objectName,
                                   const QString &caption = QStringLiteral("修改密码"));
    QPushButton *addSignOutButton(const QString &objectName);
    // StatusBar1: panel 1 the program's line with its version, panels 2 and 3 the date and the time.
    void addStatusPanels(const QString &line);

    // Opens a form as a maximised child window, one instance per item: the instance the item opened
    // before goes (whatever it showed is dropped) and a fresh one comes.
    QWidget *openChild(const QString &item, const std::function<QWidget *()> &make);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A frame that does not open maximised opens in the middle of its screen, its frame inside it.
    void showEvent(QShowEvent *event) override;
    // Closing the frame closes every child window first.
    void closeEvent(QCloseEvent *event) override;

private:
    void paintBackground();

    QString program_;
    QMdiArea *mdi_;
    QToolBar *toolbar_ = nullptr;
    bool placed_ = false;
};

// The single window of a program without a sign-in (printhub, handheldhub, mallupload): the
// caption and the program's picture; the program's controls come on top of it.
class ProgramWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ProgramWindow(const QString &program, const QString &formName = QStringLiteral("Form1"),
                           QWidget *parent = nullptr);
};

// The version every program shows.
QString SuiteVersion();

} // namespace lumora::session
