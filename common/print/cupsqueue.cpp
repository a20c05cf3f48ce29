#include "print/cupsqueue.h"

#include "db/printfailures.h"
#include "print/ticketcanvas.h"

#include <cups/cups.h>

#include <sys/socket.h>

#include <QElapsedTimer>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace lumora::print {

namespace {

struct IppDeleter {
    void operator()(ipp_t *ipp) const { ippDelete(ipp); }
};

// Why the server did not take the job, in words a user reads and what to do, the IPP status of the
// server's answer in front ("0x0406: 打印服务器上没有这台打印机，请在打印机设置中重新选择"). The server's own
// words, which are English, go to the program's output for the administrator.
QString ServerWords() {
    const ipp_status_t status = cupsLastError();
    qWarning("CUPS: 0x%04x %s", unsigned(status), cupsLastErrorString());
    QString words;
    switch (status) {
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        words = QStringLiteral("打印服务器不允许本机打印，请通知管理员");
        break;
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_GONE:
        words = QStringLiteral("打印服务器上没有这台打印机，请在打印机设置中重新选择");
        break;
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED:
        words = QStringLiteral("打印机不接收打印任务，请在打印服务器上启用它");
        break;
    case IPP_STATUS_ERROR_BUSY:
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_TEMPORARY:
        words = QStringLiteral("打印服务器正忙，请稍后再试");
        break;
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
        words = QStringLiteral("打印机不能打印 PDF 文档，请通知管理员换用能打印 PDF 的驱动");
        break;
    case IPP_STATUS_ERROR_REQUEST_ENTITY:
        words = QStringLiteral("打印任务太大，打印服务器不接收，请通知管理员");
        break;
    case IPP_STATUS_ERROR_DEVICE:
        words = QStringLiteral("打印机设备出错，请检查打印机");
        break;
    case IPP_STATUS_ERROR_INTERNAL:
        // libcups answers so for a connection that broke off too.
        words = QStringLiteral("打印服务器出错或连接中断，请检查打印服务后再试");
        break;
    default:
        words = QStringLiteral("打印服务器拒绝了打印任务，请通知管理员");
        break;
    }
    return QStringLiteral("0x%1: ").arg(unsigned(status), 4, 16, QLatin1Char('0')) + words;
}

bool Succeeded(ipp_status_t status) {
    return status <= IPP_STATUS_OK_CONFLICTING;
}

std::atomic<int> answerSeconds{db::kPrinterAnswerSeconds};

// A connection of its own to the CUPS server (CUPS_SERVER, or this computer's) that holds no call
// longer than answerSeconds, the connect included: a host that takes the connection and then says
// nothing never holds a ticket's print longer than that. libcups gives up a wait after the time set
// with httpSetTimeout, but then connects anew and waits its own minute; so once the time is over a
// watch of the connection's own shuts down whatever socket it is on, until the call returns.
class Server {
public:
    Server() {
        const int seconds = answerSeconds.load();
        QElapsedTimer connecting;
        connecting.start();
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, seconds * 1000,
                             nullptr);
        if (!http_) {
            // A host that lets the connect wait out its whole time (a computer that hangs, its queue of
            // connections full) does not answer; one that refuses it at once has no queue, as before.
            silent_ = connecting.elapsed() >= qint64(seconds) * 1000 - 250;
            return;
        }
        httpSetTimeout(http_, seconds, &Server::GiveUp, this);
        const QByteArray server = PeerOf(httpGetFd(http_));
        watch_ = std::thread([this, seconds, server] {
            std::unique_lock lock(mutex_);
            if (ended_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; }))
                return;
            silent_ = true;
            // Only a socket to the CUPS server: while libcups connects anew, the number may for a
            // moment be another thread's.
            while (!ended_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; }))
                if (const int socket = httpGetFd(http_); socket >= 0 && PeerOf(socket) == server)
                    shutdown(socket, SHUT_RDWR);
        });
    }
    ~Server() {
        if (!http_)
            return;
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        watch_.join();
        httpClose(http_);
    }
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    http_t *http() const { return http_; }
    // Whether the server took the connection and then did not answer in time.
    bool silent() const { return silent_; }

private:
    // The address a socket is connected to; empty for none.
    static QByteArray PeerOf(int socket) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (socket < 0 || getpeername(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return {};
        return QByteArray(reinterpret_cast<const char *>(&address), int(length));
    }
    static int GiveUp(http_t *, void *self) {
        static_cast<Server *>(self)->silent_ = true;
        return 0;
    }
    http_t *http_ = nullptr;
    std::atomic<bool> silent_{false};
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread watch_;
};

} // namespace

