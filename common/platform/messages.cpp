/*
 * Shows messages and questions through one path, which asks the installed answerer first and opens
 * a modal box only when there is none. The answerer is shared by the whole program and stays until
 * replaced, so code that installs one for a while has to put back the one it got in return.
 */
#include "platform/messages.h"

#include <QApplication>

namespace lumora::platform {

namespace {
MessageAnswerer &answerer() {
    static MessageAnswerer a;
    return a;
}

QMessageBox::StandardButton show(const ShownMessage &m, QMessageBox::Icon icon, QWidget *parent) {
    if (answerer())
        return answerer()(m);
    QMessageBox box(icon, m.title, m.text, m.buttons, parent ? parent : QApplication::activeWindow());
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
} // namespace

MessageAnswerer SetMessageAnswerer(MessageAnswerer a) {
    // std::move leaves the stored function in an unspecified state, so it is assigned anew at
    // once.
    MessageAnswerer previous = std::move(answerer());
    answerer() = std::move(a);
    return previous;
}

void ShowMessage(const QString &text, const QString &title, QWidget *parent) {
    show({title, text, QMessageBox::Ok}, QMessageBox::Information, parent);
}

QMessageBox::StandardButton AskQuestion(const QString &text, QMessageBox::StandardButtons buttons,
                                        const QString &title, QWidget *parent) {
    return show({title, text, buttons}, QMessageBox::Question, parent);
}

bool ShownFailure(const QString &status, QWidget *parent) {
    if (status == QLatin1String("OK"))
        return false;
    ShowMessage(status, QStringLiteral("信息"), parent);
    return true;
}

} // namespace lumora::platform
