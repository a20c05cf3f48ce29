#pragma once
// The layout-scheme list of a map window or a table picker: a box of scheme names beside a hidden box
// of their keys, entry i of one belonging to entry i of the other, filled by the one statement that
// lists the schemes (LoadSchemes, in key order), so that a position names the same scheme in every
// window of the desk.
#include <QString>

class QComboBox;

namespace lumora::frontcounter {

// Fills both boxes without announcing the change and chooses the scheme whose key is chosenKey, or
// the first when none has it (nothing when there is no scheme). Answers the status of the read; on
// failure both boxes are left empty.
QString FillSchemeList(QComboBox *names, QComboBox *keys, const QString &chosenKey = QString());

} // namespace lumora::frontcounter
