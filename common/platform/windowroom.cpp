/*
 * Works out where on a screen a window fits together with its desktop frame, and centres windows
 * there. WindowRoom() and PlaceInRoom() both take the screen's available geometry less the margins
 * from WindowFrame(), so they reckon with the window's inside.
 */
#include "platform/windowroom.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace lumora::platform {

QMargins WindowFrame(const QWidget *window) {
    if (!window || !window->isVisible())
        return {};
    // A frame starting at x = 100 around an inside starting at 108 gives a left margin of 8.
    const QRect frame = window->frameGeometry(), inner = window->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

QRect WindowRoom(const QWidget *opener) {
    const QScreen *screen = opener ? opener->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return screen->availableGeometry().marginsRemoved(WindowFrame(opener ? opener->window() : nullptr));
}

void PlaceInRoom(QWidget *window, const QWidget *opener) {
    QScreen *screen = opener ? opener->screen() : window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // A shown window's own frame counts; one not shown yet takes the frame of its opener.
    const QMargins frame =
        window->isVisible() ? WindowFrame(window) : WindowFrame(opener ? opener->window() : nullptr);
    const QRect room = available.marginsRemoved(frame);
    if (window->screen() != screen)
        window->setScreen(screen);
    // The minimum size is applied last and wins: 900 wide in a room of 800 becomes 800, or 850 if
    // that is the minimum.
    const QSize size = window->size().boundedTo(room.size()).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(room.center());
    // A window larger than the room keeps its top left corner in it.
    placed.moveLeft(std::max(placed.left(), room.left()));
    placed.moveTop(std::max(placed.top(), room.top()));
    // move() places the frame's corner, while placed is the inside.
    window->move(placed.topLeft() - QPoint(frame.left(), frame.top()));
}

} // namespace lumora::platform
