/*
 * Turns passwords into two stored forms: a reversible one sealed under the user's key file, and a
 * one-way hash that can only be checked. Sealing and opening share loadKey and one byte layout,
 * nonce first and box after it, so the two sides must change together. Sealing may create the key
 * file; opening may not. Each path that calls libsodium passes through sodiumReady first. Failures
 * come back as status texts, outcomes, empty strings or false.
 */
#include "db/secret.h"

#include "db/status.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora::db {

namespace {

// The function-local static runs sodium_init once, even with several threads arriving together,
// and keeps the answer, so a failed start is not retried. sodium_init gives 1 when the library was
// already initialised, hence >= 0.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

QString configHome() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty())
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

// Reads the key, or makes one when there is none. Answers an empty array and a status that names the
// key file on failure.
QByteArray loadKey(bool create, QString *status) {
    const QString path = SecretKeyPath();
    QFile file(path);
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            *status =
                StatusText(err::FileAccess, QStringLiteral("密钥文件 %1 已损坏（它不是一个文件）").arg(path));
            return {};
        }
        if (st.st_uid != ::geteuid()) {
            *status = StatusText(err::FileAccess,
                                 QStringLiteral("密钥文件 %1 属于另一个系统用户，不能使用").arg(path));
            return {};
        }
        // Any permission bit for group or others refuses the key: 0600 & 077 is 0 and passes, as
        // does 0400, while 0640 & 077 leaves 040.
        if ((st.st_mode & 077) != 0) {
            *status = StatusText(err::FileAccess,
                                 QStringLiteral("密钥文件 %1 只能由本用户读取（权限应为 600）").arg(path));
            return {};
        }
        if (!file.open(QIODevice::ReadOnly)) {
            *status = StatusText(err::FileAccess,
                                 QStringLiteral("无法读取密钥文件 %1：%2").arg(path, FileFailureText(file)));
            return {};
        }
        // One byte more than a key tells a longer file from a key.
        QByteArray key = file.read(crypto_secretbox_KEYBYTES + 1);
        // The read asks for 33 bytes: a longer file yields 33, a short or empty one fewer than 32,
        // and a failed read none, so this one comparison refuses them all.
        if (key.size() != crypto_secretbox_KEYBYTES) {
            *status = StatusText(err::FileAccess, QStringLiteral("密钥文件 %1 已损坏（密钥应为 %2 字节）")
                                                      .arg(path)
                                                      .arg(crypto_secretbox_KEYBYTES));
            return {};
        }
        *status = kOk;
        return key;
    }
    // errno still belongs to the failed stat, so no call may come between. Only ENOENT means there
    // is no key; on another error, such as a folder that denies access, a key may exist and none
    // must be made.
    if (errno != ENOENT) {
        *status = StatusText(err::FileAccess, QStringLiteral("无法读取密钥文件 %1").arg(path));
        return {};
    }
    // A new key could not open a value sealed earlier, so a caller that opens gets FileNotFound,
    // which readProtected in settings.cpp recognises in order to add its advice.
    if (!create) {
        *status = StatusText(err::FileNotFound, QStringLiteral("找不到密钥文件 %1").arg(path));
        return {};
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *status = StatusText(err::PathNotFound, QStringLiteral("无法建立文件夹 %1").arg(folder));
        return {};
    }
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(key.data()));
    // Create the file readable by its owner alone before the key goes into it.
    const mode_t old = ::umask(077);
    const bool opened = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    ::umask(old);
    if (!opened || file.write(key) != key.size() || !file.flush()) {
        *status = StatusText(err::FileAccess, QStringLiteral("无法写入密钥文件 %1").arg(path));
        file.remove();
        return {};
    }
    file.close();
    ::chmod(QFile::encodeName(path).constData(), 0600);
    *status = kOk;
    return key;
}

} // namespace

QString SecretKeyPath() {
    return configHome() + QStringLiteral("/lumora/secret.key");
}

