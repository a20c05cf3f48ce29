#include "mallupload/mallhost.h"

#include "db/gbk.h"
#include "db/settings.h"
#include "db/status.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUrlQuery>

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace lumora::mallupload {

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
using Curl = std::unique_ptr<CURL, CurlDeleter>;

struct FileCloser {
    void operator()(FILE *f) const { std::fclose(f); }
};

Curl NewCurl(const HostSettings &host, char *errorBuffer) {
    InitCurlOnce();
    Curl c(curl_easy_init());
    if (!c)
        return c;
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.get(), CURLOPT_NOPROXY, "*"); // the host is reached directly
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, static_cast<long>(host.connectSeconds));
    curl_easy_setopt(c.get(), CURLOPT_TIMEOUT, static_cast<long>(host.transferSeconds));
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, errorBuffer);
    errorBuffer[0] = '\0';
    return c;
}

size_t CollectBytes(char *data, size_t size, size_t count, void *target) {
    static_cast<QByteArray *>(target)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

// Points the handle at a web page: http or https only, redirects followed (five at the most), the
// answer's bytes collected into body.
void AimAtPage(CURL *c, const QByteArray &address, QByteArray *body) {
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, CollectBytes);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, body);
}

QString HostName(const HostSettings &host) {
    QString h = host.host.trimmed();
    if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']')))
        h = h.mid(1, h.size() - 2);
    return h;
}

// What a failed transfer means to the user.
QString TransferFailure(CURLcode code, const char *errorBuffer, const QString &host) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("找不到上传主机 %1。").arg(host);
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("连不上上传主机 %1。").arg(host);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("上传主机拒绝了登录，请检查用户名和密码。");
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("上传主机不支持加密传输（FTPS）。");
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_DISK_FULL:
        return QStringLiteral("上传主机没有接收文件：%1").arg(QString::fromUtf8(errorBuffer));
    default:
        break;
    }
    const QString detail =
        errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(code));
    return QStringLiteral("与上传主机的连接出错：%1").arg(detail);
}

bool IsGbCharset(const QString &charset) {
    return charset.startsWith(QStringLiteral("gb")) || charset == QStringLiteral("cp936") ||
           charset == QStringLiteral("euc-cn");
}

QString CharsetOfContentType(const QString &contentType) {
    const qsizetype at = contentType.indexOf(QStringLiteral("charset="), 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    QString cs = contentType.mid(at + 8).section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    cs.remove(QLatin1Char('"'));
    cs.remove(QLatin1Char('\''));
    return cs;
}

// The page's code page from a meta element when the answer's header named none.
QString CharsetOfMeta(const QByteArray &bytes) {
    const QString head = QString::fromLatin1(bytes.left(4096)).toLower();
    const qsizetype at = head.indexOf(QStringLiteral("charset="));
    if (at < 0)
        return {};
    QString cs;
    for (qsizetype i = at + 8; i < head.size(); ++i) {
        const QChar ch = head.at(i);
        if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
            if (cs.isEmpty())
                continue;
            break;
        }
        if (!(ch.isLetterOrNumber() || ch == QLatin1Char('-') || ch == QLatin1Char('_')))
            break;
        cs += ch;
    }
    return cs;
}

QString DecodeAnswer(const QByteArray &bytes, const QString &charset) {
    if (IsGbCharset(charset))
        return db::DecodeGbk(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError() || charset == QStringLiteral("utf-8"))
        return text;
    return db::DecodeGbk(bytes); // a page of the mall's that forgot to name its code page
}

QByteArray EncodeFor(const QString &text, const QString &charset) {
    return IsGbCharset(charset) ? db::EncodeGbk(text) : text.toUtf8();
}

// --- a small reader of HTML start tags, enough for a form ---

