#include "platform/picturepath.h"

#include "db/program.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace lumora::platform {

namespace {

bool IsSeparator(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// The folders and the file of a name, without the empty and "." ones.
QStringList PartsOf(const QString &name) {
    QString path = name.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts;
    for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (part != QLatin1String("."))
            parts << part;
    return parts;
}

} // namespace

QString RefusePictureName(const QString &label, const QString &name) {
    const QString path = name.trimmed();
    if (path.isEmpty())
        return {};
    // One leading "\" joins the name to the program folder; "/" at the start is the root of this
    // file system, and two separators start a network path.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    const bool absolute = path.startsWith(QLatin1Char('/')) ||
                          (path.size() > 1 && IsSeparator(path[0]) && IsSeparator(path[1]));
    if (absolute || drive.match(path).hasMatch())
        return label +
               QStringLiteral(
                   "必须是程序文件夹中的相对路径（如 \\pictures\\hall.jpg），不能是绝对路径或带盘符！");
    if (PartsOf(path).contains(QStringLiteral("..")))
        return label + QStringLiteral("不能含有“..”！");
    return {};
}

QString PicturePath(const QString &name) {
    if (name.trimmed().isEmpty() || !RefusePictureName(QString(), name).isEmpty())
        return {};
    QString path = db::ProgramFolder();
    for (const QString &part : PartsOf(name)) {
        QString next = path + QLatin1Char('/') + part;
        if (!QFileInfo::exists(next)) {
            // The first entry of the folder that differs only in the case of its letters.
            const QStringList entries =
                QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString &entry : entries)
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    next = path + QLatin1Char('/') + entry;
                    break;
                }
        }
        path = next;
    }
    return path;
}

QString TablePicturePath(const QString &base, int n) {
    if (base.trimmed().isEmpty())
        return {};
    return PicturePath(base.trimmed() + QStringLiteral("_%1.bmp").arg(n));
}

} // namespace lumora::platform
