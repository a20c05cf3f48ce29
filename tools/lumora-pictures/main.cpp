// lumora-pictures: paints the table maps' default pictures into a folder: busy_1.bmp to busy_10.bmp
// for tables in use and free_1.bmp to free_10.bmp for free tables, picture n a table seen from
// above with n chairs around it (ten and more: ten). The demo's layout scheme names them
// "tables\busy" and "tables\free"; a house replaces them with its own by the same names.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtMath>
#include <cstdio>

namespace {

QImage TablePicture(int seats, bool busy) {
    constexpr int kSize = 64;
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor table = busy ? QColor(0xd9, 0x53, 0x4f) : QColor(0x4c, 0xae, 0x4c);
    const QColor chair = busy ? QColor(0x8b, 0x2a, 0x27) : QColor(0x2d, 0x6e, 0x2d);
    const QPointF centre(kSize / 2.0, kSize / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(chair);
    for (int i = 0; i < seats; ++i) {
        const double angle = 2 * M_PI * i / seats - M_PI / 2;
        p.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * 25, 5.5, 5.5);
    }
    p.setBrush(table);
    p.drawEllipse(centre, 17, 17);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(15);
    p.setFont(font);
    p.drawText(QRectF(centre.x() - 17, centre.y() - 17, 34, 34), Qt::AlignCenter,
               seats >= 10 ? QStringLiteral("10+") : QString::number(seats));
    return image;
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumora-pictures FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "lumora-pictures: cannot make %s\n", argv[1]);
        return 1;
    }
    for (int n = 1; n <= 10; ++n)
        for (const bool busy : {true, false}) {
            const QString path =
                QDir(folder).filePath((busy ? QStringLiteral("busy_") : QStringLiteral("free_")) +
                                      QString::number(n) + QStringLiteral(".bmp"));
            if (!TablePicture(n, busy).save(path, "BMP")) {
                std::fprintf(stderr, "lumora-pictures: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    return 0;
}
