#include "db/settings.h"

#include "db/gbk.h"
#include "db/program.h"
#include "db/secret.h"
#include "db/statementwait.h"
#include "db/status.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lumora::db {

namespace {

bool sameName(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        QChar x = a[i], y = b[i];
        if (x.unicode() < 0x80)
            x = x.toLower();
        if (y.unicode() < 0x80)
            y = y.toLower();
        if (x != y)
            return false;
    }
    return true;
}

QString trimBlanks(const QString &text) {
    qsizetype begin = 0, end = text.size();
    auto blank = [](QChar c) { return c == ' ' || c == '\t' || c == QChar(0); };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// The file as lines, and the line end it uses. Each line keeps the bytes it was read from, so that
// a rewrite gives back every line it does not change byte for byte, bytes that are not GBK too.
struct IniText {
    QStringList lines;
    QList<QByteArray> raw; // the bytes of each line, without its line end
    QString lineEnd = QStringLiteral("\n");
    bool utf8 = false; // the file begins with the UTF-8 byte order mark, which a rewrite keeps

    QByteArray encode(const QString &line) const { return utf8 ? line.toUtf8() : EncodeGbk(line); }
    void set(qsizetype i, const QString &line) {
        lines[i] = line;
        raw[i] = encode(line);
    }
    void insert(qsizetype i, const QString &line) {
        lines.insert(i, line);
        raw.insert(i, encode(line));
    }
    QByteArray bytes() const {
        const QByteArray end = lineEnd.toLatin1();
        QByteArray out = utf8 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        for (const QByteArray &line : raw)
            out += line + end;
        return out;
    }
};

IniText parse(const QByteArray &bytes) {
    IniText ini;
    ini.utf8 = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray body = ini.utf8 ? bytes.mid(3) : bytes;
    if (body.contains("\r\n"))
        ini.lineEnd = QStringLiteral("\r\n");
    // A line feed is never part of a GB18030 or UTF-8 character, so the bytes split into lines as
    // the text does.
    ini.raw = body.split('\n');
    if (!ini.raw.isEmpty() && ini.raw.last().isEmpty())
        ini.raw.removeLast();
    for (QByteArray &line : ini.raw) {
        if (line.endsWith('\r'))
            line.chop(1);
        ini.lines << (ini.utf8 ? QString::fromUtf8(line) : DecodeGbk(line));
    }
    return ini;
}

// The section's name when line is a section line.
bool sectionName(const QString &line, QString *name) {
    const QString t = trimBlanks(line);
    if (!t.startsWith('['))
        return false;
    const qsizetype close = t.lastIndexOf(']');
    *name = trimBlanks(t.mid(1, close > 0 ? close - 1 : -1));
    return true;
}

// The key and value when line is a key line.
bool keyLine(const QString &line, QString *key, QString *value) {
    const QString t = trimBlanks(line);
    if (t.startsWith(';'))
        return false;
    const qsizetype eq = t.indexOf('=');
    if (eq < 0)
        return false;
    *key = trimBlanks(t.left(eq));
    *value = t.mid(eq + 1);
    return true;
}

struct Position {
    qsizetype section = -1;       // index of the section line
    qsizetype key = -1;           // index of the key line
    qsizetype lastInSection = -1; // last non-blank line of the section
};

// A section that stands twice (a damaged or hand-edited file) is read as one: the first line of the
// key in any of them counts, new keys go to the first.
Position locate(const IniText &ini, const QString &section, const QString &key) {
    Position pos;
    bool inside = false, first = false;
    for (qsizetype i = 0; i < ini.lines.size(); ++i) {
        QString name, k, v;
        if (sectionName(ini.lines[i], &name)) {
            inside = sameName(name, section);
            first = inside && pos.section < 0;
            if (first)
                pos.section = pos.lastInSection = i;
            continue;
        }
        if (!inside)
            continue;
        if (first && !trimBlanks(ini.lines[i]).isEmpty())
            pos.lastInSection = i;
        if (pos.key < 0 && keyLine(ini.lines[i], &k, &v) && sameName(k, key))
            pos.key = i;
    }
    return pos;
}

// A file that holds NUL bytes and not one section line is no settings file (a program, a picture, a
// database copied to the name); NUL bytes in a file of sections are damage, and the rest still reads.
bool looksLikeSettings(const QByteArray &bytes) {
    if (!bytes.contains('\0'))
        return true;
    for (const QByteArray &line : bytes.split('\n')) {
        const QByteArray t = line.trimmed();
        if (t.startsWith('[') && t.endsWith(']') && !t.contains('\0'))
            return true;
    }
    return false;
}

// How long a read or a write waits for the lock while another program holds it. A write holds it
// for the few milliseconds of one replacement, so a wait this long means a program that stopped
// while it held it.
constexpr int kLockWaitMs = 10000;

// What a read or a write answers when the lock was still held at the end of its wait.
QString lockHeldStatus(const QString &path) {
    return StatusText(err::FileAccess, QStringLiteral("%1 被另一个程序锁住，%2 秒后仍未放开：请稍后再试；"
                                                      "一直如此时，请关闭停住的程序")
                                           .arg(path)
                                           .arg(kLockWaitMs / 1000));
}

// The lock beside a settings file, held while the object lives (flock on path + ".lock"). Locks of
// two open files conflict within one process too, so threads exclude each other as programs do.
class IniLock {
public:
    IniLock() = default;
    IniLock(const IniLock &) = delete;
    IniLock &operator=(const IniLock &) = delete;
    ~IniLock() {
        if (fd_ >= 0)
            ::close(fd_); // lets go of the lock
    }

    // An exclusive lock, making the lock file where there is none yet.
    QString takeForWrite(const QString &path) {
        const QString lockPath = path + QStringLiteral(".lock");
        fd_ = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0)
            return StatusText(err::FileAccess,
                              QStringLiteral("无法建立锁文件 %1：%2。请让运行本程序的用户能在 %3 里建立文件")
                                  .arg(lockPath, FileFailureText(errno), QFileInfo(path).absolutePath()));
        return wait(path, LOCK_EX);
    }

    // A shared lock when the lock file is there. Without one, no write has locked the file yet (or
    // the folder is another user's): the read goes on unlocked, as a replacement by rename is whole
    // to a reader anyway.
    QString takeForRead(const QString &path) {
        fd_ = ::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(), O_RDONLY | O_CLOEXEC);
        return fd_ < 0 ? kOk : wait(path, LOCK_SH);
    }

