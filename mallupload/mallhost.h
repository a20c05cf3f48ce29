#pragma once
// The mall's upload host: a daily file goes there by FTP into the login folder (binary, passive;
// FTPS where the mall offers it), then the host's import page for that kind of file is fetched,
// its first form filled with the file's name and the workstation's drive serial and submitted as
// the form says. Only an answer of the host that confirms the import counts as success; the local
// file is removed only then, so that every failure leaves it in place for another try.
//
// config.ini, section 设置:
//   上传主机     the host's address ("mall.example.cn"; an IPv6 address in brackets)
//   上传端口     the FTP port; empty for the protocol's own (21)
//   上传加密     "FTPS" or "是": the transfer and the login go over TLS (explicit, AUTH TLS)
//   导入页地址   where the import pages are, such as "https://mall.example.cn/upload"; empty for
//                "http://" + 上传主机
//   用户名, 密码 the upload account (密码 in protected form)
#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

namespace lumora::mallupload {

inline const QString kSalesImportPage = QStringLiteral("daoruxiaoshoushuju.htm");
inline const QString kCashierImportPage = QStringLiteral("daorushouyinshuju.htm");
inline const QString kUploadFailed = QStringLiteral("上传失败，请稍候重试！");
inline const QString kImportConfirmed = QStringLiteral("上传成功，商场已确认导入！");

struct HostSettings {
    QString host;
    int ftpPort = 0; // 0: the protocol's own
    bool ftps = false;
    QString pagesBase; // empty: "http://" + host
    QString user;
    QString password;
    int connectSeconds = 15;
    int transferSeconds = 120;
    // The import page's address for a page name.
    QUrl pageUrl(const QString &page) const;
};

// The settings of config.ini; "OK", or the status text of a key that could not be read. A password
// that cannot be used answers the reason alone, with how to seal it (lumora-db config --seal).
QString ReadHostSettings(HostSettings *settings);

// What follows the last separator of a path, "\" or "/"; empty for a path without a separator or ending in
// one.
QString FileNamePart(const QString &path);

// Puts the local file into the login folder under its base name. "OK", or what failed, in words.
QString UploadFile(const HostSettings &host, const QString &localPath);

// One element of a form as the page gives it.
struct FormField {
    QString tag;  // input, select, textarea, button
    QString type; // input and button types, lower case ("text", "hidden", "submit" ...)
    QString name;
    QString value;
    bool checked = false; // check boxes and radio buttons
};

struct PageForm {
    QString action; // as written; empty for the page itself
    QString method; // lower case, "get" or "post"
    QString enctype;
    QList<FormField> fields;
};

// The first form of an HTML page, or false when the page has none.
bool FirstForm(const QString &html, PageForm *form);

// What the host answered, as text.
struct PageAnswer {
    QString status = QStringLiteral("OK"); // a transfer failure or an HTTP error, in words
    long httpCode = 0;
    QUrl url; // where the answer came from, after redirects
    QString text;
    QString charset; // the answer's code page, lower case ("utf-8", "gb2312"), empty when unknown
};

// Fetches a page (GET).
PageAnswer FetchPage(const HostSettings &host, const QUrl &url);

// Whether the host's answer to a submission confirms the import: it says "导入成功" and no failure
// ("失败", "错误", "不成功").
bool ImportConfirmed(const QString &answerText);

// Fetches the import page, fills "filename" and "driveserial" of its first form, submits it as the
// form says (with the element named "Submit" as the pressed button) and reads the answer. "OK" only
// when the host confirmed the import; otherwise what failed, with the host's words where it gave any.
QString SubmitImport(const HostSettings &host, const QString &page, const QString &fileName,
                     qint32 driveSerial);

// The whole step for a daily file already written at localPath: the transfer, then the import page.
// On success the local file is deleted and the answer is "OK"; on any failure it stays and the
// answer says what failed.
QString UploadAndImport(const HostSettings &host, const QString &localPath, const QString &page,
                        qint32 driveSerial);

} // namespace lumora::mallupload
