#pragma once
// Where the reception desk's incoming calls come from: a caller-ID modem on a serial port, or a file
// (or named pipe) another program writes one call per line into. No widgets.
//
// config.ini, section "来电显示":
//   "串口"       the modem's serial device (/dev/ttyUSB0, COM3); names the serial source
//   "波特率"     its baud rate, default 9600
//   "初始化命令" what the modem is sent when the port opens (a carriage return is added); empty or
//                missing: "AT+VCID=1"; "-" sends nothing
//   "来电文件"   a file or named pipe to read calls from, one a line, "number" or "line:number";
//                used when "串口" is empty
// With neither key the desk has no caller-ID source.
#include <QObject>
#include <QString>
#include <optional>

class QSerialPort;
class QTimer;

namespace lumora::hostdesk {

inline const QString kCallerIdSection = QStringLiteral("来电显示");
inline const QString kSerialPortKey = QStringLiteral("串口");
inline const QString kBaudRateKey = QStringLiteral("波特率");
inline const QString kModemSetupKey = QStringLiteral("初始化命令");
inline const QString kCallFileKey = QStringLiteral("来电文件");
inline const QString kDefaultModemSetup = QStringLiteral("AT+VCID=1");
constexpr int kDefaultBaudRate = 9600;
// A lost serial device is opened again after a second, the wait doubling up to half a minute; a
// file or pipe is read this often.
constexpr int kFirstReopenMilliseconds = 1000;
constexpr int kLongestReopenMilliseconds = 30000;
constexpr int kFilePollMilliseconds = 200;

struct IncomingCall {
    int line = 1;
    QString number;
};

// A number as it is logged: control characters taken out, full-width digits made ASCII, blanks
// trimmed at both ends. Letters and any length are kept.
QString CleanNumber(const QString &raw);

// One line of a call file: "number" or "line:number" (line a digit 1 to 9). Any other text before a
// ":" belongs to the number. A call only when the line, trimmed, is text without control characters
// and its number holds at least one digit (full-width digits count and become ASCII); nullopt for
// anything else (empty, blanks, control characters, letters alone).
std::optional<IncomingCall> ParseCallFileLine(const QString &text);
// The same for a line's bytes: bytes that are not UTF-8 text make no call.
std::optional<IncomingCall> ParseCallFileBytes(const QByteArray &line);

// One line from a caller-ID modem: "NMBR = 13800138000" or "NMBR=13800138000" (any case) gives the
// number. "NMBR = O" (out of area) and "NMBR = P" (private) give nothing: the modem told no number,
// and a call without one is not logged. DATE, TIME, NAME, MESG, RING, OK and anything else give
// nothing either.
std::optional<QString> ParseModemLine(const QString &text);

// A caller-ID source. start() opens it; a source that cannot open (or later loses its device) emits
// failed() once with a message the desk shows, then keeps trying on its own; called() comes for
// every call it reads.
class CallerIdSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start() = 0;
    virtual void stop() = 0;

signals:
    void called(int line, const QString &number);
    void failed(const QString &message);
};

// A caller-ID modem on a serial port: each NMBR line is one call on line 1. A device that cannot be
// opened, hangs up, fails a read or reads as ended is closed at once (never read again while it is
// dead), said once per outage, and opened again after kFirstReopenMilliseconds, the wait doubling
// to kLongestReopenMilliseconds; a successful open starts the waits anew.
class SerialCallerIdSource : public CallerIdSource {
    Q_OBJECT
public:
    SerialCallerIdSource(const QString &device, int baudRate, const QString &setup,
                         QObject *parent = nullptr);
    void start() override;
    void stop() override;

    // The waits before opening again (the tests shorten them).
    void setReopenWaits(int firstMilliseconds, int longestMilliseconds);
    bool isOpen() const;

    // Hands the modem's text to the parser as a device read would (the tests feed it directly).
    void feed(const QByteArray &bytes);

private:
    void tryOpen();
    void lost(const QString &cause, const QString &detail);
    void readAvailable();
    void portError(int error);

    QString device_;
    int baudRate_;
    QString setup_;
    QSerialPort *port_;
    QTimer *retry_;
    QByteArray pending_;
    int firstWait_ = kFirstReopenMilliseconds;
    int longestWait_ = kLongestReopenMilliseconds;
    int nextWait_ = kFirstReopenMilliseconds;
    int emptyReads_ = 0;    // readyRead without a byte, in a row
    bool open_ = false;     // opened and not yet lost: the port itself may close on a failed read
    bool reported_ = false; // failed() was emitted for the present outage
};

// The cause of a serial port's failure as the desk says it. error is a QSerialPort::SerialPortError;
// wasOpen: the port had been open (a resource error then means the device went away).
QString SerialFailureCause(int error, bool wasOpen, const QString &device);

// Calls read from a file that grows (read from where it stood when the source started) or from a
// named pipe (reopened whenever its writer has closed it).
class FileCallerIdSource : public CallerIdSource {
    Q_OBJECT
public:
    explicit FileCallerIdSource(const QString &path, QObject *parent = nullptr);
    ~FileCallerIdSource() override;
    void start() override;
    void stop() override;

private:
    void poll();
    void takeLines(const QByteArray &bytes);
    void report(const QString &message);
    void closePipe();

    QString path_;
    QTimer *timer_;
    qint64 offset_ = -1;         // of a plain file; -1 until the file is first seen
    int pipe_ = -1;              // descriptor of an open named pipe
    bool pipeHadWriter_ = false; // something was read since the pipe was opened
    QByteArray pending_;
    bool reported_ = false;
};

// The source config.ini names, made a child of parent; nullptr when none is configured.
CallerIdSource *OpenCallerIdSource(QObject *parent);

} // namespace lumora::hostdesk
