#pragma once
// Where a window of its own opens: on the screen of the window that opens it, with its frame inside
// the area that screen leaves windows (its available geometry, a task bar left out).
#include <QMargins>
#include <QRect>

class QWidget;

namespace lumora::platform {

// The frame the desktop puts around a shown window: nothing before it is shown.
QMargins WindowFrame(const QWidget *window);

// The room of a window that opener opens (opener's own window itself at its start): the available
// geometry of opener's screen less the frame the desktop puts around opener's window, as it will
// put around the new one. Without an opener, the primary screen's, no frame left out.
QRect WindowRoom(const QWidget *opener);

// Places window in the middle of its room on opener's screen, no larger than the room; once shown it
// stands with its own frame inside the screen's available area.
void PlaceInRoom(QWidget *window, const QWidget *opener);

} // namespace lumora::platform