private:
    QString wait(const QString &path, int operation) {
        if (::flock(fd_, operation | LOCK_NB) == 0)
            return kOk;
        // The interface thread shows the busy cursor while it waits, as for a statement.
        const internal::StatementWatch watch;
        QDeadlineTimer deadline(kLockWaitMs);
        for (;;) {
            if (::flock(fd_, operation | LOCK_NB) == 0)
                return kOk;
            if (errno != EWOULDBLOCK && errno != EINTR)
                return StatusText(err::FileAccess,
                                  QStringLiteral("无法锁住 %1.lock：%2").arg(path, FileFailureText(errno)));
            if (deadline.hasExpired())
                return lockHeldStatus(path);
            QThread::msleep(5);
            internal::NoticeWait();
        }
    }

    int fd_ = -1;
};

// What a station without its settings file is told: lumora-db writes it again.
QString missingFileStatus(const QString &path) {
    const QFileInfo info(path);
    if (!info.dir().exists())
        return StatusText(err::PathNotFound, QStringLiteral("程序文件夹不存在：%1").arg(info.absolutePath()));
    return StatusText(err::FileNotFound,
                      QStringLiteral("找不到设置文件 %1：请用 lumora-db config --folder %2 重新写入"
                                     "（服务器数据库另带 --type 和 --server）")
                          .arg(path, info.absolutePath()));
}

enum class FileRead { Read, Missing, Failed };