QString ProtectSecret(const QString &clear, QString *status) {
    if (!sodiumReady()) {
        *status = StatusText(err::FileAccess, QStringLiteral("加密库无法初始化"));
        return {};
    }
    // A key that loads has exactly 32 bytes, so an empty array can only mean failure, with status
    // already filled in.
    const QByteArray key = loadKey(true, status);
    if (key.isEmpty())
        return {};
    const QByteArray message = clear.toUtf8();
    // Layout: 24 bytes of nonce, 16 of authentication tag, then the ciphertext, as long as the
    // message. "abc" gives 43 bytes, which is 60 base64 characters and 64 with the prefix. Under
    // the 254-byte limit of settings.h, 146 UTF-8 bytes still fit (252 characters), while 147 need
    // 256.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    // A nonce must not repeat under one key, so each call draws a new one, and sealing the same
    // text twice gives different values. It needs no secrecy and travels in front of the box.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(message.constData()),
                          static_cast<unsigned long long>(message.size()), nonce,
                          reinterpret_cast<const unsigned char *>(key.constData()));
    sodium_memzero(const_cast<char *>(message.constData()), static_cast<size_t>(message.size()));
    *status = kOk;
    return kProtectedPrefix + QString::fromLatin1(sealed.toBase64());
}

OpenedSecret OpenSecret(const QString &stored) {
    OpenedSecret opened;
    if (!stored.startsWith(kProtectedPrefix)) {
        opened.outcome = OpenedSecret::NotProtected;
        return opened;
    }
    // The box is looked at before the key, so that a damaged value is never blamed on the key.
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kProtectedPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray &sealed = decoded.decoded;
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Exactly 40 bytes is valid, being the box of an empty text; anything shorter would make the
    // size of the clear text below negative.
    if (!decoded || sealed.size() < overhead) {
        opened.outcome = OpenedSecret::DamagedValue;
        return opened;
    }
    // Set ahead of both steps that can fail for want of a key, so their early returns carry it;
    // later outcomes overwrite it.
    opened.outcome = OpenedSecret::KeyUnusable;
    if (!sodiumReady()) {
        opened.keyStatus = StatusText(err::FileAccess, QStringLiteral("加密库无法初始化"));
        return opened;
    }
    const QByteArray key = loadKey(false, &opened.keyStatus);
    if (key.isEmpty())
        return opened;
    QByteArray clear(sealed.size() - overhead, '\0');
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    // The tag is checked before anything is decrypted, so a wrong key and an altered box fail
    // alike and share one outcome. The length passed leaves out the nonce but includes the tag: 43
    // sealed bytes give a 19-byte box and 3 bytes of text.
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char *>(clear.data()), nonce + crypto_secretbox_NONCEBYTES,
            static_cast<unsigned long long>(sealed.size() - crypto_secretbox_NONCEBYTES), nonce,
            reinterpret_cast<const unsigned char *>(key.constData())) != 0) {
        opened.outcome = OpenedSecret::KeyMismatch;
        return opened;
    }
    opened.outcome = OpenedSecret::Opened;
    opened.clear = QString::fromUtf8(clear);
    // The wipe has to follow fromUtf8, which makes its own copy of the text.
    sodium_memzero(clear.data(), static_cast<size_t>(clear.size()));
    return opened;
}

QString HashPassword(const QString &password) {
    if (!sodiumReady())
        return {};
    const QByteArray clear = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // libsodium draws a salt for each call and writes it with the limits into the string, so equal
    // passwords hash differently and VerifyPassword needs no other stored data.
    if (crypto_pwhash_str(out, clear.constData(), static_cast<unsigned long long>(clear.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

namespace {
PasswordCheckObserver &passwordCheckObserver() {
    static PasswordCheckObserver observer;
    return observer;
}
} // namespace

void SetPasswordCheckObserver(PasswordCheckObserver observer) {
    passwordCheckObserver() = std::move(observer);
}

bool VerifyPassword(const QString &stored, const QString &password) {
    // An empty stored form, which is also what HashPassword gives on failure, matches no password
    // and returns before the observer is called.
    if (!sodiumReady() || stored.isEmpty())
        return false;
    if (const PasswordCheckObserver &observe = passwordCheckObserver())
        observe(stored);
    const QByteArray hash = stored.toLatin1();
    const QByteArray clear = password.toUtf8();
    // The password must be encoded as UTF-8 here as in HashPassword, or non-ASCII passwords would
    // stop matching. The hash is passed without a length and relies on the NUL that QByteArray
    // keeps after its data.
    return crypto_pwhash_str_verify(hash.constData(), clear.constData(),
                                    static_cast<unsigned long long>(clear.size())) == 0;
}

} // namespace lumora::db
