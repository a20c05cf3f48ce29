#pragma once
// Colour texts: the form in which the layout schemes keep a colour, "&H", eight upper-case
// hexadecimal digits and "&". The digits are a 32-bit colour value: either an RGB colour 00BBGGRR
// (red in the lowest byte) or a system colour 800000nn, nn being the index of a screen element in
// the Windows system colour table. An empty text means no colour.
//
// This desktop has no Windows colour table, so a system colour is painted in the colour of the
// palette role that plays the same part on screen (button face: QPalette::Button, and so on).
#include <QColor>
#include <QPalette>
#include <QString>
#include <optional>

namespace lumora::platform {

inline constexpr quint32 kSystemColourFlag = 0x80000000u;

// The colour value a text names, read as the table map reads it: the last character dropped and
// the rest read as a hexadecimal number introduced by "&H" (blanks around the text ignored, one to
// eight digits, either case). Nothing for the empty text and for a text not of that form.
std::optional<quint32> ColourValue(const QString &text);

bool IsSystemColour(quint32 value);

// The palette colour that stands for system colour `index`; nothing for an index the Windows table
// does not know (above 30, and the unused 25).
struct SystemColourRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};
std::optional<SystemColourRole> SystemColourRoleOf(int index);

// The colour a value paints on screen: an RGB value as it is, a system colour through `palette`.
// Nothing for a system colour of an unknown index, or a value with bits set other than the flag
// and the index, or the three colour bytes.
std::optional<QColor> ColourOfValue(quint32 value, const QPalette &palette);
// The colour a text paints; nothing for the empty text and for a bad text.
std::optional<QColor> ColourOfText(const QString &text, const QPalette &palette);

} // namespace lumora::platform
