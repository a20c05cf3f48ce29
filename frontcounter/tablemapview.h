#pragma once
// The table map's view (ListView1): the tables of a scheme as large icons at free positions, each
// its picture with its number below, one of them selected. A click of either button selects a table
// and says so, a double click or Enter opens it, F3 and F10 ask for the pre-bill and checkout,
// releasing the right button asks for the table menu. With dragging switched on, icons move under the mouse;
// their positions are read back for saving.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QVector>
#include <QWidget>

namespace lumora::frontcounter {

class TableMapView : public QWidget {
    Q_OBJECT
public:
    struct Icon {
        QString tag;     // the table key
        QString caption; // the table number
        QString picture; // key into the picture set ("kongtai_3", "zhengyong_10")
        QPoint position; // top left, in pixels of the map
    };

    explicit TableMapView(QWidget *parent = nullptr);

    // The picture set, all pictures of one size; a key without a picture is painted plainly.
    void setPictures(const QHash<QString, QPixmap> &pictures, const QSize &size);
    void setBackgroundPicture(const QPixmap &picture);
    void setCaptionLook(const QColor &colour, const QFont &font);

    void clear();
    void addIcon(const Icon &icon, bool selected);
    const QVector<Icon> &icons() const { return icons_; }
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index) { select(index); }

    void setDragging(bool on) { dragging_ = on; }
    bool dragging() const { return dragging_; }

    // The rectangle an icon takes (its picture and its caption below).
    QRect iconRect(int index) const;
    int iconAt(const QPoint &point) const;

signals:
    void iconClicked(int index);
    void iconActivated(int index);
    void keyCommand(int key); // Qt::Key_F3, Qt::Key_F10
    void menuRequested(const QPoint &globalPosition);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QSize sizeHint() const override { return {800, 600}; }

private:
    QPixmap pictureOf(const QString &key) const;
    void select(int index);

    QVector<Icon> icons_;
    QHash<QString, QPixmap> pictures_;
    QSize pictureSize_{50, 50};
    QPixmap background_;
    QColor captionColour_ = Qt::black;
    QFont captionFont_;
    int selected_ = -1;
    bool dragging_ = false;
    int dragged_ = -1;
    QPoint dragOffset_;
};

} // namespace lumora::frontcounter
