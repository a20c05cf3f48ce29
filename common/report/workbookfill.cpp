// An export's copy of a template (FillWorkbook): the fill checked, the template read, its sheet filled
// into a work file of temp/, and the copy written under a name of its own as a ".part" renamed when
// whole; with the table's rows (TableRows) and the names a copy and its signature take.
#include "report/sheetfill.h"
#include "report/templateread.h"
#include "report/workbook.h"
#include "report/xlsxparts.h"

#include "db/program.h"
#include "db/status.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>

namespace lumora::report {

using namespace xlsx;

namespace {

// What a killed export leaves in temp/: its ".part" copy (prefix, stamp, "-n", ".xlsx.part") and the
// archive writer's work file beside it (".part" and six letters). Only files of those names whose
// last change is older than kStalePartAge go: a living export writes its ".part" within one call of
// seconds, so no running export of any process still owns one that old.
constexpr qint64 kStalePartAge = 10 * 60; // seconds

void RemoveStaleParts(const QString &folder) {
    static const QRegularExpression ours(
        QStringLiteral("^.+\\d{13,}(-\\d+)?\\.xlsx\\.part(\\.[A-Za-z0-9]{6})?$"));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-kStalePartAge);
    const QFileInfoList found = QDir(folder).entryInfoList({QStringLiteral("*.xlsx.part*")},
                                                           QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &f : found)
        if (ours.match(f.fileName()).hasMatch() && f.lastModified() < before)
            QFile::remove(f.filePath());
}

// Why a fill cannot be made as it is given, before anything is read: settings missing or out of
// place, a row narrower than the table, or more rows than a sheet holds. Empty when it can.
QString FillRefusal(const WorkbookFill &fill) {
    const QString incomplete = QStringLiteral("报表的导出设置不完整！");
    if (fill.tableWidth < 1 || fill.firstDataRow < 2 || fill.outputPrefix.isEmpty() ||
        fill.outputPrefix.contains(u'/') || fill.outputPrefix.contains(u'\\'))
        return incomplete;
    if (fill.signatureFirstColumn > 0 && fill.signatureLastColumn < fill.signatureFirstColumn)
        return incomplete;
    if (fill.signatureRowsBelow < 2 || fill.filterRowsBelow < 2 ||
        (fill.signatureFirstColumn > 0 && fill.filterBlock &&
         fill.signatureRowsBelow == fill.filterRowsBelow))
        return incomplete;
    for (const auto &h : fill.header)
        if (h.row < 1 || h.row >= fill.firstDataRow || h.column < 1)
            return incomplete;
    if (const int narrower = fill.rows.narrowerThan(fill.tableWidth); narrower >= 0)
        return QStringLiteral("表格只有%1列，不能按%2列导出！").arg(narrower).arg(fill.tableWidth);
    // The sheet's last row: the table's or, below it, that of the closing line, the signature or the
    // filter block. A sheet holds kSheetRows rows; a longer table is refused before its rows are made.
    const qint64 tableEnd = fill.firstDataRow - 1 + qint64(fill.rows.size());
    const qint64 sheetEnd =
        std::max({tableEnd, tableEnd + (fill.closingLine.isEmpty() ? 0 : 1),
                  tableEnd + (fill.signatureFirstColumn > 0 ? fill.signatureRowsBelow : 0),
                  tableEnd + (fill.filterBlock ? fill.filterRowsBelow : 0)});
    if (sheetEnd > kSheetRows)
        return QStringLiteral("共%1行，超过工作表的最大行数，请缩小查询范围后再打印！").arg(sheetEnd);
    return {};
}

// What a file of folder that could not be written answers.
QString Unwritable(const QString &folder, int error) {
    return QStringLiteral("不能在文件夹“%1”中写入文件：%2").arg(folder, db::FileFailureText(error));
}

// The template's sheet filled into *sheet, the work file of its own in folder that the copy is zipped
// from (removed with it; one a killed export leaves is named as its stale ".part" files are). "OK",
// the fill's refusal, or why the file could not be written.
QString FillSheetFile(const WorkbookFill &fill, OpenTemplate &t, Styles &styles, const QString &folder,
                      QTemporaryFile *sheet) {
    errno = 0;
    if (!sheet->open())
        return Unwritable(folder, errno);
    int writeError = 0;
    const QString filled = FillSheet(fill, t.sheet, styles, *sheet, &writeError);
    if (filled.isEmpty())
        return Unwritable(folder, writeError);
    errno = 0;
    if (!sheet->flush())
        return Unwritable(folder, errno);
    return filled;
}

// Opens the copy's ".part" in *file under a name of its own in folder, the copy's name into *target:
// the ".part" is created exclusively, so two exports never share one. Empty, or why not.
QString OpenCopy(const QString &folder, const QString &prefix, QFile *file, QString *target) {
    const QString stem = folder + u'/' + prefix + WorkbookStamp(QDateTime::currentDateTime());
    for (int n = 1; n <= 1000; ++n) {
        const QString candidate =
            stem + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) + QStringLiteral(".xlsx");
        if (QFileInfo::exists(candidate))
            continue;
        file->setFileName(candidate + QStringLiteral(".part"));
        errno = 0;
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            *target = candidate;
            return {};
        }
        if (const int error = errno; !file->exists())
            return Unwritable(folder, error);
    }
    return QStringLiteral("不能在文件夹“%1”中写入文件！").arg(folder);
}

} // namespace

