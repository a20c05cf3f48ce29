#include "db/settings.h"

#include "db/gbk.h"
#include "db/program.h"
#include "db/secret.h"
#include "db/status.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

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

// The file as lines, and the line end it uses.
struct IniText {
    QStringList lines;
    QString lineEnd = QStringLiteral("\n");
};

IniText parse(const QByteArray &bytes) {
    IniText ini;
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(bytes.mid(3));
    else
        text = DecodeGbk(bytes);
    if (text.contains(QStringLiteral("\r\n")))
        ini.lineEnd = QStringLiteral("\r\n");
    ini.lines = text.split('\n');
    for (QString &line : ini.lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (!ini.lines.isEmpty() && ini.lines.last().isEmpty())
        ini.lines.removeLast();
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

bool readFile(const QString &path, QByteArray *bytes, QString *status) {
    QFile file(path);
    if (!file.exists()) {
        bytes->clear();
        *status = kOk;
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *status =
            StatusText(err::FileAccess, QStringLiteral("无法读取 %1：%2").arg(path, file.errorString()));
        return false;
    }
    *bytes = file.readAll();
    *status = kOk;
    return true;
}

bool validName(const QString &name) {
    return !trimBlanks(name).isEmpty() && !name.contains('=') && !name.contains('[') && !name.contains(']') &&
           !name.contains('\n') && !name.contains('\r');
}

// What to do about a password key that cannot be used: the two database passwords are written by
// lumora-db, which seals them; the others are set again where the programs ask for them.
QString resealAdvice(const QString &section, const QString &key) {
    if (!sameName(section, kSectionDatabase))
        return QStringLiteral("请重新设置");
    QString option;
    if (sameName(key, QStringLiteral("DBPASSWORD")))
        option = QStringLiteral("--db-password");
    else if (sameName(key, QStringLiteral("MDBPASSWORD")))
        option = QStringLiteral("--file-password");
    else
        return QStringLiteral("请重新设置");
    return QStringLiteral(
               "请用 lumora-db config --folder %1 %2 密码 重新写入（服务器数据库另带 --type 和 --server），"
               "密码会加密保存")
        .arg(ProgramFolder(), option);
}

} // namespace

QString ConfigFilePath() {
    return ProgramPath(QStringLiteral("config.ini"));
}

QString ReadIni(const QString &section, const QString &key, QString &value) {
    return ReadIniFile(ConfigFilePath(), section, key, value);
}

QString WriteIni(const QString &section, const QString &key, const QString &value) {
    return WriteIniFile(ConfigFilePath(), section, key, value);
}

QString ReadIniFile(const QString &path, const QString &section, const QString &key, QString &value) {
    QByteArray bytes;
    QString status;
    if (!readFile(path, &bytes, &status))
        return status; // the caller's variable keeps what it held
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

QString WriteIniFile(const QString &path, const QString &section, const QString &key, const QString &value) {
    if (!validName(section) || !validName(key))
        return StatusText(err::InvalidArgument,
                          QStringLiteral("无效的节名或键名：[%1] %2").arg(section, key));
    const QFileInfo info(path);
    if (!info.dir().exists())
        return StatusText(err::PathNotFound, QStringLiteral("程序文件夹不存在：%1").arg(info.absolutePath()));
    if (info.exists() && !info.isWritable())
        return StatusText(err::FileAccess, QStringLiteral("%1 是只读文件，无法写入").arg(path));

    QByteArray bytes;
    QString status;
    if (!readFile(path, &bytes, &status))
        return status;
    IniText ini = parse(bytes);

    QString clean = value;
    clean.replace('\r', ' ').replace('\n', ' ');
    const Position pos = locate(ini, section, key);
    if (pos.key >= 0) {
        QString existingKey, old;
        keyLine(ini.lines[pos.key], &existingKey, &old);
        ini.lines[pos.key] = existingKey + '=' + clean;
    } else if (pos.section >= 0) {
        ini.lines.insert(pos.lastInSection + 1, key + '=' + clean);
    } else {
        ini.lines << '[' + section + ']' << key + '=' + clean;
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return StatusText(err::FileAccess, QStringLiteral("无法写入 %1：%2").arg(path, file.errorString()));
    file.write(EncodeGbk(ini.lines.join(ini.lineEnd) + ini.lineEnd));
    if (!file.commit())
        return StatusText(err::FileAccess, QStringLiteral("无法写入 %1：%2").arg(path, file.errorString()));
    return kOk;
}

QString ReadProtectedIni(const QString &section, const QString &key, QString &clear) {
    QString stored;
    const QString status = ReadIni(section, key, stored);
    clear.clear();
    if (!IsOk(status) || stored.isEmpty())
        return status;
    const OpenedSecret opened = OpenSecret(stored);
    const QString where = QStringLiteral("config.ini 中 [%1] %2").arg(section, key);
    switch (opened.outcome) {
    case OpenedSecret::Opened:
        clear = opened.clear;
        return kOk;
    case OpenedSecret::NotProtected:
        return StatusText(err::InvalidArgument,
                          where + QStringLiteral(" 是明文密码，不予使用：") + resealAdvice(section, key));
    case OpenedSecret::DamagedValue:
        return StatusText(err::FileAccess,
                          where + QStringLiteral(" 的加密值已损坏，") + resealAdvice(section, key));
    case OpenedSecret::KeyUnusable:
        return opened.keyStatus + QStringLiteral("，无法解开 ") + where + QStringLiteral(" 的加密值");
    case OpenedSecret::KeyMismatch:
        break;
    }
    return StatusText(err::FileAccess,
                      QStringLiteral("密钥文件 %1 与 %2 的加密值不匹配（该值由另一个用户或另一台电脑加密，"
                                     "或密钥文件已更换），")
                              .arg(SecretKeyPath(), where) +
                          resealAdvice(section, key));
}

QString WriteProtectedIni(const QString &section, const QString &key, const QString &clear) {
    return WriteProtectedIniFile(ConfigFilePath(), section, key, clear);
}

QString WriteProtectedIniFile(const QString &path, const QString &section, const QString &key,
                              const QString &clear) {
    if (clear.isEmpty())
        return WriteIniFile(path, section, key, QString());
    QString status;
    const QString sealed = ProtectSecret(clear, &status);
    if (!IsOk(status))
        return status;
    if (EncodeGbk(sealed).size() > kIniValueBytes)
        return StatusText(err::InvalidArgument, QStringLiteral("密码太长，无法保存"));
    return WriteIniFile(path, section, key, sealed);
}

} // namespace lumora::db
