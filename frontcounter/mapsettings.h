#pragma once
// What every table map takes from the station's config.ini and from its scheme's look: the refresh
// interval, the icon size and the scheme's table pictures. The cash desk's and the reception desk's
// maps read them alike.
#include "dining/tablemap.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QSize>

namespace lumora::frontcounter {

// [设置] 台位刷新时间 in milliseconds; 0 (no refresh) when empty, no number or not above 0.
int MapRefreshMilliseconds();

// [设置] 台位图标宽度 and 台位图标高度 in pixels, 50 each when empty or no number.
QSize MapIconSize();

// The scheme's twenty table pictures, keyed "zhengyong_n" and "kongtai_n" (n 1 to 10), scaled to
// size; a picture whose file is missing is left out (the map paints that icon plainly).
QHash<QString, QPixmap> SchemePictures(const dining::SchemeLook &look, const QSize &size);

// The look of the table numbers under the icons: the scheme's caption colour, size and font over
// black 12-point 宋体 (a colour or size that cannot be read keeps the default).
struct CaptionLook {
    QColor colour = Qt::black;
    QFont font;
};
CaptionLook CaptionLookOf(const dining::SchemeLook &look, const QPalette &base);

} // namespace lumora::frontcounter
