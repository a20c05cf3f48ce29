#pragma once
// An offscreen run (scripts/run PROGRAM --offscreen) saves a picture of the program's first window:
// when LUMORA_SCREENSHOT names a PNG file, the first top-level window to show is grabbed once it has
// painted, saved there, and, with LUMORA_SCREENSHOT_QUIT=1, the program ends.
#include <QString>

class QWidget;

namespace lumora::platform {

// Called once from each program's main after the QApplication exists.
void InstallFirstWindowScreenshot();

// Saves the window's picture; answers false when it could not be written.
bool SaveWindowPicture(QWidget *window, const QString &path);

} // namespace lumora::platform
