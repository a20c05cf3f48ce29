#pragma once
// A stand-in for the mall's upload host on this machine: an FTP server (pyftpdlib) with one upload
// account and an HTTP server that serves the import pages from a folder and records every
// submission. Both listen on free ports of 127.0.0.1 and end with the object.
//
// HTTP: GET /<path> serves the file <root>/<path> (as GB2312 text/html); a GET or POST of a path
// ending in "/import" appends "METHOD /path query-or-body" to <root>/received.txt and answers
// <root>/<path>.answer with the status of <root>/<path>.code (200 when there is none).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>
#include <memory>

namespace lumora::testing {

inline QString Python() {
    // The system's interpreter carries the distribution's pyftpdlib.
    if (QFile::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

inline const char *kFtpScript = R"PY(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
root, user, password = sys.argv[1:4]
auth = DummyAuthorizer()
auth.add_user(user, password, root, perm='elradfmw')
class Handler(FTPHandler):
    pass
Handler.authorizer = auth
Handler.auth_failed_timeout = 0.05
Handler.permit_foreign_addresses = False
server = FTPServer(('127.0.0.1', 0), Handler)
print(server.address[1], flush=True)
server.serve_forever()
)PY";

inline const char *kHttpScript = R"PY(
import sys, os, http.server
root = sys.argv[1]
class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def send(self, code, body, kind='text/html; charset=gb2312'):
        self.send_response(code)
        self.send_header('Content-Type', kind)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def submitted(self, path, data):
        with open(os.path.join(root, 'received.txt'), 'a') as f:
            f.write(self.command + ' ' + path + ' ' + data + '\n')
        base = os.path.join(root, path.lstrip('/'))
        code = 200
        if os.path.isfile(base + '.code'):
            code = int(open(base + '.code').read().strip())
        body = open(base + '.answer', 'rb').read() if os.path.isfile(base + '.answer') else b''
        self.send(code, body)
    def do_GET(self):
        path, _, query = self.path.partition('?')
        if path.endswith('/import'):
            return self.submitted(path, query)
        f = os.path.join(root, path.lstrip('/'))
        if not os.path.isfile(f):
            return self.send(404, b'not found', 'text/plain')
        self.send(200, open(f, 'rb').read())
    def do_POST(self):
        n = int(self.headers.get('Content-Length', '0'))
        data = self.rfile.read(n).decode('latin-1')
        self.submitted(self.path.partition('?')[0], data)
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

class LocalServer {
public:
    LocalServer(const char *script, const QStringList &arguments) {
        scriptFile_ = dir_.filePath(QStringLiteral("server.py"));
        QFile f(scriptFile_);
        if (f.open(QIODevice::WriteOnly))
            f.write(script);
        f.close();
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start(Python(), QStringList{QStringLiteral("-u"), scriptFile_} + arguments);
        if (!process_.waitForStarted(5000))
            return;
        for (int i = 0; i < 50 && !process_.canReadLine(); ++i)
            process_.waitForReadyRead(200);
        port_ = QString::fromLatin1(process_.readLine()).trimmed().toInt();
    }
    ~LocalServer() {
        process_.kill();
        process_.waitForFinished(3000);
    }
    int port() const { return port_; }

private:
    QTemporaryDir dir_;
    QString scriptFile_;
    QProcess process_;
    int port_ = 0;
};

// The host: its FTP folder, its page folder, and both servers.
class MallHost {
public:
    static inline const QString kUser = QStringLiteral("store1");
    static inline const QString kPassword = QStringLiteral("s3cret-Upload");

    MallHost()
        : ftp_(kFtpScript, {ftpRoot_.path(), kUser, kPassword}), http_(kHttpScript, {pageRoot_.path()}) {}

    int ftpPort() const { return ftp_.port(); }
    bool running() const { return ftp_.port() > 0 && http_.port() > 0; }
    QString ftpFile(const QString &name) const { return ftpRoot_.filePath(name); }
    QString pageUrl(const QString &folder) const {
        return QStringLiteral("http://127.0.0.1:%1/%2/").arg(http_.port()).arg(folder);
    }
    // Writes a file of the page folder (bytes as given).
    void put(const QString &name, const QByteArray &bytes) const {
        const QString path = pageRoot_.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    // The submissions received, one "METHOD /path data" a line.
    QStringList received() const {
        QFile f(pageRoot_.filePath(QStringLiteral("received.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    void clearReceived() const { QFile::remove(pageRoot_.filePath(QStringLiteral("received.txt"))); }
    void clearFtp() const {
        for (const QString &name : QDir(ftpRoot_.path()).entryList(QDir::Files))
            QFile::remove(ftpRoot_.filePath(name));
    }

private:
    QTemporaryDir ftpRoot_, pageRoot_;
    LocalServer ftp_, http_;
};

} // namespace lumora::testing
