#pragma once
// The protected form of the passwords that config.ini keeps (the server login, the embedded
// database, the remembered sign-in, the upload account). A secret box (XSalsa20-Poly1305) under a
// key that only the signed-in system user can read: $XDG_CONFIG_HOME/lumora/secret.key, or
// ~/.config/lumora/secret.key, created with mode 0600 on first use. A protected value reads
// "enc:" followed by the nonce and the box in base64; another user, or another machine, cannot
// open it.
#include <QString>
#include <functional>

namespace lumora::db {

inline const QString kProtectedPrefix = QStringLiteral("enc:");

// The key file in use.
QString SecretKeyPath();

// The protected form of clear, or the status text when no key can be made or read.
// On success status is "OK".
QString ProtectSecret(const QString &clear, QString *status);

// What opening a protected value found. Only Opened gives a clear text.
struct OpenedSecret {
    enum Outcome {
        Opened,
        NotProtected, // no "enc:" prefix: a value that stands in clear, which is never used
        DamagedValue, // not a box at all (cut short, not base64): the stored value is damaged
        KeyUnusable,  // the key file is missing, unreadable, damaged or readable by others: see keyStatus
        KeyMismatch,  // the key file is sound but does not open the box: the box was sealed under
                      // another key (another user, another machine, a key made anew) or altered since
    } outcome = DamagedValue;
    QString clear;
    QString keyStatus; // KeyUnusable: the status text of the key file, which names it
};

// Opens a protected value with the key file of this user; never makes a key.
OpenedSecret OpenSecret(const QString &stored);

// A user's password in one-way form (Argon2id, libsodium's crypto_pwhash_str): the text to store in
// uspwd. Empty on failure (out of memory).
QString HashPassword(const QString &password);

// Whether password is the one the stored form was made from.
bool VerifyPassword(const QString &stored, const QString &password);

// Called with the stored form each time VerifyPassword runs the one-way function on it; an empty
// function removes it. One for the whole process: set it while no other thread checks a password.
// Tests count the checks through it (a refusal must cost the same checks whatever it refuses); the
// programs never set it.
using PasswordCheckObserver = std::function<void(const QString &stored)>;
void SetPasswordCheckObserver(PasswordCheckObserver observer);

} // namespace lumora::db
