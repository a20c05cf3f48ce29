#pragma once
// The programs' own pictures, painted: the start-up picture of the splash window (800 x 457) and the
// background of the main window, in the suite's colours, with the program's Chinese name.
#include <QPixmap>
#include <QString>

namespace lumora::platform {

QPixmap StartupPicture(const QString &program);
QPixmap BackgroundPicture(const QString &program, const QSize &size);

// Maps the Chinese typefaces the suite names (宋体, 黑体, 楷体) to installed CJK fonts.
void InstallChineseFonts();

} // namespace lumora::platform
