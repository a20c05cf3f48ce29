#pragma once
// Records what the program's message boxes would have shown (their texts, their titles, and how many
// were questions, offering more than OK), answering each with its text's entry in answerTo or else with
// answer (OK unless a test says otherwise), for as long as it lives (a member of a test fixture or a
// test's local).
#include "platform/messages.h"

#include <QHash>
#include <QStringList>

namespace lumora::testing {

class MessageRecorder {
public:
    MessageRecorder() {
        previous_ = platform::SetMessageAnswerer([this](const platform::ShownMessage &m) {
            shown << m.text;
            titles << m.title;
            questions += m.buttons != QMessageBox::StandardButtons(QMessageBox::Ok);
            return answerTo.value(m.text, answer);
        });
    }
    ~MessageRecorder() { platform::SetMessageAnswerer(previous_); }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    // The text shown last, "" before any.
    QString last() const { return shown.value(shown.size() - 1); }

    QStringList shown;
    QStringList titles;
    int questions = 0;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    QHash<QString, QMessageBox::StandardButton> answerTo;

private:
    platform::MessageAnswerer previous_;
};

} // namespace lumora::testing
