#pragma once
// The renderers of the running print service, one for every ticket kind the stations queue.
#include "printhub/dispatcher.h"

namespace lumora::printhub {

// Every kind with its renderer, drawing on the system printers and "pdf:" folders of the profiles.
RendererRegistry ServiceRenderers();

} // namespace lumora::printhub
