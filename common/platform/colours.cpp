/*
 * Turns a scheme's colour text into a colour to paint in two steps: the text is parsed to a 32-bit
 * value, then the value is read either as three colour bytes or as an index looked up in a
 * palette. Each step answers nullopt for input it cannot place and the caller gets that unchanged,
 * so a bad text comes out as nothing rather than as black. No state is kept here; the palette is
 * the caller's, so the same system colour may paint differently under another palette.
 */
#include "platform/colours.h"

namespace lumora::platform {

std::optional<quint32> ColourValue(const QString &text) {
    const QString t = text.trimmed();
    // The shortest text has one digit ("&H0&", 4 characters) and the longest eight ("&H8000000F&",
    // 11). Without the lower limit "&H&" would pass both the start and the end test with no digit
    // between.
    if (t.size() < 4 || t.size() > 11 || !t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ||
        !t.endsWith(QLatin1Char('&')))
        return std::nullopt;
    // Drops two characters in front and one behind: of the 11 in "&H8000000F&", mid(2, 8) keeps
    // "8000000F".
    const QString digits = t.mid(2, t.size() - 3);
    // toUInt in base 16 would also take a "0x" prefix or a sign, so "&H0x1F&" would be read as 31;
    // only bare digits may reach it.
    for (QChar c : digits)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return std::nullopt;
    bool ok = false;
    const quint32 value = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return value;
}

bool IsSystemColour(quint32 value) {
    return (value & kSystemColourFlag) != 0;
}

std::optional<SystemColourRole> SystemColourRoleOf(int index) {
    using P = QPalette;
    switch (index) {
    case 0:
        return SystemColourRole{P::Active, P::Midlight}; // scroll bars
    case 1:
        return SystemColourRole{P::Active, P::Dark}; // desktop
    case 2:
        return SystemColourRole{P::Active, P::Highlight}; // active title bar
    case 3:
        return SystemColourRole{P::Active, P::Mid}; // inactive title bar
    case 4:
        return SystemColourRole{P::Active, P::Window}; // menu background
    case 5:
        return SystemColourRole{P::Active, P::Base}; // window background
    case 6:
        return SystemColourRole{P::Active, P::Shadow}; // window frame
    case 7:
        return SystemColourRole{P::Active, P::WindowText}; // menu text
    case 8:
        return SystemColourRole{P::Active, P::Text}; // window text
    case 9:
        return SystemColourRole{P::Active, P::HighlightedText}; // active title text
    case 10:
        return SystemColourRole{P::Active, P::Window}; // active border
    case 11:
        return SystemColourRole{P::Active, P::Light}; // inactive border
    case 12:
        return SystemColourRole{P::Active, P::Dark}; // application workspace
    case 13:
        return SystemColourRole{P::Active, P::Highlight}; // selected item background
    case 14:
        return SystemColourRole{P::Active, P::HighlightedText}; // selected item text
    case 15:
        return SystemColourRole{P::Active, P::Button}; // button face
    case 16:
        return SystemColourRole{P::Active, P::Mid}; // button shadow
    case 17:
        return SystemColourRole{P::Disabled, P::Text}; // grey text
    case 18:
        return SystemColourRole{P::Active, P::ButtonText}; // button text
    case 19:
        return SystemColourRole{P::Disabled, P::WindowText}; // inactive title text
    case 20:
        return SystemColourRole{P::Active, P::Light}; // button highlight
    case 21:
        return SystemColourRole{P::Active, P::Shadow}; // 3-D dark shadow
    case 22:
        return SystemColourRole{P::Active, P::Midlight}; // 3-D light
    case 23:
        return SystemColourRole{P::Active, P::ToolTipText}; // tooltip text
    case 24:
        return SystemColourRole{P::Active, P::ToolTipBase}; // tooltip background
    case 26:
        return SystemColourRole{P::Active, P::Link}; // hot-tracked item
    case 27:
        return SystemColourRole{P::Active, P::Highlight}; // active title gradient
    case 28:
        return SystemColourRole{P::Active, P::Mid}; // inactive title gradient
    case 29:
        return SystemColourRole{P::Active, P::Highlight}; // menu highlight
    case 30:
        return SystemColourRole{P::Active, P::Window}; // menu bar
    default:
        return std::nullopt;
    }
}

std::optional<QColor> ColourOfValue(quint32 value, const QPalette &palette) {
    if (IsSystemColour(value)) {
        // Bits 8 to 30 must be clear: 0x8000000F gives index 15, the button face, while 0x80000100
        // is refused instead of being cut down to index 0.
        if ((value & ~(kSystemColourFlag | 0xFFu)) != 0)
            return std::nullopt;
        const auto role = SystemColourRoleOf(int(value & 0xFF));
        if (!role)
            return std::nullopt;
        return palette.color(role->group, role->role);
    }
    if ((value & 0xFF000000u) != 0)
        return std::nullopt;
    // Red is the lowest byte, the reverse of the usual RRGGBB order: 0x000080FF gives red 255,
    // green 128, blue 0.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

std::optional<QColor> ColourOfText(const QString &text, const QPalette &palette) {
    const auto value = ColourValue(text);
    if (!value)
        return std::nullopt;
    return ColourOfValue(*value, palette);
}

} // namespace lumora::platform
