#pragma once
// The picture names of the table-layout schemes, read alike by every table map: masterdata's layout
// editors and the maps of the cash desk and of the reception desk. A scheme keeps each name as the
// house types it, relative to the folder of the program that draws the map, folders separated by
// "\" and a file in a subfolder written with a leading "\": "\pictures\hall.jpg" is the file
// pictures/hall.jpg of the program folder. The ten table pictures of a scheme are its base name
// followed by "_", the number and ".bmp". No widgets here.
#include <QString>

namespace lumora::platform {

// Why a typed picture name cannot be kept, as label + the reason: an absolute name ("/srv/a.bmp",
// "\\server\share\a.bmp"), one with a drive letter ("C:\a.bmp", "d:a.bmp") or one with a ".."
// folder. Empty when the name is acceptable; the empty name (no picture) is. "\" and "/" both
// separate folders, and the blanks around the name do not count.
QString RefusePictureName(const QString &label, const QString &name);

// The file a picture name stands for, inside the program folder (db::ProgramFolder). Windows never
// told the case of letters apart in these names, so a folder or file that exists under another
// case is the one meant. Empty for the empty name and for a name RefusePictureName refuses.
QString PicturePath(const QString &name);

// Picture n (1 to 10) of a table-picture base name (tptwzy, tptwkt): base + "_" + n + ".bmp", as
// PicturePath reads it.
QString TablePicturePath(const QString &base, int n);

} // namespace lumora::platform