CupsQueue LookUpCupsQueue(const QString &name) {
    CupsQueue queue;
    queue.name = name;
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    const QByteArray wanted = (slash < 0 ? name : name.left(slash)).toUtf8();
    const QByteArray instance = slash < 0 ? QByteArray() : name.mid(slash + 1).toUtf8();
    // An empty name would ask for the default queue.
    if (wanted.isEmpty() || (slash >= 0 && instance.isEmpty()))
        return queue;
    // The queue's attributes in one request on a connection of our own: libcups's look-up of a
    // destination asks again on connections it does not bound.
    const Server server;
    if (!server.http()) {
        queue.answered = !server.silent();
        return queue;
    }
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", wanted.constData());
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const wantedAttributes[] = {"printer-name", "printer-state",
                                                   "printer-is-accepting-jobs", "printer-uri-supported"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr,
                  wantedAttributes);
    const std::unique_ptr<ipp_t, IppDeleter> response(cupsDoRequest(server.http(), request, "/"));
    queue.answered = !server.silent();
    if (!response || !Succeeded(cupsLastError()))
        return queue;
    const auto text = [&](const char *key) {
        ipp_attribute_t *attribute = ippFindAttribute(response.get(), key, IPP_TAG_ZERO);
        const char *value = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
        return QByteArray(value ? value : "");
    };
    // The server finds a queue whatever the case of its name; the profiles name it exactly.
    if (text("printer-name") != wanted)
        return queue;
    // An instance is a set of options of this computer's, not of the server.
    if (!instance.isEmpty()) {
        cups_dest_t *dests = nullptr;
        const int count = cupsGetDests2(server.http(), &dests);
        const bool known = cupsGetDest(wanted.constData(), instance.constData(), count, dests) != nullptr;
        cupsFreeDests(count, dests);
        queue.answered = !server.silent();
        if (!known)
            return queue;
    }
    ipp_attribute_t *state = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
    ipp_attribute_t *accepting =
        ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    queue.found = true;
    queue.queue = wanted;
    queue.stopped = state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    queue.accepting = accepting && ippGetBoolean(accepting, 0);
    queue.uri = text("printer-uri-supported");
    return queue;
}

QString CupsQueueStatus(const CupsQueue &queue) {
    if (!queue.answered)
        return db::kPrinterNotAnswering;
    if (!queue.found)
        return kNoPrinterMessage;
    if (queue.stopped)
        return QStringLiteral("打印机“%1”已停止！").arg(queue.name);
    if (!queue.accepting)
        return QStringLiteral("打印机“%1”拒绝接收打印任务！").arg(queue.name);
    return kOk;
}

int CupsQueueDotsPerInch(const CupsQueue &queue) {
    if (!queue.found || queue.uri.isEmpty())
        return 0;
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queue.uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-resolution-default");
    const Server server;
    if (!server.http()) {
        ippDelete(request);
        return 0;
    }
    const std::unique_ptr<ipp_t, IppDeleter> response(cupsDoRequest(server.http(), request, "/"));
    if (!response || !Succeeded(cupsLastError()))
        return 0;
    ipp_attribute_t *resolution =
        ippFindAttribute(response.get(), "printer-resolution-default", IPP_TAG_RESOLUTION);
    if (!resolution)
        return 0;
    int across = 0, down = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    across = ippGetResolution(resolution, 0, &down, &units);
    if (across <= 0)
        return 0;
    return units == IPP_RES_PER_CM ? static_cast<int>(std::lround(across * 2.54)) : across;
}

QString SubmitCupsPdf(const CupsQueue &queue, const QString &title, const QByteArray &pdf, double widthMm,
                      double lengthMm) {
    const QString status = CupsQueueStatus(queue);
    if (status != kOk)
        return status;
    const auto failed = [&](const QString &words) {
        return QStringLiteral("打印机“%1”没有接收打印任务（%2）！").arg(queue.name, words);
    };
    // The page as the ticket drew it, not a page size of the queue's own.
    const QByteArray media =
        "Custom." + QByteArray::number(widthMm, 'f', 1) + 'x' + QByteArray::number(lengthMm, 'f', 1) + "mm";
    const Server server;
    // A server that refuses the connection has not yet answered anything.
    if (!server.http())
        return server.silent() ? db::kPrinterNotAnswering
                               : failed(QStringLiteral("连接不上打印服务器，请检查打印服务是否在运行"));
    cups_option_t *options = nullptr;
    int optionCount = cupsAddOption("media", media.constData(), 0, &options);
    const QByteArray jobTitle = title.toUtf8();
    // Create-Job in one request of our own: libcups's cupsCreateJob looks the destination up first,
    // on connections it does not bound.
    ipp_t *request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queue.uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, jobTitle.constData());
    cupsEncodeOptions2(request, optionCount, options, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, optionCount, options, IPP_TAG_JOB);
    cupsFreeOptions(optionCount, options);
    const std::unique_ptr<ipp_t, IppDeleter> created(
        cupsDoRequest(server.http(), request, ("/printers/" + queue.queue).constData()));
    ipp_attribute_t *jobId = created ? ippFindAttribute(created.get(), "job-id", IPP_TAG_INTEGER) : nullptr;
    const int job = jobId ? ippGetInteger(jobId, 0) : 0;
    if (server.silent())
        return db::kPrinterNotAnswering;
    if (job <= 0 || !Succeeded(cupsLastError()))
        return failed(ServerWords());

    bool printed = false;
    QString words;
    if (cupsStartDocument(server.http(), queue.queue.constData(), job, jobTitle.constData(), CUPS_FORMAT_PDF,
                          1) != HTTP_STATUS_CONTINUE) {
        words = ServerWords();
    } else {
        const bool sent = cupsWriteRequestData(server.http(), pdf.constData(),
                                               static_cast<size_t>(pdf.size())) == HTTP_STATUS_CONTINUE;
        // The answer to the document is read either way; it tells why a write broke off.
        const ipp_status_t finished = cupsFinishDocument(server.http(), queue.queue.constData());
        printed = sent && Succeeded(finished);
        if (!printed)
            words = ServerWords();
    }
    if (printed)
        return kOk;
    // A server that stopped answering may have the job or not: the ticket is tried again, and a
    // cancel of it could only wait as long again.
    if (server.silent())
        return db::kPrinterNotAnswering;
    // A job the server has but never got whole is no ticket: it goes, and the ticket is tried again.
    cupsCancelJob2(server.http(), queue.queue.constData(), job, 0);
    return failed(words);
}

void SetCupsAnswerSeconds(int seconds) {
    answerSeconds = seconds;
}

} // namespace lumora::print
