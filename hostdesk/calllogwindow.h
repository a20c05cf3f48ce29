#pragma once
// 来电显示, the log of incoming calls, modeless.
class QWidget;

namespace lumora::hostdesk {

// Closes an open call-log window and shows a new one modeless over parent.
void ShowCallLog(QWidget *parent);
// Closes the call-log window when one is open (the sign-in dialog closing, "退出系统").
void CloseCallLog();
// The open call-log window, nullptr when none is open.
QWidget *OpenCallLog();

} // namespace lumora::hostdesk