QString DecodeEntities(QString s) {
    if (!s.contains(QLatin1Char('&')))
        return s;
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != QLatin1Char('&')) {
            out += s[i];
            continue;
        }
        const qsizetype semi = s.indexOf(QLatin1Char(';'), i);
        if (semi < 0 || semi - i > 10) {
            out += s[i];
            continue;
        }
        const QString name = s.mid(i + 1, semi - i - 1);
        QString repl;
        if (name == QStringLiteral("amp"))
            repl = QStringLiteral("&");
        else if (name == QStringLiteral("lt"))
            repl = QStringLiteral("<");
        else if (name == QStringLiteral("gt"))
            repl = QStringLiteral(">");
        else if (name == QStringLiteral("quot"))
            repl = QStringLiteral("\"");
        else if (name == QStringLiteral("apos"))
            repl = QStringLiteral("'");
        else if (name == QStringLiteral("nbsp"))
            repl = QStringLiteral(" ");
        else if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const uint cp = name.startsWith(QStringLiteral("#x"), Qt::CaseInsensitive)
                                ? name.mid(2).toUInt(&ok, 16)
                                : name.mid(1).toUInt(&ok, 10);
            if (ok && cp > 0 && cp < 0x110000) {
                const char32_t c = cp;
                repl = QString::fromUcs4(&c, 1);
            }
        }
        if (repl.isNull()) {
            out += s[i];
            continue;
        }
        out += repl;
        i = semi;
    }
    return out;
}

struct Tag {
    QString name; // lower case; "/form" for an end tag
    QList<std::pair<QString, QString>> attributes;
    qsizetype end = 0; // just after '>'
    QString attribute(const QString &key) const {
        for (const auto &[k, v] : attributes)
            if (k == key)
                return v;
        return {};
    }
    bool has(const QString &key) const {
        for (const auto &a : attributes)
            if (a.first == key)
                return true;
        return false;
    }
};

// The next tag at or after from; false at the end of the text. Comments are skipped.
bool NextTag(const QString &html, qsizetype from, Tag *tag, qsizetype *start) {
    qsizetype i = from;
    while (true) {
        i = html.indexOf(QLatin1Char('<'), i);
        if (i < 0)
            return false;
        if (html.mid(i, 4) == QStringLiteral("<!--")) {
            const qsizetype close = html.indexOf(QStringLiteral("-->"), i + 4);
            if (close < 0)
                return false;
            i = close + 3;
            continue;
        }
        break;
    }
    *start = i;
    qsizetype p = i + 1;
    auto isSpace = [&](qsizetype k) { return k < html.size() && html[k].isSpace(); };
    qsizetype nameStart = p;
    while (p < html.size() && !html[p].isSpace() && html[p] != QLatin1Char('>') &&
           !(html[p] == QLatin1Char('/') && p > nameStart))
        ++p;
    tag->name = html.mid(nameStart, p - nameStart).toLower();
    tag->attributes.clear();
    while (p < html.size()) {
        while (isSpace(p) || (p < html.size() && html[p] == QLatin1Char('/')))
            ++p;
        if (p >= html.size())
            break;
        if (html[p] == QLatin1Char('>')) {
            ++p;
            break;
        }
        const qsizetype keyStart = p;
        while (p < html.size() && !html[p].isSpace() && html[p] != QLatin1Char('=') &&
               html[p] != QLatin1Char('>'))
            ++p;
        const QString key = html.mid(keyStart, p - keyStart).toLower();
        while (isSpace(p))
            ++p;
        QString value;
        if (p < html.size() && html[p] == QLatin1Char('=')) {
            ++p;
            while (isSpace(p))
                ++p;
            if (p < html.size() && (html[p] == QLatin1Char('"') || html[p] == QLatin1Char('\''))) {
                const QChar quote = html[p];
                const qsizetype close = html.indexOf(quote, p + 1);
                const qsizetype stop = close < 0 ? html.size() : close;
                value = html.mid(p + 1, stop - p - 1);
                p = stop + 1;
            } else {
                const qsizetype valueStart = p;
                while (p < html.size() && !html[p].isSpace() && html[p] != QLatin1Char('>'))
                    ++p;
                value = html.mid(valueStart, p - valueStart);
            }
        }
        if (!key.isEmpty())
            tag->attributes.append({key, DecodeEntities(value)});
    }
    tag->end = p;
    return true;
}