TableRows::TableRows(int count, int width, Maker maker)
    : count_(std::max(0, count)), width_(width), maker_(std::move(maker)) {}

int TableRows::narrowerThan(int width) const {
    if (maker_)
        return count_ > 0 && width_ < width ? width_ : -1;
    for (const QStringList &row : lists_)
        if (row.size() < width)
            return int(row.size());
    return -1;
}

std::vector<QStringList> &TableRows::lists() {
    if (maker_) {
        std::vector<QStringList> made;
        made.reserve(std::size_t(count_));
        for (int r = 0; r < count_; ++r)
            made.push_back(maker_(r));
        lists_ = std::move(made);
        maker_ = nullptr;
        count_ = width_ = 0;
    }
    return lists_;
}

QString SignatureText(const QString &userName) {
    return QStringLiteral("制单人：") + userName;
}

QString WorkbookStamp(const QDateTime &when) {
    const qint64 days = QDate(1899, 12, 30).daysTo(when.date());
    const qint64 seconds = when.time().msecsSinceStartOfDay() / 1000;
    // The time of day as a fraction of a day, to eight decimals, rounded half up.
    const qint64 fraction = (seconds * 100000000LL + 43200) / 86400;
    return QString::number(days * 100000000LL + fraction);
}

WorkbookOutcome FillWorkbook(const WorkbookFill &fill) {
    WorkbookOutcome outcome;
    auto refused = [&](const QString &why) {
        outcome.status = why;
        outcome.path.clear();
        return outcome;
    };
    if (const QString refusal = FillRefusal(fill); !refusal.isEmpty())
        return refused(refusal);

    // The template is read whole first: one that cannot be read leaves nothing in temp/.
    const QString fileName = TemplateFileName(fill.templateBaseName);
    OpenTemplate t;
    const QString read =
        ReadTemplate(db::ProgramPath(QStringLiteral("model/") + fileName), fileName, fill.sheetName, t);
    if (read != QStringLiteral("OK"))
        return refused(read);
    Styles styles(t.styles);
    if (!styles.valid())
        return refused(QStringLiteral("报表模板“%1”的样式不完整！").arg(fileName));

    const QString folder = db::ProgramPath(QStringLiteral("temp"));
    if (!QDir().mkpath(folder))
        return refused(QStringLiteral("不能创建文件夹“%1”！").arg(folder));
    RemoveStaleParts(folder);
    QTemporaryFile sheet(folder + u'/' + fill.outputPrefix + WorkbookStamp(QDateTime::currentDateTime()) +
                         QStringLiteral(".xlsx.part.XXXXXX"));
    if (const QString filled = FillSheetFile(fill, t, styles, folder, &sheet); filled != QStringLiteral("OK"))
        return refused(filled);
    Parts parts = {{t.stylesName, Serialized(t.styles)}};
    parts.insert(parts.end(), t.changed.begin(), t.changed.end());
    const FileParts fileParts = {{t.sheetName, sheet.fileName()}};
    const auto cancelled = [&fill] { return fill.cancelled && fill.cancelled(); };
    if (cancelled())
        return refused(kWorkbookCancelled);

    QString target;
    QFile file;
    if (const QString opened = OpenCopy(folder, fill.outputPrefix, &file, &target); !opened.isEmpty())
        return refused(opened);
    const QString part = file.fileName();
    errno = 0;
    const bool copied = file.write(t.bytes) == t.bytes.size() && file.flush();
    const int copyError = errno;
    file.close();
    if (!copied)
        return refused(ClearedWrite(
            part, QStringLiteral("不能写入文件“%1”：%2").arg(target, db::FileFailureText(copyError))));
    QString reason;
    if (!WriteParts(part, parts, fileParts, t.deleted, false, reason))
        return refused(ClearedWrite(part, QStringLiteral("不能写入文件“%1”：%2").arg(target, reason)));
    if (cancelled())
        return refused(ClearedWrite(part, kWorkbookCancelled));
    if (!QFile::rename(part, target))
        return refused(ClearedWrite(part, QStringLiteral("不能写入文件“%1”！").arg(target)));
    outcome.path = target;
    return outcome;
}

} // namespace lumora::report
