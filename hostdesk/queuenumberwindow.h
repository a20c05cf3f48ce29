#pragma once
// 排队序号, the queue numbers of waiting guests, modeless.
class QWidget;

namespace lumora::hostdesk {

// Shows the queue-number window modeless over parent (the one open already comes to the front).
void ShowQueueNumbers(QWidget *parent);

} // namespace lumora::hostdesk