QString TextUntil(const QString &html, qsizetype from, const QString &endTag, qsizetype *after) {
    const qsizetype close = html.indexOf(endTag, from, Qt::CaseInsensitive);
    const qsizetype stop = close < 0 ? html.size() : close;
    *after = stop;
    return DecodeEntities(html.mid(from, stop - from));
}

} // namespace

QUrl HostSettings::pageUrl(const QString &page) const {
    QString base = pagesBase.trimmed();
    if (base.isEmpty())
        base = QStringLiteral("http://") + host.trimmed();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return QUrl(base).resolved(QUrl(page));
}

QString ReadHostSettings(HostSettings *settings) {
    const QString s = db::kSectionSettings;
    QString port, tls;
    for (const auto &[key, target] :
         {std::pair<QString, QString *>{QStringLiteral("上传主机"), &settings->host},
          {QStringLiteral("上传端口"), &port},
          {QStringLiteral("上传加密"), &tls},
          {QStringLiteral("导入页地址"), &settings->pagesBase},
          {QStringLiteral("用户名"), &settings->user}}) {
        const QString status = db::ReadIni(s, key, *target);
        if (!db::IsOk(status))
            return status;
    }
    settings->ftpPort = 0;
    if (!port.isEmpty()) {
        bool ok = false;
        const int n = port.toInt(&ok);
        if (!ok || n <= 0 || n > 65535)
            return QStringLiteral("config.ini [设置] 上传端口 “%1” 不是端口号。").arg(port);
        settings->ftpPort = n;
    }
    settings->ftps =
        tls.compare(QStringLiteral("FTPS"), Qt::CaseInsensitive) == 0 || tls == QStringLiteral("是");
    // The window shows the refusal to the user as it is, without the layer's error number.
    const QString status = db::ReadSealedIni(s, QStringLiteral("密码"), settings->password);
    if (db::IsOk(status))
        return status;
    const qsizetype colon = status.indexOf(QStringLiteral(": "));
    return colon > 0 ? status.mid(colon + 2) : status;
}

QString FileNamePart(const QString &path) {
    const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    if (at < 0)
        return {};
    return path.mid(at + 1);
}

