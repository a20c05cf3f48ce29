/*
 * Obtains one password from a literal value, the first line of a file or the terminal, and hands
 * it over only once it has passed the checks. ReadPassword picks the source and, for "-", calls
 * its prompt, which is AskOnTerminal unless the caller passes another. AskOnTerminal turns echo
 * off around a single line of input and shares the terminal's descriptor and old mode with a
 * signal handler through two file-level variables, so two prompts must not run at once. Failures
 * come back as status texts, while a missing terminal or ended input is a nullopt from the prompt.
 */
#include "passwords.h"

#include "db/status.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <termios.h>
#include <unistd.h>

namespace lumora::setup {

using namespace lumora::db;

namespace {

// The terminal whose echo is off while a password is typed, so that a signal puts it back.
int quietTerminal = -1;
termios echoingTerminal;

// Puts echo back, then lets the signal take its default effect, so the process still ends as
// killed by that signal. Without the reset to SIG_DFL the raise would only enter this handler
// again.
void restoreEchoAndRaise(int signal) {
    if (quietTerminal >= 0) {
        tcsetattr(quietTerminal, TCSANOW, &echoingTerminal);
        [[maybe_unused]] const ssize_t n = ::write(quietTerminal, "\n", 1);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

constexpr int kRestoringSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Continues after short writes and interrupted calls; any other failure silently drops the rest,
// as only prompts and line ends go through here.
void writeAll(int fd, const QByteArray &bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

QString optionName(const PasswordOption &option) {
    return QStringLiteral("--") + option.name;
}

} // namespace

std::optional<QString> AskOnTerminal(const QString &question) {
    // Opening the controlling terminal itself keeps the prompt working when standard input or
    // output is redirected.
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    termios saved;
    if (tcgetattr(fd, &saved) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    // ECHONL still echoes the Enter key, so later output starts on a new line.
    quiet.c_lflag |= ECHONL;
    // Both variables must be filled before the handler is installed below, because it may run at
    // once.
    quietTerminal = fd;
    echoingTerminal = saved;
    struct sigaction restoring = {}, previous[std::size(kRestoringSignals)];
    restoring.sa_handler = restoreEchoAndRaise;
    for (size_t i = 0; i < std::size(kRestoringSignals); ++i) {
        sigaction(kRestoringSignals[i], &restoring, &previous[i]);
        // A signal the process was started to ignore stays ignored.
        if (previous[i].sa_handler == SIG_IGN)
            sigaction(kRestoringSignals[i], &previous[i], nullptr);
    }
    writeAll(fd, question.toLocal8Bit());
    std::optional<QString> answer;
    // TCSAFLUSH also discards input typed ahead while echo was still on. If the mode cannot be
    // set, nothing is read and the answer stays nullopt.
    if (tcsetattr(fd, TCSAFLUSH, &quiet) == 0) {
        QByteArray line;
        bool ended = false;
        for (;;) {
            char c;
            const ssize_t n = ::read(fd, &c, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0 || c == '\n') {
                // Enter alone gives an empty answer, but end of input or a read error gives none,
                // even after some characters.
                ended = n <= 0;
                break;
            }
            line += c;
        }
        if (!ended)
            answer = QString::fromLocal8Bit(line);
        line.fill('\0');
    }
    // Echo returns before the old signal handlers do, so a signal arriving in between still finds
    // the restoring one.
    tcsetattr(fd, TCSAFLUSH, &saved);
    for (size_t i = 0; i < std::size(kRestoringSignals); ++i)
        sigaction(kRestoringSignals[i], &previous[i], nullptr);
    quietTerminal = -1;
    if (!answer)
        writeAll(fd, "\n");
    ::close(fd);
    return answer;
}

// An empty password passes unless the option is the administrator's; " abc" is refused for every
// option.
QString CheckPassword(const PasswordOption &option, const QString &password) {
    if (option.administrator && password.isEmpty())
        return StatusText(err::PasswordRefused,
                          QStringLiteral("%1不能为空（%2）").arg(option.label, optionName(option)));
    if (password.trimmed() != password) {
        if (option.administrator)
            return StatusText(
                err::PasswordRefused,
                QStringLiteral("%1两端不能有空白：登录时会去掉输入两端的空白，这样的密码无法登录（%2）")
                    .arg(option.label, optionName(option)));
        return StatusText(err::PasswordRefused,
                          QStringLiteral("%1两端不能有空白（%2）").arg(option.label, optionName(option)));
    }
    return kOk;
}

QString ReadPassword(const PasswordOption &option, const PasswordGiven &given,
                     std::optional<QString> *password, const PasswordPrompt &prompt) {
    // A nullopt result means "not given", which lets the caller fall back to its defaults; an
    // empty password counts as given and replaces them.
    password->reset();
    const QString fileOption = optionName(option) + QStringLiteral("-file");
    if (given.value && given.file)
        return StatusText(err::InvalidArgument,
                          QStringLiteral("%1 和 %2 只能给一个").arg(optionName(option), fileOption));
    QString read;
    if (given.file) {
        QFile file(*given.file);
        if (!file.open(QIODevice::ReadOnly))
            return StatusText(QFileInfo::exists(*given.file) ? err::FileAccess : err::FileNotFound,
                              QStringLiteral("无法读取密码文件 %1：%2（%3）")
                                  .arg(*given.file, FileFailureText(file), fileOption));
        // The first line, without its line end.
        QByteArray line = file.readLine();
        // Strips one line end of either style: "abc\r\n" becomes "abc". Other blanks stay and are
        // refused by CheckPassword.
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        read = QString::fromUtf8(line);
        line.fill('\0');
    } else if (given.value && *given.value == QLatin1String("-")) {
        const std::optional<QString> typed = prompt(option.label + QStringLiteral("："));
        if (!typed)
            return StatusText(err::InvalidArgument,
                              QStringLiteral("无法在终端上输入%1（没有终端，或输入已结束）：可用 %2")
                                  .arg(option.label, fileOption));
        read = *typed;
        // A new password is typed twice, so that a slip of the finger does not lock the house out.
        if (option.administrator) {
            // Checked before the second prompt, so an unacceptable password need not be typed
            // twice.
            const QString check = CheckPassword(option, read);
            if (!IsOk(check))
                return check;
            const std::optional<QString> again = prompt(QStringLiteral("再输入一次%1：").arg(option.label));
            if (!again || *again != read)
                return StatusText(err::PasswordRefused,
                                  QStringLiteral("两次输入的%1不一致").arg(option.label));
        }
    } else if (given.value) {
        read = *given.value;
    } else {
        return kOk;
    }
    // Every source passes through this check, and *password is set only afterwards, so it stays
    // nullopt on failure.
    const QString check = CheckPassword(option, read);
    if (!IsOk(check))
        return check;
    *password = read;
    return kOk;
}

} // namespace lumora::setup
