#pragma once
// The passwords lumora-db is given. Each password option takes its value on the command line, "-"
// to type it on the terminal without echo, or a file whose first line holds it (--NAME-file FILE),
// so that the password need not stand in the process list where every local user can read it.
#include <QString>
#include <functional>
#include <optional>

namespace lumora::setup {

struct PasswordOption {
    QString name;  // the option without "--"; the file option is name + "-file"
    QString label; // what the prompt and the messages call it
    // The administrator's password: it may not be empty, and at the terminal it is typed twice.
    bool administrator = false;
};

inline const PasswordOption kAdminPasswordOption{QStringLiteral("admin-password"),
                                                 QStringLiteral("管理员 admin 的密码"), true};
inline const PasswordOption kDbPasswordOption{QStringLiteral("db-password"),
                                              QStringLiteral("数据库登录密码")};
inline const PasswordOption kFilePasswordOption{QStringLiteral("file-password"),
                                                QStringLiteral("嵌入式数据库的密码设置")};
// The value that lumora-db config --seal writes sealed: from --value-file or the terminal only.
inline const PasswordOption kSealValueOption{QStringLiteral("value"), QStringLiteral("要加密保存的值")};

// What the command line gave for one password option.
struct PasswordGiven {
    std::optional<QString> value; // --NAME VALUE; "-" asks on the terminal
    std::optional<QString> file;  // --NAME-file FILE
};

// Asks question on the terminal and reads one line without echo; nullopt when the process has no
// terminal or the input was ended.
using PasswordPrompt = std::function<std::optional<QString>(const QString &question)>;
std::optional<QString> AskOnTerminal(const QString &question);

// "OK" when the password is acceptable: no blanks at its ends (the sign-in trims what is typed, so
// an administrator with such a password could never sign in), and the administrator's not empty.
QString CheckPassword(const PasswordOption &option, const QString &password);

// Reads the password of option as given and checks it. *password stays nullopt when the option was
// not given at all.
QString ReadPassword(const PasswordOption &option, const PasswordGiven &given,
                     std::optional<QString> *password, const PasswordPrompt &prompt = AskOnTerminal);

} // namespace lumora::setup
