// The transfer and the import page against a host on this machine: a file reaches the login folder
// byte for byte and the page's first form is submitted once with the file's name and the serial;
// every failure (refused login, no host, a page without a form, an answer that is no success) says
// what failed and leaves the local file in place.
#include "db/gbk.h"
#include "db/status.h"
#include "mall_servers.h"
#include "mallupload/mallhost.h"
#include "test_database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace lumora;
using namespace lumora::mallupload;
using lumora::testing::MallHost;

namespace {

// The import page as a mall serves it: GB2312, a first form with the two fields, a hidden field,
// an unticked box and two submit elements named "Submit"; a second form that must stay untouched.
QByteArray ImportPage(const QString &method) {
    // The page is hard to read on purpose: a form inside a comment, tag names in capitals,
    // attributes without quotes and an escaped ampersand. The method is filled in before encoding,
    // since %1 is replaced in the text and not in the bytes.
    return db::EncodeGbk(
        QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
                       "<title>导入</title></head><body><!-- <form action=\"decoy\"> -->"
                       "<FORM name=form1 action=\"import\" method=\"%1\">"
                       "文件名<input type=\"text\" name=\"filename\" value=\"\"> "
                       "<input type=hidden name=driveserial>"
                       "<input type=\"hidden\" name=\"kind\" value=\"a&amp;b\">"
                       "<input type=\"checkbox\" name=\"unticked\" value=\"1\">"
                       "<select name=\"mode\"><option value=\"x\">甲</option><option value=\"y\" "
                       "selected>乙</option></select>"
                       "<input type=\"submit\" name=\"Submit\" value=\"提交\">"
                       "<input type=\"submit\" name=\"Submit\" value=\"再交\">"
                       "</FORM><form action=\"other\"><input name=\"filename\"></form></body></html>")
            .arg(method));
}

// One host serves the whole suite, while the folder and the local file are new for each test.
// Pages put on the host outlive the two clear calls, which take away only the submitted forms and
// the files that came by FTP.
class MallHostRound : public ::testing::Test {
protected:
    static void SetUpTestSuite() { host_ = std::make_unique<MallHost>(); }
    static void TearDownTestSuite() { host_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(host_->running()) << "the local FTP or HTTP server did not start";
        host_->clearReceived();
        host_->clearFtp();
        local_ = dir_.filePath(QStringLiteral("xiaoshou_0001_20260310.txt"));
        // The file object goes out of scope with SetUp, which flushes and closes it before a test
        // reads the file.
        QFile f(local_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content_);
    }

    // The argument names a folder on the HTTP host, so a test chooses the import page and its
    // answer by folder. The login is the one the host accepts; cases that want a failure change a
    // field afterwards.
    HostSettings settings(const QString &pages) const {
        HostSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.ftpPort = host_->ftpPort();
        s.user = MallHost::kUser;
        s.password = MallHost::kPassword;
        s.pagesBase = host_->pageUrl(pages);
        s.connectSeconds = 5;
        s.transferSeconds = 20;
        return s;
    }

    // A port of this machine where nothing listens.
    static int ClosedPort() {
        // The socket is bound to port 0, so the system picks a free port; its number is read back
        // and the socket closed without ever listening. A connection to that port is then refused
        // instead of running into the time limit.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
        ::close(fd);
        // The port comes back in network byte order.
        return ntohs(a.sin_port);
    }

    static inline std::unique_ptr<MallHost> host_;
    QTemporaryDir dir_;
    QString local_;
    // Binary content: CR LF and GB2312 bytes must arrive unchanged.
    const QByteArray content_ = db::EncodeGbk(QStringLiteral("销售数据,热菜,1,宫保鸡丁\r\n\r\nend\n"));
};

TEST_F(MallHostRound, AConfirmedImportDeliversTheFileAndSubmitsTheFirstFormOnce) {
    struct Case {
        const char *folder;
        const char *method;
        const char *expected;
    };
    for (const Case c :
         {Case{"post", "post", "POST /post/import "}, Case{"get", "GET", "GET /get/import "}}) {
        SCOPED_TRACE(c.folder);
        host_->clearReceived();
        host_->clearFtp();
        // The file is written again for each method because a confirmed import deletes it.
        QFile::remove(local_);
        QFile f(local_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content_);
        // Closing here puts the buffered bytes on disk before the upload opens the file by its
        // path.
        f.close();
        host_->put(QString::fromLatin1(c.folder) + "/" + kSalesImportPage,
                   ImportPage(QString::fromLatin1(c.method)));
        // The form's action is the relative address "import", so the request goes to this folder's
        // import and gets this answer.
        host_->put(QString::fromLatin1(c.folder) + "/import.answer",
                   db::EncodeGbk(QStringLiteral("<html><body><p>导入成功！</p></body></html>")));

        EXPECT_EQ(UploadAndImport(settings(c.folder), local_, kSalesImportPage, -1234567), db::kOk);
        EXPECT_EQ(lumora::testing::FileBytes(host_->ftpFile("xiaoshou_0001_20260310.txt")), content_);
        EXPECT_FALSE(QFile::exists(local_)) << "removed once the host confirmed";
        const QStringList received = host_->received();
        // The fetch of the page itself is not among these, or there would be two.
        ASSERT_EQ(received.size(), 1) << "two elements named Submit still send the form once";
        // The fields go in page order: the two named ones filled in, kind unescaped to a&b and
        // sent as a%26b, mode with its selected option, and the first submit element as the GB2312
        // bytes CC E1 BD BB of 提交. The form in the comment and the second form send nothing.
        EXPECT_EQ(received[0],
                  QString::fromLatin1(c.expected) +
                      "filename=xiaoshou_0001_20260310.txt&driveserial=-1234567&kind=a%26b&mode=y"
                      "&Submit=%CC%E1%BD%BB")
            << "the page's code page for its values, the serial signed, the unticked box left out";
    }
}