// The file's bytes, with the lock held. A file that is not there is Missing, never the empty text:
// the caller decides.
FileRead readFile(const QString &path, QByteArray *bytes, QString *status) {
    bytes->clear();
    const QFileInfo info(path);
    if (info.isDir()) {
        *status = StatusText(err::FileAccess,
                             QStringLiteral("%1 是一个文件夹，不是设置文件：请把它移走或改名").arg(path));
        return FileRead::Failed;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(path)) {
            *status = missingFileStatus(path);
            return FileRead::Missing;
        }
        *status = StatusText(err::FileAccess, QStringLiteral("无法读取 %1：%2。请让运行本程序的用户能读写它，"
                                                             "或用 lumora-db config --folder %3 重新写入")
                                                  .arg(path, FileFailureText(file), info.absolutePath()));
        return FileRead::Failed;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *status =
            StatusText(err::FileAccess, QStringLiteral("无法读取 %1：%2").arg(path, FileFailureText(file)));
        bytes->clear();
        return FileRead::Failed;
    }
    if (!looksLikeSettings(*bytes)) {
        *status = StatusText(
            err::FileAccess,
            QStringLiteral("%1 不是文本的设置文件（里面没有一个 [节]）：请换成正确的 config.ini").arg(path));
        bytes->clear();
        return FileRead::Failed;
    }
    *status = kOk;
    return FileRead::Read;
}

bool validName(const QString &name) {
    return !trimBlanks(name).isEmpty() && !name.contains('=') && !name.contains('[') && !name.contains(']') &&
           !name.contains('\n') && !name.contains('\r');
}

// What to do about a password key that cannot be used. The two database passwords are written by
// lumora-db config, which seals them; the remembered sign-in password is set again by signing in;
// a password that only the administrator sets (the upload account's) is sealed by lumora-db config
// --seal. The password itself comes from a file or the terminal, never the command line, where
// every local user could read it.
QString resealAdvice(const QString &section, const QString &key, bool sealedByTool) {
    if (sealedByTool)
        return SealCommandAdvice(section, key);
    if (!sameName(section, kSectionDatabase))
        return QStringLiteral("请重新设置");
    QString option;
    if (sameName(key, QStringLiteral("DBPASSWORD")))
        option = QStringLiteral("--db-password");
    else if (sameName(key, QStringLiteral("MDBPASSWORD")))
        option = QStringLiteral("--file-password");
    else
        return QStringLiteral("请重新设置");
    return QStringLiteral("请用 lumora-db config --folder %1 %2-file 文件（密码在文件的第一行）或 %2 -"
                          "（在终端上输入，不显示）重新写入（服务器数据库另带 --type 和 --server），"
                          "密码会加密保存")
        .arg(ProgramFolder(), option);
}

QString readProtected(const QString &section, const QString &key, QString &clear, bool sealedByTool) {
    QString stored;
    const QString status = ReadIni(section, key, stored);
    clear.clear();
    if (!IsOk(status) || stored.isEmpty())
        return status;
    const OpenedSecret opened = OpenSecret(stored);
    const QString where = QStringLiteral("config.ini 中 [%1] %2").arg(section, key);
    const QString advice = resealAdvice(section, key, sealedByTool);
    switch (opened.outcome) {
    case OpenedSecret::Opened:
        clear = opened.clear;
        return kOk;
    case OpenedSecret::NotProtected:
        return StatusText(err::PasswordRefused, where + QStringLiteral(" 是明文密码，不予使用：") + advice);
    case OpenedSecret::DamagedValue:
        return StatusText(err::FileAccess, where + QStringLiteral(" 的加密值已损坏，") + advice);
    case OpenedSecret::KeyUnusable:
        return opened.keyStatus + QStringLiteral("，无法解开 ") + where + QStringLiteral(" 的加密值") +
               (opened.keyStatus.startsWith(StatusText(err::FileNotFound, {})) ? u'，' + advice : QString());
    case OpenedSecret::KeyMismatch:
        break;
    }
    return StatusText(err::FileAccess,
                      QStringLiteral("密钥文件 %1 与 %2 的加密值不匹配（该值由另一个用户或另一台电脑加密，"
                                     "或密钥文件已更换），")
                              .arg(SecretKeyPath(), where) +
                          advice);
}

} // namespace

QString ConfigFilePath() {
    return ProgramPath(QStringLiteral("config.ini"));
}

QString ReadIni(const QString &section, const QString &key, QString &value) {
    return ReadIniFile(ConfigFilePath(), section, key, value);
}

bool IsIniLockHeld(const QString &status) {
    return status == lockHeldStatus(ConfigFilePath());
}

QString WriteIniKeys(const QList<IniKey> &keys) {
    return WriteIniFileKeys(ConfigFilePath(), keys);
}

