/*
 * Turns the station's config.ini and a scheme's look into ready values for painting a table map: a
 * refresh interval, an icon size, scaled pictures and a caption style. The functions keep no state
 * of their own, so the caller decides when to ask again after a change. Unreadable input ends in a
 * default or an empty result, without an error message.
 */
#include "frontcounter/mapsettings.h"

#include "db/settings.h"
#include "platform/colours.h"
#include "platform/picturepath.h"

namespace lumora::frontcounter {

namespace {

// A number of config.ini's 设置 section, or fallback when it is empty or no number.
double SettingNumber(const QString &key, double fallback) {
    QString value;
    db::ReadIni(db::kSectionSettings, key, value);
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    return ok ? number : fallback;
}

} // namespace

int MapRefreshMilliseconds() {
    const double seconds = SettingNumber(QStringLiteral("台位刷新时间"), 0);
    // A day at most: a larger number is a typing slip, not an interval.
    if (!(seconds > 0) || seconds > 86400)
        return 0;
    // A setting of 2.5 gives 2500, and the upper limit of 86400 gives 86400000, which still fits
    // an int. A value under half a millisecond rounds to 0 and so also means no refresh.
    return qRound(seconds * 1000);
}

QSize MapIconSize() {
    return {qRound(SettingNumber(QStringLiteral("台位图标宽度"), 50)),
            qRound(SettingNumber(QStringLiteral("台位图标高度"), 50))};
}

QHash<QString, QPixmap> SchemePictures(const dining::SchemeLook &look, const QSize &size) {
    QHash<QString, QPixmap> pictures;
    // A configured width or height of 0 or less arrives here unchanged from MapIconSize, which
    // replaces only unreadable values.
    if (!look.exists || size.width() <= 0 || size.height() <= 0)
        return pictures;
    for (int n = 1; n <= 10; ++n) {
        const auto load = [&](const QString &base, const QString &key) {
            if (base.isEmpty())
                return;
            QPixmap picture(platform::TablePicturePath(base, n));
            if (!picture.isNull())
                pictures.insert(key + QString::number(n), picture.scaled(size));
        };
        load(look.busyPictures, QStringLiteral("zhengyong_"));
        load(look.freePictures, QStringLiteral("kongtai_"));
    }
    return pictures;
}

CaptionLook CaptionLookOf(const dining::SchemeLook &look, const QPalette &base) {
    CaptionLook caption;
    caption.font = QFont(QStringLiteral("宋体"), 12);
    if (!look.exists)
        return caption;
    if (const auto colour = platform::ColourOfText(look.captionColour, base))
        caption.colour = *colour;
    bool ok = false;
    const double size = look.captionSize.toDouble(&ok);
    if (ok && size > 0 && size < 200)
        caption.font.setPointSizeF(size);
    if (!look.captionFont.isEmpty())
        caption.font.setFamily(look.captionFont);
    return caption;
}

} // namespace lumora::frontcounter
