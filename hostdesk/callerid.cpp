#include "hostdesk/callerid.h"

#include "db/program.h"
#include "db/settings.h"
#include "db/status.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPort>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora::hostdesk {

namespace {

constexpr qint64 kLongestLine = 4096; // a line without an end that long is taken as it stands

// Control and format characters, and the line and paragraph separators, which no stored short
// text may hold.
bool IsControl(QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Other_Format ||
           category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

// Splits complete lines off pending; a part without its line end stays for the next read.
QList<QByteArray> TakeCompleteLines(QByteArray &pending) {
    QList<QByteArray> lines;
    for (;;) {
        qsizetype end = -1;
        for (qsizetype i = 0; i < pending.size(); ++i)
            if (pending.at(i) == '\n' || pending.at(i) == '\r') {
                end = i;
                break;
            }
        if (end < 0)
            break;
        lines << pending.left(end);
        pending.remove(0, end + 1);
    }
    if (pending.size() > kLongestLine) {
        lines << pending;
        pending.clear();
    }
    return lines;
}

} // namespace

QString CleanNumber(const QString &raw) {
    QString kept;
    kept.reserve(raw.size());
    for (QChar c : raw) {
        if (IsControl(c))
            continue;
        if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19) // full-width 0 to 9
            c = QChar(u'0' + (c.unicode() - 0xFF10));
        kept += c;
    }
    return kept.trimmed();
}

