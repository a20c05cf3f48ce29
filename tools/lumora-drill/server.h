#pragma once
// A MariaDB server of the drill's own: made in a folder of the run, listening on a free port of
// 127.0.0.1, with a database user for the stations, so that the drill may restart it without
// disturbing anyone else's server.
#include <QProcess>
#include <QString>
#include <memory>

namespace lumora::drill {

class PrivateServer {
public:
    ~PrivateServer();
    // Installs the server in folder, starts it and makes the user that the stations sign in with.
    // Answers "OK" or what went wrong.
    QString start(const QString &folder);
    // Shuts the server down and starts it again on the same folder and port; answers once it
    // answers again.
    QString restart();
    // Kills the server (SIGKILL, as a power cut would leave it) and starts it again on the same
    // folder and port, which recovers what it had committed; answers once it answers again.
    QString crash();
    void stop();

    int port() const { return port_; }
    QString user() const { return QStringLiteral("drill"); }
    const QString &password() const { return password_; }

private:
    QString launch();
    bool answers(int waitMs);

    QString folder_, password_;
    int port_ = 0;
    std::unique_ptr<QProcess> server_;
};

} // namespace lumora::drill