TEST_F(MallHostRound, EveryFailureSaysWhatFailedAndKeepsTheFile) {
    // This folder would confirm the import, so a case that changes only the login or the host
    // cannot fail for any reason but its own.
    host_->put("good/" + kSalesImportPage, ImportPage("post"));
    host_->put("good/import.answer", db::EncodeGbk(QStringLiteral("导入成功")));
    host_->put("refuses/" + kSalesImportPage, ImportPage("post"));
    host_->put("refuses/import.answer", db::EncodeGbk(QStringLiteral("<b>导入失败：第3行格式不对</b>")));
    host_->put("silent/" + kSalesImportPage, ImportPage("post"));
    host_->put("silent/import.answer", db::EncodeGbk(QStringLiteral("<html>谢谢</html>")));
    host_->put("broken/" + kSalesImportPage, ImportPage("post"));
    host_->put("broken/import.answer", "Internal error");
    // The number put here becomes the HTTP status of the answer.
    host_->put("broken/import.code", "500");
    host_->put("noform/" + kSalesImportPage,
               db::EncodeGbk(QStringLiteral("<html><body>维护中</body></html>")));
    // The form has no driveserial field, so it must not be submitted at all: the serial would be
    // missing from the import.
    host_->put("nofield/" + kSalesImportPage,
               "<form action=import method=post><input name=filename><input type=submit name=Submit></form>");

    // The two flags give the step at which a case stops: neither is set when the upload fails,
    // only arrived when the page cannot be used, both when the answer is the trouble.
    struct Case {
        const char *name;
        std::function<void(HostSettings &)> change;
        QString said;
        bool arrived; // whether the file reached the FTP host
        bool submitted;
    };
    const QList<Case> cases = {
        {"refused login", [](HostSettings &s) { s.password = "wrong"; }, "拒绝了登录", false, false},
        {"unknown account", [](HostSettings &s) { s.user = "nobody"; }, "拒绝了登录", false, false},
        {"no host", [](HostSettings &s) { s.ftpPort = ClosedPort(); }, "连不上上传主机", false, false},
        {"host not set", [](HostSettings &s) { s.host.clear(); }, "没有设置上传主机", false, false},
        {"import refused", [](HostSettings &s) { s.pagesBase = host_->pageUrl("refuses"); }, "第3行格式不对",
         true, true},
        {"answer without success", [](HostSettings &s) { s.pagesBase = host_->pageUrl("silent"); },
         "没有确认导入", true, true},
        {"server error", [](HostSettings &s) { s.pagesBase = host_->pageUrl("broken"); }, "HTTP 500", true,
         true},
        {"page missing", [](HostSettings &s) { s.pagesBase = host_->pageUrl("nothere"); }, "打不开导入页",
         true, false},
        {"page without a form", [](HostSettings &s) { s.pagesBase = host_->pageUrl("noform"); }, "没有表单",
         true, false},
        {"form without the serial", [](HostSettings &s) { s.pagesBase = host_->pageUrl("nofield"); },
         "driveserial", true, false},
        {"pages unreachable",
         [](HostSettings &s) { s.pagesBase = QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort()); },
         "打不开导入页", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        host_->clearReceived();
        host_->clearFtp();
        HostSettings s = settings("good");
        c.change(s);
        const QString status = UploadAndImport(s, local_, kSalesImportPage, 7);
        EXPECT_NE(status, db::kOk);
        EXPECT_TRUE(status.contains(c.said)) << status.toStdString();
        EXPECT_TRUE(status.contains(local_)) << "names the file kept: " << status.toStdString();
        // A file that never arrived must be reported as a failed upload; for later failures it is
        // enough that the status contains the case's text and the path.
        if (!c.arrived) {
            EXPECT_TRUE(status.startsWith(kUploadFailed)) << status.toStdString();
        }
        EXPECT_EQ(lumora::testing::FileBytes(local_), content_) << "the local file stays as it was";
        EXPECT_EQ(QFile::exists(host_->ftpFile("xiaoshou_0001_20260310.txt")), c.arrived);
        EXPECT_EQ(host_->received().size(), c.submitted ? 1 : 0);
    }
}

// Both kinds of separator count. A path without one gives an empty name and not the path itself,
// and so does a path that ends in one.
TEST(MallHostNames, FileNamePartIsWhatFollowsTheLastSeparator) {
    const QList<std::pair<QString, QString>> cases = {
        {"\\xiaoshou_0001_20260310.txt", "xiaoshou_0001_20260310.txt"},
        {"/home/till/shouyin__20260310.txt", "shouyin__20260310.txt"},
        {"C:\\lumora\\a.txt", "a.txt"},
        {"a.txt", ""},
        {"", ""},
        {"folder\\", ""},
    };
    for (const auto &[path, name] : cases)
        EXPECT_EQ(FileNamePart(path), name) << path.toStdString();
}

// The words 导入成功 alone are not enough: a text that also tells of 失败 or 错误 does not confirm, and
// neither does 上传成功, which speaks of the upload. A confirmation is what lets the local file be
// deleted, so an unclear answer must count as a failure.
TEST(MallHostNames, OnlyAnAnswerThatConfirmsTheImportCountsAsSuccess) {
    const QList<std::pair<QString, bool>> cases = {
        {"<p>导入成功！</p>", true}, {"导入不成功", false},         {"导入成功0条，失败3条", false},
        {"上传成功", false},         {"导入成功，但有错误", false}, {"", false},
    };
    for (const auto &[text, confirmed] : cases)
        EXPECT_EQ(ImportConfirmed(text), confirmed) << text.toStdString();
}

} // namespace
