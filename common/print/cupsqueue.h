#pragma once
// The CUPS queues the tickets print on, asked through libcups on a connection of each call's own to
// the server of CUPS_SERVER, or this computer's, that gives up when the server does not answer in
// time: whether a queue of the exact name is there, whether
// it is stopped or refuses jobs, its resolution, and the submission of a ticket's PDF as one job. Every
// function may be called from any thread; none keeps anything between calls.
#include <QByteArray>
#include <QString>

namespace lumora::print {

struct CupsQueue {
    QString name;           // as asked: "QUEUE" or "QUEUE/INSTANCE"
    bool found = false;     // the server has a queue of exactly this name (case counted)
    bool stopped = false;   // printer-state 5: the queue holds its jobs
    bool accepting = false; // printer-is-accepting-jobs
    QByteArray queue;       // the queue's name without the instance
    QByteArray uri;         // printer-uri-supported
    bool answered = true;   // the server answered within its time (db::kPrinterAnswerSeconds)
};

// One request to the server. A server that refuses the connection has no queue; one that does not take
// it within its time has not answered.
CupsQueue LookUpCupsQueue(const QString &name);

// "OK" when the queue is there, running and taking jobs; otherwise "打印机没有响应！" (the server did
// not answer in time), "没有与之对应的实际打印机！",
// "打印机“X”已停止！" or "打印机“X”拒绝接收打印任务！".
QString CupsQueueStatus(const CupsQueue &queue);

// The queue's resolution across the paper in dots per inch (printer-resolution-default); 0 when the
// server does not tell it. One request.
int CupsQueueDotsPerInch(const CupsQueue &queue);

// Sends the PDF as one job titled `title` on a page widthMm × lengthMm. "OK" only when the server took
// the job: a job number and a successful status; otherwise the reason in Chinese, with the IPP status
// of the server's answer in front and what to do ("打印机“X”没有接收打印任务（0x0406: 打印服务器上没有
// 这台打印机，请在打印机设置中重新选择）！"; the server's own words go to the program's output), or
// "打印机没有响应！" when the server did not answer within its time.
QString SubmitCupsPdf(const CupsQueue &queue, const QString &title, const QByteArray &pdf, double widthMm,
                      double lengthMm);

// How long every call above waits for the server at most; db::kPrinterAnswerSeconds unless a test
// shortens it.
void SetCupsAnswerSeconds(int seconds);

} // namespace lumora::print
