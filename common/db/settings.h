#pragma once
// config.ini in the program folder, with no cache: every read reads the file and every write writes
// it at once. The file is in the Chinese code page (see gbk.h); section and key names are compared
// without regard to the case of Latin letters; a value is read without the blanks around it and cut
// to its first 254 bytes, never inside a character.
//
// Several programs of one folder share the file. A write reads the file, changes its keys and puts a
// whole new file in the old one's place (written beside it, then renamed over it), all under an
// exclusive lock of the lock file beside it (config.ini.lock, made by the first write and left
// there); a read holds the same lock shared while it reads (unlocked where no write has made the
// lock file yet: a rename is whole to a reader anyway). So a read sees one write's file whole, and
// no write builds on a file another write is replacing. The lock is the kernel's (flock): it goes
// with the program that held it, however that program ends. A read or a write waits up to 10 seconds
// for the lock another program holds (on the interface thread with the busy cursor, as a statement's
// wait shows it: db::SetWaitIndicator), then answers a refusal that IsIniLockHeld knows. Keys that
// belong together go in one write (WriteIniKeys), so the file never holds one of them changed and not
// the other.
//
// A program never makes the file: only lumora-db writes a station's file where there is none. A read
// that finds no file or cannot read it answers a status text that says how to mend it, and a write
// then changes nothing, so a file that is there is never replaced by one of the few keys a program
// writes.
#include <QList>
#include <QString>

namespace lumora::db {

inline const QString kSectionDatabase = QStringLiteral("数据库");
inline const QString kSectionSettings = QStringLiteral("设置");
inline const QString kSectionLocalPrinters = QStringLiteral("本地打印机");

// The longest value a read gives back, in bytes of the code page.
constexpr int kIniValueBytes = 254;

QString ConfigFilePath();

// Reads a key into value. A missing section or key gives the empty text and "OK". A missing file
// answers err::FileNotFound, a file that cannot be read its status text, and value keeps what it held.
QString ReadIni(const QString &section, const QString &key, QString &value);

// One key of a write.
struct IniKey {
    QString section;
    QString key;
    QString value;
    bool sealed = false; // written in protected form, "enc:" and a secret box (ReadProtectedIni)
};

// What a write does where there is no file: a program's write refuses (err::FileNotFound, with how
// to write the station's file again); the setup tool makes the file.
enum class IniFileMissing { Refuse, Make };

// Writes keys in the order given in one replacement of the file, creating the sections and keys as
// needed; a key given twice takes its last value. Either every key is written or none: a name that
// is no name, a value that cannot be sealed, a file that cannot be read, or a write that the file
// system refuses answers its status text and leaves the file as it was. Line breaks in a value
// become blanks, so a value can never add lines of its own to the file.
QString WriteIniKeys(const QList<IniKey> &keys);

// Whether status is the answer of a read or write of config.ini that waited its 10 seconds for the
// lock while another program held it: worth trying again later, unlike a file that cannot be read
// or written.
bool IsIniLockHeld(const QString &status);

// Writes one key, as WriteIniKeys.
QString WriteIni(const QString &section, const QString &key, const QString &value);

// The same operations on another settings file (the setup tool writes a station's config.ini).
QString ReadIniFile(const QString &path, const QString &section, const QString &key, QString &value);
QString WriteIniFileKeys(const QString &path, const QList<IniKey> &keys,
                         IniFileMissing missing = IniFileMissing::Refuse);

// The password keys hold a protected form, never the clear text (see secret.h).
// Reads and opens a protected key; a missing key or an empty value gives the empty text (no
// password) and "OK". Any other value that does not open gives the empty text and a status text
// that says why: a value in clear (refused, with how to write it sealed), a damaged value, or a key
// file that is missing, damaged or does not match the value (naming the key file).
QString ReadProtectedIni(const QString &section, const QString &key, QString &clear);

// The same read for a password that no program writes itself, only the administrator with
// lumora-db config --seal (the upload account's): a refusal says how to seal it so.
QString ReadSealedIni(const QString &section, const QString &key, QString &clear);

// The advice to seal section/key with lumora-db config --seal, for the station of this program.
QString SealCommandAdvice(const QString &section, const QString &key);

} // namespace lumora::db
