#include "printhub/dispatcher.h"

#include "db/connection.h"
#include "db/filehelpers.h"
#include "db/printqueue.h"
#include "db/status.h"

#include <QElapsedTimer>
#include <QThread>
#include <QVariant>
#include <algorithm>
#include <exception>

namespace lumora::printhub {

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A datetime column comes back as a QDateTime from MariaDB and as text from the embedded file.
QString TimeText(const QVariant &value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(kTimeFormat);
    return value.toString().left(19);
}

PrintRequest RequestOf(const db::RecordSet &rows) {
    PrintRequest r;
    r.key = rows.text(QStringLiteral("ddrfnbr"));
    r.kind = TrimBlanks(rows.text(QStringLiteral("ddtype")));
    r.person = rows.text(QStringLiteral("ddperson"));
    r.billKey = rows.text(QStringLiteral("ddzhangdanid"));
    r.content = rows.text(QStringLiteral("dddesc"));
    r.time = rows.text(QStringLiteral("ddtime"));
    r.printerName = rows.text(QStringLiteral("ddprintname"));
    r.printerKey = rows.text(QStringLiteral("ddprnbr"));
    r.route = rows.text(QStringLiteral("ddxnbr"));
    r.to = rows.text(QStringLiteral("ddto"));
    r.start = rows.text(QStringLiteral("ddstart"));
    r.attempts = rows.value(QStringLiteral("ddattempts")).toInt();
    r.reason = rows.text(QStringLiteral("ddreason"));
    return r;
}

// The renderer's answer; a renderer that throws has failed with what it threw.
QString Render(const Renderer &renderer, const PrintRequest &request) {
    if (!renderer)
        return kNoRenderer;
    try {
        return renderer(request);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("打印程序异常中止！");
    }
}

// How a kind's log line names its ticket.
enum class LogForm { Bill, Notice, Printer, Person, PrinterOnly };

LogForm LogFormOf(const QString &kind) {
    static const QHash<QString, LogForm> forms = {
        {QStringLiteral("转台通知"), LogForm::Notice},
        {QStringLiteral("合台通知"), LogForm::Notice},
        {QStringLiteral("收银报表"), LogForm::Printer},
        {QStringLiteral("时实观测"), LogForm::Printer},
        {QStringLiteral("销售报表"), LogForm::Printer},
        {QStringLiteral("打印通知"), LogForm::Printer},
        {QStringLiteral("消费记录"), LogForm::Printer},
        {QStringLiteral("积分兑换"), LogForm::Printer},
        {QStringLiteral("充值/还款"), LogForm::Printer},
        {QStringLiteral("积分记录"), LogForm::Printer},
        {QStringLiteral("销售明细"), LogForm::Printer},
        {QStringLiteral("预定单"), LogForm::Person},
        {QStringLiteral("排队序号"), LogForm::Person},
        {QStringLiteral("前台消费记录"), LogForm::PrinterOnly},
    };
    // The kitchen tickets, the bills, the order list, the consumption detail and every kind that the
    // kitchen-ticket renderer prints for want of its own.
    return forms.value(kind, LogForm::Bill);
}

} // namespace

QString LogLine(const PrintRequest &request, const QString &answer, const QString &loggedAt) {
    QString line = QStringLiteral("单据类型：") + request.kind + QStringLiteral("，打印时间：") + loggedAt;
    switch (LogFormOf(request.kind)) {
    case LogForm::Bill:
    case LogForm::Notice:
        line += QStringLiteral("，帐单号：") + request.billKey + QStringLiteral("，打印人：") +
                request.person +
                (LogFormOf(request.kind) == LogForm::Notice ? QStringLiteral("，打印至：")
                                                            : QStringLiteral("，打印到：")) +
                request.to;
        break;
    case LogForm::Printer:
        line += QStringLiteral("，打印人：") + request.person + QStringLiteral("，打印机名称：") +
                request.printerName;
        break;
    case LogForm::Person:
        line += QStringLiteral("，打印人：") + request.person;
        break;
    case LogForm::PrinterOnly:
        line += QStringLiteral("，打印机名称：") + request.printerName;
        break;
    }
    if (answer == QLatin1String("OK"))
        return line + QStringLiteral("，打印状态：成功；");
    return line + QStringLiteral("，打印状态：失败（失败原因：") + answer + QStringLiteral("）；");
}

void RendererRegistry::add(const QString &kind, Renderer renderer) {
    renderers_.insert(kind, std::move(renderer));
}

