#pragma once
// The one call every menu item and guarded button of the main windows makes before it opens its
// form: true when the signed-in user holds the right, otherwise "您没有" + function + "的权限！" is
// shown titled "信息" and the answer is false.
#include <QString>

class QWidget;

namespace lumora::session {

bool Allowed(const QString &rightCode, const QString &functionName, QWidget *parent = nullptr);

} // namespace lumora::session