QString WriteIni(const QString &section, const QString &key, const QString &value) {
    return WriteIniKeys({{section, key, value}});
}

QString ReadIniFile(const QString &path, const QString &section, const QString &key, QString &value) {
    QByteArray bytes;
    QString status;
    {
        IniLock lock;
        if (status = lock.takeForRead(path); !IsOk(status))
            return status;
        if (readFile(path, &bytes, &status) != FileRead::Read)
            return status; // the caller's variable keeps what it held
    }
    const IniText ini = parse(bytes);
    const Position pos = locate(ini, section, key);
    value.clear();
    if (pos.key < 0)
        return kOk;
    QString k, v;
    keyLine(ini.lines[pos.key], &k, &v);
    const QByteArray cut = CutGbk(EncodeGbk(trimBlanks(v)), kIniValueBytes);
    value = trimBlanks(DecodeGbk(cut));
    return kOk;
}

QString WriteIniFileKeys(const QString &path, const QList<IniKey> &keys, IniFileMissing missing) {
    // Everything that can be refused without the file comes first, so a refusal writes no key.
    QList<IniKey> lines = keys;
    for (IniKey &k : lines) {
        if (!validName(k.section) || !validName(k.key))
            return StatusText(err::InvalidArgument,
                              QStringLiteral("无效的节名或键名：[%1] %2").arg(k.section, k.key));
        k.value.replace('\r', ' ').replace('\n', ' ');
        if (!k.sealed || k.value.isEmpty())
            continue;
        QString status;
        k.value = ProtectSecret(k.value, &status);
        if (!IsOk(status))
            return status;
        if (EncodeGbk(k.value).size() > kIniValueBytes)
            return StatusText(err::PasswordRefused, QStringLiteral("密码太长，无法保存"));
    }
    const QFileInfo folder(path);
    if (!folder.dir().exists())
        return StatusText(err::PathNotFound,
                          QStringLiteral("程序文件夹不存在：%1").arg(folder.absolutePath()));

    IniLock lock;
    QString status = lock.takeForWrite(path);
    if (!IsOk(status))
        return status;
    if (const QFileInfo info(path); info.exists() && !info.isDir() && !info.isWritable())
        return StatusText(err::FileAccess, QStringLiteral("%1 是只读文件，无法写入").arg(path));
    QByteArray bytes;
    const FileRead read = readFile(path, &bytes, &status);
    if (read == FileRead::Failed || (read == FileRead::Missing && missing == IniFileMissing::Refuse))
        return status;
    IniText ini = parse(bytes);

    for (const IniKey &k : lines) {
        const Position pos = locate(ini, k.section, k.key);
        if (pos.key >= 0) {
            QString existingKey, old;
            keyLine(ini.lines[pos.key], &existingKey, &old);
            ini.set(pos.key, existingKey + '=' + k.value);
        } else if (pos.section >= 0) {
            ini.insert(pos.lastInSection + 1, k.key + '=' + k.value);
        } else {
            ini.insert(ini.lines.size(), '[' + k.section + ']');
            ini.insert(ini.lines.size(), k.key + '=' + k.value);
        }
    }

    // The new file is written beside the old one and renamed over it: a reader opens the one or
    // the other, whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return StatusText(err::FileAccess,
                          QStringLiteral("无法写入 %1：%2").arg(path, FileFailureText(file)));
    file.write(ini.bytes());
    if (!file.commit())
        return StatusText(err::FileAccess,
                          QStringLiteral("无法写入 %1：%2").arg(path, FileFailureText(file)));
    return kOk;
}

QString ReadProtectedIni(const QString &section, const QString &key, QString &clear) {
    return readProtected(section, key, clear, false);
}

QString ReadSealedIni(const QString &section, const QString &key, QString &clear) {
    return readProtected(section, key, clear, true);
}

QString SealCommandAdvice(const QString &section, const QString &key) {
    return QStringLiteral("请用 lumora-db config --folder %1 --seal %2/%3 重新写入（值从 --value-file 文件 "
                          "的第一行读，不给时在终端上输入，不显示），它会加密保存")
        .arg(ProgramFolder(), section, key);
}

} // namespace lumora::db
