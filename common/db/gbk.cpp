/*
 * Converts between Qt text and GB18030 bytes through iconv, and measures such bytes without it.
 * Both directions share one conversion loop and differ in what an invalid byte leaves behind:
 * nothing when encoding, a replacement character when decoding. Each thread keeps its own
 * descriptor per direction, reset for each conversion.
 */
#include "db/gbk.h"

#include <cerrno>
#include <iconv.h>

namespace lumora::db {

namespace {

class Converter {
public:
    Converter(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts the whole input; on an invalid sequence calls onInvalid and skips one byte.
    template <typename OnInvalid> QByteArray run(const QByteArray &in, OnInvalid onInvalid) {
        QByteArray out;
        if (cd_ == reinterpret_cast<iconv_t>(-1) || in.isEmpty())
            return out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char *src = const_cast<char *>(in.constData());
        size_t srcLeft = static_cast<size_t>(in.size());
        char buffer[1024];
        while (srcLeft > 0) {
            char *dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            // Appended before the error is looked at: what precedes a bad byte is converted
            // already, so a replacement character lands in its right place.
            out.append(buffer, static_cast<qsizetype>(dst - buffer));
            if (rc != static_cast<size_t>(-1))
                continue;
            // The buffer is full; src and srcLeft have moved on, so the next round resumes there.
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL: a byte that starts no valid character.
            onInvalid(out);
            ++src;
            --srcLeft;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

Converter &encoder() {
    thread_local Converter c("GB18030", "UTF-8");
    return c;
}

Converter &decoder() {
    thread_local Converter c("UTF-8", "GB18030");
    return c;
}

// Length of the GB18030 character that starts at bytes[i].
int charLength(const QByteArray &bytes, qsizetype i) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80 || i + 1 >= bytes.size())
        return 1;
    const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
    // A digit as second byte marks the four-byte form; in a two-byte character the second byte
    // starts at 0x40.
    if (b1 >= 0x30 && b1 <= 0x39)
        return 4;
    return 2;
}

} // namespace

QByteArray EncodeGbk(const QString &text) {
    // Every Unicode character has a GB18030 form; lone surrogates are dropped.
    return encoder().run(text.toUtf8(), [](QByteArray &) {});
}

QString DecodeGbk(const QByteArray &bytes) {
    const QByteArray utf8 = decoder().run(bytes, [](QByteArray &out) { out.append("\xEF\xBF\xBD"); });
    return QString::fromUtf8(utf8);
}

QByteArray CutGbk(const QByteArray &bytes, int maxBytes) {
    if (bytes.size() <= maxBytes)
        return bytes;
    qsizetype end = 0;
    while (end < bytes.size()) {
        const int n = charLength(bytes, end);
        // With maxBytes 4, characters of 2, 1 and 2 bytes end at 2, 3 and 5: the third is left out
        // and 3 bytes are returned.
        if (end + n > maxBytes)
            break;
        end += n;
    }
    return bytes.left(end);
}

int GbkCode(char32_t character) {
    if (character < 0x80)
        return -1;
    const QByteArray bytes = EncodeGbk(QString::fromUcs4(&character, 1));
    if (bytes.size() != 2)
        return -1;
    // Bytes D6 D0 give 214 * 256 + 208 = 54992; without the casts a signed char would turn them
    // negative.
    return static_cast<unsigned char>(bytes[0]) * 256 + static_cast<unsigned char>(bytes[1]);
}

} // namespace lumora::db
