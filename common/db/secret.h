#pragma once
// The protected form of the passwords that config.ini keeps (the server login, the embedded
// database, the remembered sign-in, the upload account). A secret box (XSalsa20-Poly1305) under a
// key that only the signed-in system user can read: $XDG_CONFIG_HOME/lumora/secret.key, or
// ~/.config/lumora/secret.key, created with mode 0600 on first use. A protected value reads
// "enc:" followed by the nonce and the box in base64; another user, or another machine, cannot
// open it.
#include <QString>
#include <optional>

namespace lumora::db {

inline const QString kProtectedPrefix = QStringLiteral("enc:");

// The key file in use.
QString SecretKeyPath();

// The protected form of clear, or the status text when no key can be made or read.
// On success status is "OK".
QString ProtectSecret(const QString &clear, QString *status);

// The clear text of a protected value; nullopt when the value is not ours or was tampered with.
// A value without the "enc:" prefix is not protected and comes back as it stands.
std::optional<QString> UnprotectSecret(const QString &stored);

// A user's password in one-way form (Argon2id, libsodium's crypto_pwhash_str): the text to store in
// uspwd. Empty on failure (out of memory).
QString HashPassword(const QString &password);

// Whether password is the one the stored form was made from.
bool VerifyPassword(const QString &stored, const QString &password);

} // namespace lumora::db
