#pragma once
// The table-layout scheme editors 台位布局 (the cash desk's schemes) and PDA台位方案 (the
// handhelds'): one form on two pairs of tables. A list form of the schemes with their look (name,
// pictures, caption size, font and colours, window colours), two table lists that place tables of
// an area on the current scheme (">>") and take them off ("<<"), and a canvas on which the placed
// tables' icons are dragged to their places; "保存位置" stores the positions in twips. The statements
// are in layoutscheme.h; the constructor builds the window and calls load() last.
#include "masterdata/layoutscheme.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace lumora::masterdata {

class FloorList;

// The map of a scheme: one icon per placed table at its position (1 px = 15 twips), drawn in the
// scheme's colours; an icon dragged with the left button moves (never beyond the top or left edge).
class LayoutCanvas : public QWidget {
public:
    explicit LayoutCanvas(QWidget *parent = nullptr);
    void setPlacements(const QVector<Placement> &placements);
    const QVector<Placement> &placements() const { return placements_; }
    // Colour texts and caption font of the scheme; empty colours leave the defaults.
    void setLook(const QString &background, const QString &caption, const QString &font, int points);
    // The icon of a table, in pixels; an empty rectangle when it is not on the canvas.
    QRect iconRect(const QString &tableKey) const;

    static constexpr int kIconWidth = 50;
    static constexpr int kIconHeight = 50;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRect rectOf(const Placement &p) const;
    void grow();

    QVector<Placement> placements_;
    int dragging_ = -1;
    QPoint grab_;
    bool moved_ = false;
    QColor background_, caption_;
    QString font_;
    int points_ = 9;
};

class LayoutSchemeForm : public QWidget {
public:
    explicit LayoutSchemeForm(SchemeKind kind, QWidget *parent = nullptr);
    // The areas with the first area's tables, the size and font lists, then the schemes.
    void load();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void refreshList();
    void copyRow(const QVariantList &row);
    void chooseArea(int index);
    void listSchemeTables(const QString &schemeKey);
    void newScheme();
    void save();
    void remove();
    void place();
    void unplace();
    void savePositions();
    void updateLook();
    QString currentScheme() const;

    SchemeKind kind_;
    FloorList *list_;
    QLineEdit *name_, *background_, *captionColour_, *mainBack_, *mainFore_, *controlBack_, *inUse_, *free_,
        *key_;
    QComboBox *size_, *font_, *areas_, *areaKeys_;
    QTreeWidget *candidates_, *placed_;
    LayoutCanvas *canvas_;
};

// The menu items of the main window's "台位管理": PC台位方案 (twfa) and PDA台位方案 (pdatwfa).
QWidget *OpenPcLayoutForm();
QWidget *OpenPdaLayoutForm();

} // namespace lumora::masterdata
