#pragma once
// The statements of the print notice: the printer profiles to send a notice to, and the notice
// itself, one row of the print queue of the kind "打印通知" for the chosen printer. No widgets here.
#include <QString>
#include <QVector>

namespace lumora::dining {

inline const QString kNoticeNoPrinterFound = QStringLiteral("没发现打印机");
inline const QString kNoticeNoPrinterDefined = QStringLiteral("没定义系统打印机！");
inline const QString kNoticeTextRequired = QStringLiteral("请输入打印内容！");
inline const QString kNoticeQueued = QStringLiteral("打印成功！");

// A printer profile (kovarin_printer): key and name, trimmed.
struct NoticePrinter {
    QString key;
    QString name;
};

// Every printer profile, by key.
QString ListNoticePrinters(QVector<NoticePrinter> *printers);

// Queues the notice text, exactly as typed, for the printer, on behalf of person: ddtype "打印通知",
// the printer's name and key, no bill, no line keys, no destination. Refused with
// kNoticeTextRequired for a text of blanks and with kNoticeNoPrinterDefined without a printer key.
QString QueuePrintNotice(const QString &text, const NoticePrinter &printer, const QString &person);

} // namespace lumora::dining
