#pragma once
// frmstartup: the start-up window of the programs with a sign-in. It shows the program's picture
// and closes on a click, on a key that types a character, or after 3000 ms (passdesk waits for
// the click or the key); when it closes it reports closed() once.
#include <QTimer>
#include <QWidget>

namespace lumora::session {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(const QString &program, QWidget *parent = nullptr);

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void finish();

    QPixmap picture_;
    QTimer *timer_;
    bool done_ = false;
};

} // namespace lumora::session
