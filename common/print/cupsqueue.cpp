#include "print/cupsqueue.h"

#include "print/ticketcanvas.h"

#include <cups/cups.h>

#include <cmath>
#include <memory>

namespace lumora::print {

namespace {

struct DestDeleter {
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};
struct IppDeleter {
    void operator()(ipp_t *ipp) const { ippDelete(ipp); }
};

QString ServerWords() {
    return QString::fromUtf8(cupsLastErrorString());
}

bool Succeeded(ipp_status_t status) {
    return status <= IPP_STATUS_OK_CONFLICTING;
}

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
    const std::unique_ptr<cups_dest_t, DestDeleter> dest(cupsGetNamedDest(
        CUPS_HTTP_DEFAULT, wanted.constData(), instance.isEmpty() ? nullptr : instance.constData()));
    if (!dest)
        return queue;
    // The server finds a queue whatever the case of its name; the profiles name it exactly.
    if (QByteArray(dest->name) != wanted || QByteArray(dest->instance ? dest->instance : "") != instance)
        return queue;
    const auto option = [&](const char *key) {
        return QByteArray(cupsGetOption(key, dest->num_options, dest->options));
    };
    queue.found = true;
    queue.queue = wanted;
    queue.stopped = option("printer-state").toInt() == IPP_PSTATE_STOPPED;
    queue.accepting = option("printer-is-accepting-jobs") == "true";
    queue.uri = option("printer-uri-supported");
    return queue;
}

QString CupsQueueStatus(const CupsQueue &queue) {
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
    const std::unique_ptr<ipp_t, IppDeleter> response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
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
    cups_option_t *options = nullptr;
    int optionCount = cupsAddOption("media", media.constData(), 0, &options);
    const QByteArray jobTitle = title.toUtf8();
    const int job =
        cupsCreateJob(CUPS_HTTP_DEFAULT, queue.queue.constData(), jobTitle.constData(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (job <= 0 || !Succeeded(cupsLastError()))
        return failed(ServerWords());

    bool printed = false;
    QString words;
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.queue.constData(), job, jobTitle.constData(),
                          CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE) {
        words = ServerWords();
    } else {
        const bool sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(),
                                               static_cast<size_t>(pdf.size())) == HTTP_STATUS_CONTINUE;
        // The answer to the document is read either way; it tells why a write broke off.
        const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.queue.constData());
        printed = sent && Succeeded(finished);
        if (!printed)
            words = ServerWords();
    }
    if (printed)
        return kOk;
    // A job the server has but never got whole is no ticket: it goes, and the ticket is tried again.
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.queue.constData(), job, 0);
    return failed(words);
}

} // namespace lumora::print
