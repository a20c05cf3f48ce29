#pragma once
// The Chinese code page of config.ini, the daily logs and the upload files. We write GB18030,
// which is GBK for every character GBK has and still holds the rare characters GBK lacks, so no
// text is lost on the way to disk.
#include <QByteArray>
#include <QString>

namespace lumora::db {

QByteArray EncodeGbk(const QString &text);

// Bytes that are not valid GB18030 become U+FFFD, so a damaged file still reads.
QString DecodeGbk(const QByteArray &bytes);

// The longest beginning of bytes (GB18030) that has at most maxBytes and ends on a whole character.
QByteArray CutGbk(const QByteArray &bytes, int maxBytes);

// The character's two-byte GBK code, first byte times 256 plus second byte; -1 for a character
// written as one byte or outside the two-byte area.
int GbkCode(char32_t character);

} // namespace lumora::db
