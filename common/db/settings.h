#pragma once
// config.ini in the program folder, read and written one key at a time, with no cache: every read
// reads the file and every write writes it at once. The file is in the Chinese code page (see
// gbk.h); section and key names are compared without regard to the case of Latin letters; a value
// is read without the blanks around it and cut to its first 254 bytes, never inside a character.
#include <QString>

namespace lumora::db {

inline const QString kSectionDatabase = QStringLiteral("数据库");
inline const QString kSectionSettings = QStringLiteral("设置");
inline const QString kSectionLocalPrinters = QStringLiteral("本地打印机");

// The longest value a read gives back, in bytes of the code page.
constexpr int kIniValueBytes = 254;

QString ConfigFilePath();

// Reads a key into value. A missing file, section or key gives the empty text and "OK"; a file that
// cannot be read answers its status text and leaves value as it was.
QString ReadIni(const QString &section, const QString &key, QString &value);

// Writes a key, creating the file, the section and the key as needed. A write that the file system
// refuses answers its status text. Line breaks in the value become blanks, so a value can never
// add lines of its own to the file.
QString WriteIni(const QString &section, const QString &key, const QString &value);

// The same two operations on another settings file (the setup tool writes a station's config.ini).
QString ReadIniFile(const QString &path, const QString &section, const QString &key, QString &value);
QString WriteIniFile(const QString &path, const QString &section, const QString &key, const QString &value);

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

// Protects clear and writes it; the empty text is written as the empty text.
QString WriteProtectedIni(const QString &section, const QString &key, const QString &clear);
QString WriteProtectedIniFile(const QString &path, const QString &section, const QString &key,
                              const QString &clear);

} // namespace lumora::db