QString UploadFile(const HostSettings &host, const QString &localPath) {
    const QString hostName = HostName(host);
    if (hostName.isEmpty())
        return QStringLiteral("没有设置上传主机（config.ini [设置] 上传主机）。");
    const QString name = FileNamePart(localPath);
    if (name.isEmpty())
        return QStringLiteral("文件名不对：%1").arg(localPath);
    std::unique_ptr<FILE, FileCloser> file(std::fopen(QFile::encodeName(localPath).constData(), "rb"));
    if (!file)
        return QStringLiteral("打不开文件 %1。").arg(localPath);
    const qint64 size = QFileInfo(localPath).size();

    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(hostName);
    if (host.ftpPort > 0)
        url.setPort(host.ftpPort);
    url.setPath(QLatin1Char('/') + name); // relative to the login folder
    const QByteArray address = url.toEncoded();
    const QByteArray user = host.user.toUtf8(), password = host.password.toUtf8();

    char errorBuffer[CURL_ERROR_SIZE];
    Curl c = NewCurl(host, errorBuffer);
    if (!c)
        return QStringLiteral("不能开始上传（libcurl）。");
    curl_easy_setopt(c.get(), CURLOPT_URL, address.constData());
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c.get(), CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c.get(), CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c.get(), CURLOPT_READDATA, file.get());
    curl_easy_setopt(c.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    curl_easy_setopt(c.get(), CURLOPT_TRANSFERTEXT, 0L); // binary, TYPE I
    curl_easy_setopt(c.get(), CURLOPT_FTPPORT, nullptr); // passive
    if (host.ftps) {
        curl_easy_setopt(c.get(), CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        curl_easy_setopt(c.get(), CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    }
    const CURLcode code = curl_easy_perform(c.get());
    if (code != CURLE_OK)
        return TransferFailure(code, errorBuffer, hostName);
    curl_off_t sent = -1;
    curl_easy_getinfo(c.get(), CURLINFO_SIZE_UPLOAD_T, &sent);
    if (sent != size)
        return QStringLiteral("文件没有传完（%1 / %2 字节）。").arg(sent).arg(size);
    return db::kOk;
}

bool FirstForm(const QString &html, PageForm *form) {
    Tag tag;
    qsizetype start = 0, at = 0;
    bool inForm = false;
    while (NextTag(html, at, &tag, &start)) {
        at = tag.end;
        if (!inForm) {
            if (tag.name != QStringLiteral("form"))
                continue;
            inForm = true;
            form->action = tag.attribute(QStringLiteral("action")).trimmed();
            form->method = tag.attribute(QStringLiteral("method")).trimmed().toLower();
            if (form->method != QStringLiteral("post"))
                form->method = QStringLiteral("get");
            form->enctype = tag.attribute(QStringLiteral("enctype")).trimmed().toLower();
            form->fields.clear();
            continue;
        }
        if (tag.name == QStringLiteral("/form") || tag.name == QStringLiteral("form"))
            break;
        FormField field;
        field.tag = tag.name;
        field.name = tag.attribute(QStringLiteral("name"));
        if (tag.name == QStringLiteral("input")) {
            field.type = tag.attribute(QStringLiteral("type")).trimmed().toLower();
            if (field.type.isEmpty())
                field.type = QStringLiteral("text");
            field.value = tag.attribute(QStringLiteral("value"));
            field.checked = tag.has(QStringLiteral("checked"));
            if (field.value.isNull() &&
                (field.type == QStringLiteral("checkbox") || field.type == QStringLiteral("radio")))
                field.value = QStringLiteral("on");
        } else if (tag.name == QStringLiteral("button")) {
            field.type = tag.attribute(QStringLiteral("type")).trimmed().toLower();
            if (field.type.isEmpty())
                field.type = QStringLiteral("submit");
            field.value = tag.attribute(QStringLiteral("value"));
        } else if (tag.name == QStringLiteral("textarea")) {
            qsizetype after = 0;
            field.value = TextUntil(html, tag.end, QStringLiteral("</textarea"), &after);
            at = after;
        } else if (tag.name == QStringLiteral("select")) {
            // The selected option, else the first one.
            const qsizetype close = html.indexOf(QStringLiteral("</select"), tag.end, Qt::CaseInsensitive);
            const qsizetype stop = close < 0 ? html.size() : close;
            Tag option;
            qsizetype optionStart = 0, p = tag.end;
            bool chosen = false, first = true;
            while (NextTag(html, p, &option, &optionStart) && optionStart < stop) {
                p = option.end;
                if (option.name != QStringLiteral("option"))
                    continue;
                qsizetype after = 0;
                const QString shown = TextUntil(html, option.end, QStringLiteral("<"), &after).trimmed();
                const QString value =
                    option.has(QStringLiteral("value")) ? option.attribute(QStringLiteral("value")) : shown;
                if (first || (!chosen && option.has(QStringLiteral("selected")))) {
                    field.value = value;
                    chosen = option.has(QStringLiteral("selected"));
                    first = false;
                }
            }
            at = stop;
        } else {
            continue;
        }
        form->fields.append(field);
    }
    return inForm;
}

PageAnswer FetchPage(const HostSettings &host, const QUrl &url) {
    PageAnswer answer;
    char errorBuffer[CURL_ERROR_SIZE];
    Curl c = NewCurl(host, errorBuffer);
    if (!c) {
        answer.status = QStringLiteral("不能打开导入页（libcurl）。");
        return answer;
    }
    const QByteArray address = url.toEncoded();
    QByteArray body;
    AimAtPage(c.get(), address, &body);
    const CURLcode code = curl_easy_perform(c.get());
    if (code != CURLE_OK) {
        answer.status = TransferFailure(code, errorBuffer, url.host());
        return answer;
    }
    curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &answer.httpCode);
    char *effective = nullptr, *contentType = nullptr;
    curl_easy_getinfo(c.get(), CURLINFO_EFFECTIVE_URL, &effective);
    curl_easy_getinfo(c.get(), CURLINFO_CONTENT_TYPE, &contentType);
    answer.url = effective ? QUrl::fromEncoded(effective) : url;
    answer.charset = contentType ? CharsetOfContentType(QString::fromLatin1(contentType)) : QString();
    if (answer.charset.isEmpty())
        answer.charset = CharsetOfMeta(body);
    answer.text = DecodeAnswer(body, answer.charset);
    if (answer.httpCode < 200 || answer.httpCode >= 300)
        answer.status =
            QStringLiteral("上传主机答复 HTTP %1（%2）。").arg(answer.httpCode).arg(answer.url.toString());
    return answer;
}

bool ImportConfirmed(const QString &answerText) {
    return answerText.contains(QStringLiteral("导入成功")) && !answerText.contains(QStringLiteral("失败")) &&
           !answerText.contains(QStringLiteral("错误")) && !answerText.contains(QStringLiteral("不成功"));
}

namespace {

// The host's own words from an answer page, for a message: its text without tags, shortened.
QString AnswerWords(const QString &html) {
    QString text;
    bool inTag = false;
    for (const QChar ch : html) {
        if (ch == QLatin1Char('<'))
            inTag = true;
        else if (ch == QLatin1Char('>'))
            inTag = false;
        else if (!inTag)
            text += ch;
    }
    text = DecodeEntities(text).simplified();
    return text.size() > 200 ? text.left(200) + QStringLiteral("…") : text;
}

} // namespace

QString SubmitImport(const HostSettings &host, const QString &page, const QString &fileName,
                     qint32 driveSerial) {
    const QUrl pageUrl = host.pageUrl(page);
    const PageAnswer shown = FetchPage(host, pageUrl);
    if (!db::IsOk(shown.status))
        return QStringLiteral("打不开导入页 %1：%2").arg(pageUrl.toString(), shown.status);
    PageForm form;
    if (!FirstForm(shown.text, &form))
        return QStringLiteral("导入页 %1 上没有表单。").arg(pageUrl.toString());

    bool nameSet = false, serialSet = false, submitClicked = false;
    QList<std::pair<QString, QString>> pairs;
    for (const FormField &f : form.fields) {
        if (f.name.isEmpty())
            continue;
        if (f.name == QStringLiteral("filename")) {
            pairs.append({f.name, fileName});
            nameSet = true;
            continue;
        }
        if (f.name == QStringLiteral("driveserial")) {
            pairs.append({f.name, QString::number(driveSerial)});
            serialSet = true;
            continue;
        }
        const bool button = f.tag == QStringLiteral("button") || f.type == QStringLiteral("submit") ||
                            f.type == QStringLiteral("image") || f.type == QStringLiteral("reset") ||
                            f.type == QStringLiteral("button");
        if (button) {
            // One press of the first "Submit" sends the form once.
            if (f.name == QStringLiteral("Submit") && !submitClicked &&
                (f.type == QStringLiteral("submit") || f.type == QStringLiteral("image"))) {
                pairs.append({f.name, f.value});
                submitClicked = true;
            }
            continue;
        }
        if (f.type == QStringLiteral("file"))
            continue;
        if ((f.type == QStringLiteral("checkbox") || f.type == QStringLiteral("radio")) && !f.checked)
            continue;
        pairs.append({f.name, f.value});
    }
    if (!nameSet || !serialSet)
        return QStringLiteral("导入页 %1 的表单缺少“%2”栏。")
            .arg(pageUrl.toString(), !nameSet ? QStringLiteral("filename") : QStringLiteral("driveserial"));

    const QUrl target = shown.url.resolved(QUrl(form.action));
    if (target.scheme() != QStringLiteral("http") && target.scheme() != QStringLiteral("https"))
        return QStringLiteral("导入页的表单指向 %1，不能提交。").arg(target.toString());
    QByteArray encoded;
    for (const auto &[k, v] : pairs) {
        if (!encoded.isEmpty())
            encoded += '&';
        encoded += EncodeFor(k, shown.charset).toPercentEncoding() + '=' +
                   EncodeFor(v, shown.charset).toPercentEncoding();
    }

    char errorBuffer[CURL_ERROR_SIZE];
    Curl c = NewCurl(host, errorBuffer);
    if (!c)
        return QStringLiteral("不能提交导入页（libcurl）。");
    QByteArray address = target.toEncoded(QUrl::RemoveFragment);
    curl_mime *mime = nullptr;
    QList<QByteArray> keep; // the texts libcurl reads while it runs
    if (form.method == QStringLiteral("post")) {
        if (form.enctype == QStringLiteral("multipart/form-data")) {
            mime = curl_mime_init(c.get());
            for (const auto &[k, v] : pairs) {
                curl_mimepart *part = curl_mime_addpart(mime);
                keep << EncodeFor(k, shown.charset) << EncodeFor(v, shown.charset);
                curl_mime_name(part, keep[keep.size() - 2].constData());
                curl_mime_data(part, keep.last().constData(), static_cast<size_t>(keep.last().size()));
            }
            curl_easy_setopt(c.get(), CURLOPT_MIMEPOST, mime);
        } else {
            curl_easy_setopt(c.get(), CURLOPT_POSTFIELDS, encoded.constData());
            curl_easy_setopt(c.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(encoded.size()));
        }
    } else {
        address = target.toEncoded(QUrl::RemoveFragment | QUrl::RemoveQuery) + '?' + encoded;
    }
    QByteArray body;
    AimAtPage(c.get(), address, &body);
    const QByteArray referer = shown.url.toEncoded();
    curl_easy_setopt(c.get(), CURLOPT_REFERER, referer.constData());
    const CURLcode code = curl_easy_perform(c.get());
    long httpCode = 0;
    char *contentType = nullptr;
    curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &httpCode);
    curl_easy_getinfo(c.get(), CURLINFO_CONTENT_TYPE, &contentType);
    QString charset = contentType ? CharsetOfContentType(QString::fromLatin1(contentType)) : QString();
    c.reset();
    if (mime)
        curl_mime_free(mime);
    if (code != CURLE_OK)
        return QStringLiteral("提交导入页时出错：%1").arg(TransferFailure(code, errorBuffer, target.host()));
    if (charset.isEmpty())
        charset = CharsetOfMeta(body);
    const QString answer = DecodeAnswer(body, charset);
    if (httpCode < 200 || httpCode >= 300)
        return QStringLiteral("上传主机没有接受导入（HTTP %1）：%2").arg(httpCode).arg(AnswerWords(answer));
    if (!ImportConfirmed(answer))
        return QStringLiteral("上传主机没有确认导入：%1").arg(AnswerWords(answer));
    return db::kOk;
}

QString UploadAndImport(const HostSettings &host, const QString &localPath, const QString &page,
                        qint32 driveSerial) {
    QString status = UploadFile(host, localPath);
    if (!db::IsOk(status))
        return kUploadFailed + QLatin1Char('\n') + status + QStringLiteral("\n文件已保留：") + localPath;
    status = SubmitImport(host, page, FileNamePart(localPath), driveSerial);
    if (!db::IsOk(status))
        return QStringLiteral("文件已传到上传主机，但导入没有成功，请稍候重试！\n") + status +
               QStringLiteral("\n文件已保留：") + localPath;
    if (!QFile::remove(localPath) && QFile::exists(localPath))
        return QStringLiteral("导入已成功，但删不掉本地文件 %1。").arg(localPath);
    return db::kOk;
}

} // namespace lumora::mallupload
