#pragma once
// The renderers of the running print service, one for every ticket kind the stations queue.
#include "printhub/dispatcher.h"

#include <QStringList>

namespace lumora::printhub {

// The kinds whose renderers are still to come: the bills, the report slips and the member tickets.
// Their requests are kept in the queue, failed with kRendererToCome, and print once the service has
// their renderer.
QStringList KindsWithRendererToCome();
inline const QString kRendererToCome = QStringLiteral("该单据类型的打印程序尚未完成，单据保留在打印队列中！");

// Every kind with its renderer, drawing on the system printers and "pdf:" folders of the profiles.
RendererRegistry ServiceRenderers();

} // namespace lumora::printhub
