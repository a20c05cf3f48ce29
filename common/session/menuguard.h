#pragma once
// The one call every menu item and guarded button of the programs' windows makes before it opens its
// form or does its deed: true when the signed-in user holds the right; otherwise the refusal is shown
// titled "信息" (RightRefusal: the given text, or the database's message when the right cannot be
// read) and the answer is false.
#include <QString>

class QWidget;

namespace lumora::session {

bool Permitted(const QString &rightCode, const QString &refusal, QWidget *parent = nullptr);

// Permitted with the refusal "您没有" + functionName + "的权限！".
bool Allowed(const QString &rightCode, const QString &functionName, QWidget *parent = nullptr);

} // namespace lumora::session
