#pragma once
// Message boxes of the suite, titled "信息" unless a form names another title. A test installs an
// answerer that records what would have been shown and gives the button it wants pressed.
#include <QMessageBox>
#include <QString>
#include <functional>

namespace lumora::platform {

struct ShownMessage {
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

using MessageAnswerer = std::function<QMessageBox::StandardButton(const ShownMessage &)>;

// Installs an answerer (nullptr restores real message boxes) and answers the previous one.
MessageAnswerer SetMessageAnswerer(MessageAnswerer answerer);

// A message with an OK button.
void ShowMessage(const QString &text, const QString &title = QStringLiteral("信息"),
                 QWidget *parent = nullptr);

// A question; answers the button pressed.
QMessageBox::StandardButton
AskQuestion(const QString &text, QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
            const QString &title = QStringLiteral("信息"), QWidget *parent = nullptr);

// When status is not "OK", shows it titled "信息" and answers true: the step at hand then stops.
bool ShownFailure(const QString &status, QWidget *parent = nullptr);

} // namespace lumora::platform
