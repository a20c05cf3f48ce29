#pragma once
// How the database layer shows a message of its own (ServerNow's failure). The layer holds no
// widget: the program's platform layer installs a handler that opens a message box, tests install
// one that records the text. Without a handler the text goes to standard error.
#include <QString>
#include <functional>

namespace lumora::db {

using NoticeHandler = std::function<void(const QString &title, const QString &text)>;

// Installs a handler and answers the previous one.
NoticeHandler SetNoticeHandler(NoticeHandler handler);

// Shows text in a message box titled "信息".
void ShowNotice(const QString &text);

} // namespace lumora::db
