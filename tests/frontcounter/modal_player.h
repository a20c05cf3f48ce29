#pragma once
// Plays the user in the modal dialogs that come up one after the other: each play waits until the
// dialog of its name is the active modal widget, then acts on it. A dialog still open after its
// play is closed, and plays left over at the end fail the test, so that a test never hangs.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace lumora::testing {

class ModalPlayer {
public:
    using Play = std::function<void(QDialog *)>;

    ModalPlayer() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    ~ModalPlayer() {
        timer_.stop();
        for (const auto &p : plays_)
            ADD_FAILURE() << "never came up: " << p.first.toStdString();
    }
    ModalPlayer &then(const QString &name, Play play) {
        plays_.append({name, std::move(play)});
        return *this;
    }

    static QLineEdit *box(QDialog *d, const char *name) { return d->findChild<QLineEdit *>(name); }
    static void type(QDialog *d, const char *name, const QString &text) {
        QLineEdit *b = box(d, name);
        ASSERT_NE(b, nullptr) << name;
        b->setText(text);
    }
    static void press(QDialog *d, const char *name) {
        auto *b = d->findChild<QPushButton *>(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }

private:
    void tick() {
        if (busy_)
            return;
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            stray_ = 0;
            return;
        }
        if (plays_.isEmpty() || dialog->objectName() != plays_.first().first) {
            if (++stray_ > 200) { // a second: a dialog no play expects
                ADD_FAILURE() << "unexpected dialog: " << dialog->objectName().toStdString();
                dialog->reject();
                stray_ = 0;
            }
            return;
        }
        stray_ = 0;
        busy_ = true;
        const auto play = plays_.takeFirst();
        play.second(dialog);
        if (dialog->isVisible())
            dialog->reject();
        busy_ = false;
    }

    QTimer timer_;
    QList<QPair<QString, Play>> plays_;
    bool busy_ = false;
    int stray_ = 0;
};

} // namespace lumora::testing
