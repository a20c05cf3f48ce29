/*
 * Paints pictures for the programs into pixmaps and registers substitutes for Chinese font
 * families. StartupPicture() and BackgroundPicture() differ in size and in the splash flag they
 * hand to paintScene(), which draws a gradient in the program's colour and a steaming bowl, and
 * goes on to the text for the splash alone. That text names 黑体 and 宋体, so where these are not
 * installed InstallChineseFonts() has to run before StartupPicture().
 */
#include "platform/programpicture.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace lumora::platform {

namespace {

struct Look {
    const char *title;
    QColor colour;
};

Look lookOf(const QString &program) {
    static const QHash<QString, Look> looks{{"frontcounter", {"前台收银", QColor(0xB0, 0x2A, 0x2A)}},
                                            {"hostdesk", {"前台接待", QColor(0xA8, 0x4B, 0x1F)}},
                                            {"printhub", {"打印服务", QColor(0x3B, 0x4A, 0x5A)}},
                                            {"passdesk", {"划菜", QColor(0x7A, 0x3E, 0x14)}},
                                            {"kitchendesk", {"后厨上菜统计", QColor(0x8A, 0x5A, 0x12)}},
                                            {"memberdesk", {"会员管理", QColor(0x6B, 0x2B, 0x6E)}},
                                            {"storekeeper", {"库房管理", QColor(0x2F, 0x5E, 0x3A)}},
                                            {"cellarkeeper", {"酒水库房", QColor(0x5A, 0x1E, 0x3C)}},
                                            {"masterdata", {"基础资料", QColor(0x1F, 0x4E, 0x79)}},
                                            {"accessdesk", {"用户和权限", QColor(0x34, 0x3F, 0x56)}},
                                            {"insightdesk", {"经理查询", QColor(0x16, 0x5C, 0x6A)}},
                                            {"handheldhub", {"无线点菜", QColor(0x2D, 0x57, 0x8C)}},
                                            {"mallupload", {"商场数据上传", QColor(0x4A, 0x4A, 0x4A)}}};
    // The key must match exactly, case included; any other name gets this title and dark red.
    return looks.value(program, {"餐饮管理", QColor(0x80, 0x20, 0x20)});
}

void paintScene(QPainter &p, const QRect &r, const QString &program, bool splash) {
    const Look look = lookOf(program);
    QLinearGradient sky(r.topLeft(), r.bottomRight());
    // The background is lightened more and darkened less than the splash, whose darker end sets
    // off the white text.
    sky.setColorAt(0, look.colour.lighter(splash ? 135 : 170));
    sky.setColorAt(1, look.colour.darker(splash ? 140 : 105));
    p.fillRect(r, sky);
    // A bowl with steam: the suite's mark.
    const qreal unit = qMin(r.width(), r.height()) / 10.0;
    const QPointF bowl(r.left() + r.width() * 0.78, r.top() + r.height() * 0.58);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, splash ? 70 : 35));
    QPainterPath cup;
    cup.moveTo(bowl + QPointF(-2.2 * unit, 0));
    // Both control points lie 2.2 units below the rim, which makes the bowl three quarters of that
    // deep, 1.65 units.
    cup.cubicTo(bowl + QPointF(-2 * unit, 2.2 * unit), bowl + QPointF(2 * unit, 2.2 * unit),
                bowl + QPointF(2.2 * unit, 0));
    cup.closeSubpath();
    p.drawPath(cup);
    p.setPen(QPen(QColor(255, 255, 255, splash ? 90 : 45), unit * 0.18, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Three wisps stand 0.9 units apart; control points first to the right, then to the left bend
    // each into an S.
    for (int i = -1; i <= 1; ++i) {
        QPainterPath steam;
        const QPointF base = bowl + QPointF(i * 0.9 * unit, -0.4 * unit);
        steam.moveTo(base);
        steam.cubicTo(base + QPointF(0.6 * unit, -0.8 * unit), base + QPointF(-0.6 * unit, -1.4 * unit),
                      base + QPointF(0, -2.2 * unit));
        p.drawPath(steam);
    }
    if (!splash)
        return;
    p.setPen(Qt::white);
    QFont big(QStringLiteral("黑体"));
    // Pixel sizes tie the text to the picture's height, not to the screen's resolution. int() cuts
    // the fraction: 457 * 0.13 = 59.41 gives 59.
    big.setPixelSize(int(r.height() * 0.13));
    big.setBold(true);
    p.setFont(big);
    p.drawText(
        QRectF(r.left() + r.width() * 0.07, r.top() + r.height() * 0.22, r.width() * 0.7, r.height() * 0.2),
        Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(look.title));
    QFont small(QStringLiteral("宋体"));
    small.setPixelSize(int(r.height() * 0.055));
    p.setFont(small);
    // This line prints the key, not the title, so a program missing from the table still shows its
    // name.
    p.drawText(
        QRectF(r.left() + r.width() * 0.07, r.top() + r.height() * 0.44, r.width() * 0.7, r.height() * 0.1),
        Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Lumora餐饮管理软件 · ") + program);
    small.setPixelSize(int(r.height() * 0.035));
    p.setFont(small);
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(QRectF(r.left() + r.width() * 0.07, r.bottom() - r.height() * 0.14, r.width() * 0.86,
                      r.height() * 0.08),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("正在启动……单击或按任意键继续"));
}

} // namespace

QPixmap StartupPicture(const QString &program) {
    // A new pixmap's pixels are undefined; the opaque gradient over the whole rectangle sets them
    // all.
    QPixmap picture(800, 457);
    QPainter p(&picture);
    paintScene(p, picture.rect(), program, true);
    return picture;
}

QPixmap BackgroundPicture(const QString &program, const QSize &size) {
    // isEmpty() holds when either side is zero or less; a pixmap of that size could not be painted
    // on.
    QPixmap picture(size.isEmpty() ? QSize(1024, 768) : size);
    QPainter p(&picture);
    paintScene(p, picture.rect(), program, false);
    return picture;
}

void InstallChineseFonts() {
    // Substitutes are tried in the order given, the serif face first here.
    QFont::insertSubstitutions(QStringLiteral("宋体"),
                               {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    QFont::insertSubstitutions(QStringLiteral("黑体"), {QStringLiteral("Noto Sans CJK SC")});
    QFont::insertSubstitutions(QStringLiteral("楷体"),
                               {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
}

} // namespace lumora::platform