Renderer RendererRegistry::find(const QString &kind) const {
    const auto own = renderers_.constFind(kind);
    if (own != renderers_.constEnd())
        return own.value();
    return renderers_.value(kKitchenTicketKind);
}

QString TrimBlanks(const QString &text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

int RetryPauseSeconds(int failedTries) {
    return std::clamp(failedTries, 1, 20) * 30;
}

namespace {

// A printed request's row must go, or the ticket prints a second time: a delete that could not reach
// the server (a restart of the server, a dropped connection) is sent again until the server answers,
// for up to kDeleteRetrySeconds. Deleting one row by its key twice does no harm.
db::Outcome DeletePrinted(const QString &key) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const db::Outcome gone =
            db::Write(QStringLiteral("delete from kovarin_dayinduilie where ddrfnbr = ?"), {key});
        if (!db::LostConnection(gone.status) || waited.elapsed() >= qint64(kDeleteRetrySeconds) * 1000)
            return gone;
        QThread::msleep(200);
    }
}

} // namespace

PassReport DispatchPass(const RendererRegistry &renderers, const QDateTime &now) {
    PassReport report;
    const QString nowText = now.toString(kTimeFormat);
    const auto rows = db::QueryRows(
        QStringLiteral(
            "select ddrfnbr, ddtype, ddperson, ddzhangdanid, dddesc, ddtime, ddprintname, ddprnbr, "
            "ddxnbr, ddto, ddstart, ddattempts, ddreason from kovarin_dayinduilie "
            "where ddnexttry is null or ddnexttry <= ? order by ddrfnbr"),
        {nowText}, &report.status);
    if (!rows)
        return report;
    report.due = rows->recordCount();
    for (int i = 0; i < rows->recordCount(); ++i) {
        rows->moveTo(i);
        const PrintRequest request = RequestOf(*rows);
        const QString answer = Render(renderers.find(request.kind), request);
        // The log is a record beside the queue; a log that cannot be written holds no request back.
        db::AppendLog(LogLine(request, answer, nowText));
        if (answer == QLatin1String("OK")) {
            ++report.printed;
            // Only this request's own row goes; a request queued meanwhile is not touched.
            const db::Outcome gone = DeletePrinted(request.key);
            if (!gone.ok())
                report.problems << request.key + QStringLiteral("：") + gone.status;
            continue;
        }
        ++report.failed;
        const int tries = request.attempts + 1;
        const QString nextTry = now.addSecs(RetryPauseSeconds(tries)).toString(kTimeFormat);
        const db::Outcome kept = db::Write(
            QStringLiteral(
                "update kovarin_dayinduilie set ddstate = ?, ddattempts = coalesce(ddattempts, 0) + 1, "
                "ddreason = ?, ddnexttry = ? where ddrfnbr = ?"),
            {kStateFailed, answer, nextTry, request.key});
        if (!kept.ok())
            report.problems << request.key + QStringLiteral("：") + kept.status;
        // No row changed: the queue was emptied in the meantime, and nothing is left to keep.
    }
    return report;
}

PassReport DispatchPrintQueue(const RendererRegistry &renderers) {
    PassReport report;
    const auto clock = db::QueryRows(QStringLiteral("select sysdate()"), {}, &report.status);
    if (!clock)
        return report;
    const QDateTime now = QDateTime::fromString(TimeText(clock->value(0)), kTimeFormat);
    if (!now.isValid()) {
        report.status = QStringLiteral("服务器时间无法识别：") + clock->value(0).toString();
        return report;
    }
    return DispatchPass(renderers, now);
}

QStringList RequestLineKeys(const PrintRequest &request) {
    return db::ParseLineKeyList(request.content);
}

std::shared_ptr<db::RecordSet> ReadRequestLines(const PrintRequest &request, QString *status) {
    const QStringList keys = RequestLineKeys(request);
    if (keys.isEmpty()) {
        *status = db::kOk;
        return std::make_shared<db::RecordSet>(QStringList{}, QVector<QVariantList>{});
    }
    QStringList marks;
    QVariantList values{request.billKey};
    for (const QString &key : keys) {
        marks << QStringLiteral("?");
        values << key;
    }
    return db::QueryRows(QStringLiteral("select * from kovarin_detail where deudnbr = ? and derfnbr in (") +
                             marks.join(QLatin1Char(',')) + QStringLiteral(") order by derfnbr"),
                         values, status);
}

} // namespace lumora::printhub