std::optional<IncomingCall> ParseCallFileLine(const QString &text) {
    const QString line = text.trimmed();
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (IsControl(c) || c == QChar::ReplacementCharacter || c.isNonCharacter())
            return std::nullopt;
        if (c.isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return std::nullopt;
    }
    IncomingCall call;
    QString number = line;
    static const QRegularExpression withLine(QStringLiteral("^([1-9])\\s*:(.*)$"),
                                             QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = withLine.match(line);
    if (m.hasMatch()) {
        call.line = m.captured(1).toInt();
        number = m.captured(2);
    }
    call.number = CleanNumber(number);
    if (!std::any_of(call.number.cbegin(), call.number.cend(),
                     [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return call;
}

std::optional<IncomingCall> ParseCallFileBytes(const QByteArray &line) {
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(line);
    if (decode.hasError())
        return std::nullopt;
    return ParseCallFileLine(text);
}

std::optional<QString> ParseModemLine(const QString &text) {
    static const QRegularExpression nmbr(QStringLiteral("^\\s*NMBR\\s*=(.*)$"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = nmbr.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString number = CleanNumber(m.captured(1));
    if (number.isEmpty() || number.compare(QLatin1String("O"), Qt::CaseInsensitive) == 0 ||
        number.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return number;
}

// ---- the serial modem

QString SerialFailureCause(int error, bool wasOpen, const QString &device) {
    switch (static_cast<QSerialPort::SerialPortError>(error)) {
    case QSerialPort::DeviceNotFoundError:
        return QStringLiteral("设备不存在");
    case QSerialPort::PermissionError: {
        // Refused by the device's rights, or held (locked) by another program.
        const QByteArray name = QFile::encodeName(device);
        if (::access(name.constData(), R_OK | W_OK) != 0 && errno == EACCES)
            return QStringLiteral("没有权限打开设备");
        return QStringLiteral("设备暂时不可用（可能正被其他程序占用）");
    }
    case QSerialPort::OpenError:
        return QStringLiteral("设备暂时不可用");
    case QSerialPort::UnsupportedOperationError:
        return QStringLiteral("设备不是串口");
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        return wasOpen ? QStringLiteral("设备已断开") : QStringLiteral("设备暂时不可用");
    default:
        return wasOpen ? QStringLiteral("设备已断开") : QStringLiteral("设备无法使用");
    }
}

SerialCallerIdSource::SerialCallerIdSource(const QString &device, int baudRate, const QString &setup,
                                           QObject *parent)
    : CallerIdSource(parent), device_(device), baudRate_(baudRate), setup_(setup),
      port_(new QSerialPort(this)), retry_(new QTimer(this)) {
    retry_->setSingleShot(true);
    connect(retry_, &QTimer::timeout, this, &SerialCallerIdSource::tryOpen);
    connect(port_, &QSerialPort::readyRead, this, &SerialCallerIdSource::readAvailable);
    connect(port_, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError error) { portError(error); });
}

void SerialCallerIdSource::setReopenWaits(int firstMilliseconds, int longestMilliseconds) {
    firstWait_ = firstMilliseconds;
    longestWait_ = longestMilliseconds;
    nextWait_ = firstMilliseconds;
}

bool SerialCallerIdSource::isOpen() const {
    return open_ && port_->isOpen();
}

void SerialCallerIdSource::start() {
    tryOpen();
}

void SerialCallerIdSource::stop() {
    retry_->stop();
    open_ = false;
    if (port_->isOpen())
        port_->close();
    pending_.clear();
    nextWait_ = firstWait_;
}

void SerialCallerIdSource::portError(int error) {
    // Only a failure of the open port matters here: a failed open is handled where it is tried, and
    // a read time-out is no failure.
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError || !open_)
        return;
    lost(SerialFailureCause(error, true, device_), port_->errorString());
}

void SerialCallerIdSource::tryOpen() {
    if (port_->isOpen())
        return;
    port_->setPortName(device_);
    port_->setBaudRate(baudRate_);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!port_->open(QIODevice::ReadWrite)) {
        lost(SerialFailureCause(port_->error(), false, device_), port_->errorString());
        return;
    }
    if (reported_)
        qInfo("caller ID: serial port %s open again", qPrintable(device_));
    retry_->stop();
    open_ = true;
    reported_ = false;
    nextWait_ = firstWait_;
    emptyReads_ = 0;
    pending_.clear();
    port_->clearError();
    if (setup_ != QLatin1String("-"))
        port_->write(setup_.toLatin1() + "\r");
}

void SerialCallerIdSource::lost(const QString &cause, const QString &detail) {
    // The port is closed at once: a dead device stays readable (hang-up, end of file) and would be
    // polled without end.
    open_ = false;
    if (port_->isOpen())
        port_->close();
    pending_.clear();
    if (!retry_->isActive()) {
        retry_->start(nextWait_);
        nextWait_ = qMin(nextWait_ * 2, longestWait_);
    }
    qWarning("caller ID: serial port %s: %s (%s); next try in %d ms", qPrintable(device_), qPrintable(cause),
             qPrintable(detail), retry_->remainingTime());
    if (reported_)
        return;
    reported_ = true;
    emit failed(
        QStringLiteral("来电显示串口 %1 无法使用：%2。来电暂不记录，系统会自动重试。").arg(device_, cause));
}

void SerialCallerIdSource::readAvailable() {
    const QByteArray bytes = port_->readAll();
    if (!open_)
        return;             // the read failed and was handled
    if (!port_->isOpen()) { // closed by a failed read that named no error
        lost(QStringLiteral("设备已断开"), port_->errorString());
        return;
    }
    if (!bytes.isEmpty()) {
        emptyReads_ = 0;
        feed(bytes);
        return;
    }
    // Told readable but nothing came: a device hung up or at its end reads so for ever.
    struct pollfd probe {};
    probe.fd = static_cast<int>(port_->handle());
    probe.events = POLLIN;
    const bool hungUp = ::poll(&probe, 1, 0) > 0 && (probe.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    if (hungUp || ++emptyReads_ >= 3)
        lost(QStringLiteral("设备已断开"),
             hungUp ? QStringLiteral("hang-up") : QStringLiteral("end of file"));
}

void SerialCallerIdSource::feed(const QByteArray &bytes) {
    pending_ += bytes;
    for (const QByteArray &line : TakeCompleteLines(pending_))
        if (const auto number = ParseModemLine(QString::fromLatin1(line)))
            emit called(1, *number);
}

// ---- a file or a named pipe

FileCallerIdSource::FileCallerIdSource(const QString &path, QObject *parent)
    : CallerIdSource(parent), path_(path), timer_(new QTimer(this)) {
    timer_->setInterval(kFilePollMilliseconds);
    connect(timer_, &QTimer::timeout, this, &FileCallerIdSource::poll);
}

FileCallerIdSource::~FileCallerIdSource() {
    closePipe();
}

void FileCallerIdSource::start() {
    // A plain file's earlier lines are calls of before: reading starts at its present end.
    struct stat info {};
    const QByteArray name = QFile::encodeName(path_);
    if (::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode))
        offset_ = info.st_size;
    else
        offset_ = -1;
    timer_->start();
    poll();
}

void FileCallerIdSource::stop() {
    timer_->stop();
    closePipe();
    pending_.clear();
}

void FileCallerIdSource::closePipe() {
    if (pipe_ >= 0)
        ::close(pipe_);
    pipe_ = -1;
    pipeHadWriter_ = false;
}

void FileCallerIdSource::report(const QString &message) {
    if (reported_)
        return;
    reported_ = true;
    emit failed(message);
}

void FileCallerIdSource::poll() {
    const QByteArray name = QFile::encodeName(path_);
    if (pipe_ < 0) {
        struct stat info {};
        if (::stat(name.constData(), &info) != 0) {
            offset_ = 0; // a file made later is read from its beginning
            report(QStringLiteral("来电文件 %1 不存在，来电暂不记录。").arg(path_));
            return;
        }
        if (S_ISFIFO(info.st_mode)) {
            // Without a writer yet, a pipe opened without waiting reads as ended: poll again later.
            pipe_ = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (pipe_ < 0) {
                report(QStringLiteral("来电文件 %1 无法打开：%2").arg(path_, db::FileFailureText(errno)));
                return;
            }
            reported_ = false;
        } else {
            QFile file(path_);
            if (!file.open(QIODevice::ReadOnly)) {
                report(QStringLiteral("来电文件 %1 无法打开：%2").arg(path_, db::FileFailureText(file)));
                return;
            }
            reported_ = false;
            if (offset_ < 0 || file.size() < offset_) { // new, or emptied and written again
                offset_ = 0;
                pending_.clear();
            }
            if (file.size() == offset_ || !file.seek(offset_))
                return;
            const QByteArray bytes = file.readAll();
            offset_ += bytes.size();
            takeLines(bytes);
            return;
        }
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(pipe_, buffer, sizeof buffer);
        if (got > 0) {
            pipeHadWriter_ = true;
            takeLines(QByteArray(buffer, static_cast<qsizetype>(got)));
            continue;
        }
        if (got == 0 && pipeHadWriter_) {
            // Its writer closed it: what it left without a line end is one more line, and the pipe
            // is opened again at once for the next writer.
            if (!pending_.isEmpty())
                takeLines(QByteArrayLiteral("\n"));
            closePipe();
            pipe_ = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        } else if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            closePipe();
        }
        // got == 0 before any writer came: nobody has opened it yet.
        return;
    }
}

void FileCallerIdSource::takeLines(const QByteArray &bytes) {
    pending_ += bytes;
    for (const QByteArray &line : TakeCompleteLines(pending_))
        if (const auto call = ParseCallFileBytes(line))
            emit called(call->line, call->number);
}

// ---- the one the desk is set up with

CallerIdSource *OpenCallerIdSource(QObject *parent) {
    QString device, baud, setup, file;
    db::ReadIni(kCallerIdSection, kSerialPortKey, device);
    db::ReadIni(kCallerIdSection, kBaudRateKey, baud);
    db::ReadIni(kCallerIdSection, kModemSetupKey, setup);
    db::ReadIni(kCallerIdSection, kCallFileKey, file);
    if (!device.isEmpty()) {
        bool ok = false;
        int rate = baud.toInt(&ok);
        if (!ok || rate <= 0)
            rate = kDefaultBaudRate;
        return new SerialCallerIdSource(device, rate, setup.isEmpty() ? kDefaultModemSetup : setup, parent);
    }
    if (!file.isEmpty()) // a relative name is taken in the program folder, beside config.ini
        return new FileCallerIdSource(QFileInfo(file).isRelative() ? db::ProgramPath(file) : file, parent);
    return nullptr;
}

} // namespace lumora::hostdesk
