/*
 * Paints table icons at free pixel positions and turns mouse and key input into signals carrying
 * an index into icons_. Selection and drag are kept as such indices, with -1 for none, so they
 * mean something only for the current list. Painting and hit testing share iconRect, which keeps
 * the clickable area equal to the drawn one. A drag runs from press through move to release and
 * writes straight into the icon's position, which the owner reads through icons().
 */
#include "frontcounter/tablemapview.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace lumora::frontcounter {

namespace {
constexpr int kCaptionGap = 2;
}

TableMapView::TableMapView(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ListView1"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    captionFont_ = font();
}

// The size drives the layout, while pictures are drawn unscaled; a pixmap larger than it would run
// into the caption.
void TableMapView::setPictures(const QHash<QString, QPixmap> &pictures, const QSize &size) {
    pictures_ = pictures;
    pictureSize_ = size;
    update();
}

void TableMapView::setBackgroundPicture(const QPixmap &picture) {
    background_ = picture;
    update();
}

void TableMapView::setCaptionLook(const QColor &colour, const QFont &font) {
    captionColour_ = colour;
    captionFont_ = font;
    update();
}

// Both indices go with the list: a leftover dragged_ would make the next mouse move index into an
// empty vector.
void TableMapView::clear() {
    icons_.clear();
    selected_ = -1;
    dragged_ = -1;
    update();
}

// Passing false leaves an earlier selection alone; if several icons are added as selected, the
// last one wins.
void TableMapView::addIcon(const Icon &icon, bool selected) {
    icons_.append(icon);
    if (selected)
        selected_ = int(icons_.size()) - 1;
    update();
}

// The index must be valid. With a 50x50 picture, a caption 60 pixels wide and a font 15 high, the
// box is 64 by 67 (50 + 2 + 15); a caption of 30 leaves the width at 50.
QRect TableMapView::iconRect(int index) const {
    const Icon &icon = icons_[index];
    const QFontMetrics metrics(captionFont_);
    const int width = std::max(pictureSize_.width(), metrics.horizontalAdvance(icon.caption) + 4);
    const int height = pictureSize_.height() + kCaptionGap + metrics.height();
    return {icon.position.x(), icon.position.y(), width, height};
}

int TableMapView::iconAt(const QPoint &point) const {
    for (int i = int(icons_.size()) - 1; i >= 0; --i) // the icon drawn last lies on top
        if (iconRect(i).contains(point))
            return i;
    return -1;
}

QPixmap TableMapView::pictureOf(const QString &key) const {
    const auto found = pictures_.constFind(key);
    if (found != pictures_.constEnd() && !found->isNull())
        return *found;
    // A picture the house has not supplied: a plain tile in the table's colour, so the map still shows it.
    QPixmap plain(pictureSize_);
    // A new pixmap's contents are undefined, so the area outside the rounded tile has to be
    // cleared.
    plain.fill(Qt::transparent);
    QPainter p(&plain);
    p.setRenderHint(QPainter::Antialiasing);
    const bool busy = key.startsWith(QLatin1String("zhengyong_"));
    p.setBrush(busy ? QColor(0xd9, 0x53, 0x4f) : QColor(0x5c, 0xb8, 0x5c));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(plain.rect()).adjusted(2, 2, -2, -2), 6, 6);
    return plain;
}

void TableMapView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // Stretched to the widget's size, whereas icon positions stay in unscaled pixels.
    if (!background_.isNull())
        p.drawPixmap(rect(), background_);
    p.setFont(captionFont_);
    const QFontMetrics metrics(captionFont_);
    for (int i = 0; i < icons_.size(); ++i) {
        const Icon &icon = icons_[i];
        const QRect box = iconRect(i);
        // Centres the picture over a wider caption: in a box 64 wide, a 50-pixel picture starts 7
        // pixels in.
        const int pictureLeft = box.left() + (box.width() - pictureSize_.width()) / 2;
        p.drawPixmap(pictureLeft, box.top(), pictureOf(icon.picture));
        const QRect caption(box.left(), box.top() + pictureSize_.height() + kCaptionGap, box.width(),
                            metrics.height());
        if (i == selected_) {
            p.fillRect(caption, palette().color(QPalette::Highlight));
            p.setPen(palette().color(QPalette::HighlightedText));
        } else {
            p.setPen(captionColour_);
        }
        p.drawText(caption, Qt::AlignCenter, icon.caption);
    }
}

// Takes the index unchecked and emits nothing; -1 leaves no table selected.
void TableMapView::select(int index) {
    selected_ = index;
    update();
}

void TableMapView::mousePressEvent(QMouseEvent *event) {
    setFocus();
    const int index = iconAt(event->position().toPoint());
    // Either button on a table makes it the current one, so the menu the right button brings up
    // acts on the table under the mouse; only the left button drags.
    const bool left = event->button() == Qt::LeftButton;
    // A press on empty ground takes the focus but keeps the current selection.
    if ((!left && event->button() != Qt::RightButton) || index < 0)
        return;
    select(index);
    emit iconClicked(index);
    if (left && dragging_) {
        dragged_ = index;
        // Remembers where inside the icon it was gripped, so it doesn't jump to the pointer: an
        // icon at (100, 80) pressed at (110, 95) gives (10, 15), and moving to (210, 195) puts it
        // at (200, 180).
        dragOffset_ = event->position().toPoint() - icons_[index].position;
    }
}

void TableMapView::mouseMoveEvent(QMouseEvent *event) {
    if (dragged_ < 0 || !dragging_)
        return;
    QPoint to = event->position().toPoint() - dragOffset_;
    // Stops icons at the left and top edges; right and bottom have no limit.
    to.setX(std::max(0, to.x()));
    to.setY(std::max(0, to.y()));
    icons_[dragged_].position = to;
    update();
}

void TableMapView::mouseReleaseEvent(QMouseEvent *event) {
    // Releasing any button ends the drag.
    dragged_ = -1;
    if (event->button() == Qt::RightButton)
        emit menuRequested(event->globalPosition().toPoint());
}

// Qt delivers the second press of a double click here instead of to mousePressEvent, so the table
// is selected again and no drag starts from it.
void TableMapView::mouseDoubleClickEvent(QMouseEvent *event) {
    const int index = iconAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0) {
        select(index);
        emit iconActivated(index);
    }
}

void TableMapView::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (selected_ >= 0)
            emit iconActivated(selected_);
        return;
    case Qt::Key_F3:
    case Qt::Key_F10:
        // Sent even with no table selected, unlike Enter, so the receiver has to check
        // selectedIndex().
        emit keyCommand(event->key());
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace lumora::frontcounter
