#pragma once
// Records what the program's message boxes would have shown, answering each with OK, for as long as
// it lives (a member of a test fixture).
#include "platform/messages.h"

#include <QStringList>

namespace lumora::testing {

class MessageRecorder {
public:
    MessageRecorder() {
        previous_ = platform::SetMessageAnswerer([this](const platform::ShownMessage &m) {
            shown << m.text;
            return answer;
        });
    }
    ~MessageRecorder() { platform::SetMessageAnswerer(previous_); }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    QStringList shown;
    QMessageBox::StandardButton answer = QMessageBox::Ok;

private:
    platform::MessageAnswerer previous_;
};

} // namespace lumora::testing
