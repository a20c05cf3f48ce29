// The drill's own MariaDB server, run through the server's own programs (mariadb-install-db,
// mariadbd, mariadb-admin, mariadb), as scripts/test runs its server.
#include "server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lumora::drill {

namespace {

// A port of 127.0.0.1 that nobody listens on at this moment.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel to choose an unused port; bind succeeds without saying which one.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    // getsockname reads back the port the kernel chose. If either call fails, port keeps its 0,
    // which start() reports as having no free port.
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// The server refuses to run as root unless told to.
QStringList UserOption() {
    return ::geteuid() == 0 ? QStringList{QStringLiteral("--user=root")} : QStringList{};
}

// Runs a program of the server to its end; answers "OK" or its output.
QString RunTool(const QString &program, const QStringList &arguments, const QByteArray &input = {}) {
    QProcess tool;
    // Error output is merged into standard output so that the readAll() below also returns what
    // the program wrote to stderr.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    if (!tool.waitForStarted(10000))
        return program + QStringLiteral(" did not start");
    if (!input.isEmpty()) {
        // Closing the channel gives the program the end of its input. Without it the mariadb
        // client would go on waiting for more statements until the time limit below.
        tool.write(input);
        tool.closeWriteChannel();
    }
    if (!tool.waitForFinished(120000))
        return program + QStringLiteral(" did not finish");
    // The exit status is looked at first because the exit code means nothing after a crash.
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return program + QStringLiteral(": ") + QString::fromLocal8Bit(tool.readAll()).trimmed();
    return QStringLiteral("OK");
}

} // namespace

PrivateServer::~PrivateServer() {
    stop();
}

QString PrivateServer::start(const QString &folder) {
    // Set before anything else: launch(), answers() and stop() all build their paths from folder_.
    folder_ = folder;
    // The server's temporary files go into its own folder: servers of two drills installed at the
    // same moment would otherwise meet in the system's one.
    QDir().mkpath(folder_ + QStringLiteral("/tmp"));
    // Chosen once and kept in port_, so restart() and crash() bring the server back where the
    // stations expect it.
    port_ = FreePort();
    if (port_ == 0)
        return QStringLiteral("no free port for the drill's MariaDB server");
    QString status = RunTool(QStringLiteral("mariadb-install-db"),
                             QStringList{QStringLiteral("--no-defaults"),
                                         QStringLiteral("--datadir=") + folder_ + QStringLiteral("/data"),
                                         QStringLiteral("--tmpdir=") + folder_ + QStringLiteral("/tmp")} +
                                 UserOption() +
                                 QStringList{QStringLiteral("--auth-root-authentication-method=socket"),
                                             QStringLiteral("--skip-test-db")});
    if (status != QLatin1String("OK"))
        return status;
    status = launch();
    if (status != QLatin1String("OK"))
        return status;
    // A 64-bit number in base 36 has at most 13 characters, all digits or lower-case letters, so
    // it can stand between the quotes of the SQL below without escaping.
    password_ = QString::number(QRandomGenerator::system()->generate64(), 36);
    // In the grant, % is the wildcard of a database name: the user gets every database whose name
    // begins with canyin.
    const QString sql = QStringLiteral("create user '%1'@'127.0.0.1' identified by '%2';\n"
                                       "grant all on `canyin%`.* to '%1'@'127.0.0.1';\n")
                            .arg(user(), password_);
    // The statements go in through standard input, so the password does not appear among the
    // program's arguments.
    return RunTool(QStringLiteral("mariadb"),
                   {QStringLiteral("--no-defaults"),
                    QStringLiteral("--socket=") + folder_ + QStringLiteral("/sock"),
                    QStringLiteral("-uroot")},
                   sql.toUtf8());
}

QString PrivateServer::launch() {
    server_ = std::make_unique<QProcess>();
    server_->setProcessChannelMode(QProcess::MergedChannels);
    // Append keeps the output of earlier runs in the folder when the server is started again.
    server_->setStandardOutputFile(folder_ + QStringLiteral("/server.out"), QIODevice::Append);
    server_->start(QStringLiteral("mariadbd"),
                   QStringList{QStringLiteral("--no-defaults"),
                               QStringLiteral("--datadir=") + folder_ + QStringLiteral("/data"),
                               QStringLiteral("--tmpdir=") + folder_ + QStringLiteral("/tmp"),
                               QStringLiteral("--socket=") + folder_ + QStringLiteral("/sock"),
                               QStringLiteral("--port=") + QString::number(port_),
                               QStringLiteral("--bind-address=127.0.0.1"),
                               QStringLiteral("--pid-file=") + folder_ + QStringLiteral("/pid"),
                               QStringLiteral("--log-error=") + folder_ + QStringLiteral("/error.log"),
                               QStringLiteral("--skip-log-bin"), QStringLiteral("--max-connections=500"),
                               QStringLiteral("--character-set-server=utf8mb4"),
                               QStringLiteral("--collation-server=utf8mb4_general_ci")} +
                       UserOption());
    // This shows only that the process exists; whether the server accepts connections yet is left
    // to answers().
    if (!server_->waitForStarted(10000))
        return QStringLiteral("mariadbd did not start");
    if (!answers(60000))
        return QStringLiteral("the drill's MariaDB server did not answer; see ") + folder_ +
               QStringLiteral("/error.log");
    return QStringLiteral("OK");
}

bool PrivateServer::answers(int waitMs) {
    QElapsedTimer clock;
    clock.start();
    // The limit is checked between pings, so a ping already begun may carry the wait past waitMs.
    while (clock.elapsed() < waitMs) {
        if (RunTool(QStringLiteral("mariadb-admin"),
                    {QStringLiteral("--no-defaults"),
                     QStringLiteral("--socket=") + folder_ + QStringLiteral("/sock"),
                     QStringLiteral("-uroot"), QStringLiteral("ping")}) == QLatin1String("OK"))
            return true;
        if (server_->state() == QProcess::NotRunning)
            return false;
        QThread::msleep(100);
    }
    return false;
}

QString PrivateServer::restart() {
    // stop() waits for the old process, so the new one does not compete with it for the data
    // folder and the port. With no server running it returns at once and this is a plain start.
    stop();
    return launch();
}

QString PrivateServer::crash() {
    if (server_ && server_->state() != QProcess::NotRunning) {
        server_->kill();
        // kill() only sends the signal; the wait lets the old process be gone before launch()
        // opens the same data folder.
        server_->waitForFinished();
    }
    return launch();
}

void PrivateServer::stop() {
    // server_ is null when start() gave up before launch(), and the destructor still comes through
    // here.
    if (!server_ || server_->state() == QProcess::NotRunning)
        return;
    // The answer is not looked at: whether the process ends in the wait below decides, and a
    // failed shutdown command ends in the kill.
    RunTool(QStringLiteral("mariadb-admin"),
            {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + folder_ + QStringLiteral("/sock"),
             QStringLiteral("-uroot"), QStringLiteral("shutdown")});
    if (!server_->waitForFinished(60000)) {
        server_->kill();
        server_->waitForFinished();
    }
}

} // namespace lumora::drill
