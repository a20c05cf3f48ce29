// config.ini: GBK on disk, names without regard to Latin case, trimmed and cut values, protected
// passwords (refused in clear; one that does not open says whether the key file or the value is at
// fault), refused writes, damaged and missing files, and several programs writing one file at once.
#include "db/connection.h"
#include "db/gbk.h"
#include "db/secret.h"
#include "db/settings.h"
#include "db/status.h"
#include "shared_settings.h"
#include "test_database.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace lumora::db;
using lumora::testing::FileBytes;
using lumora::testing::TempStation;

namespace {

void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString read(const QString &section, const QString &key) {
    QString value = QStringLiteral("untouched");
    EXPECT_EQ(ReadIni(section, key, value), kOk);
    return value;
}

} // namespace

TEST(Settings, MissingSectionOrKeyReadsEmptyAndOk) {
    TempStation station;
    EXPECT_EQ(read("数据库", "TYPE"), "");
    ASSERT_EQ(WriteIni("数据库", "TYPE", "access"), kOk);
    EXPECT_EQ(read("数据库", "IP"), "");
    EXPECT_EQ(read("设置", "TYPE"), "");
}

// A station whose file is gone or cannot be read: no program makes a file of the few keys it writes,
// each is told how to mend it, and the setup tool's write makes the file again.
TEST(Settings, AFileThatIsMissingOrCannotBeReadIsAnErrorThatSaysHowToMendIt) {
    TempStation station;
    const QString path = station.path("config.ini");
    ASSERT_TRUE(QFile::remove(path));
    const struct {
        const char *what;
        std::function<QString()> run;
    } cases[] = {
        {"read",
         [] {
             QString value = "kept";
             const QString status = ReadIni("设置", "登录名", value);
             EXPECT_EQ(value, "kept");
             return status;
         }},
        {"read of a password",
         [] {
             QString clear;
             return ReadProtectedIni("数据库", "DBPASSWORD", clear);
         }},
        {"write", [] { return WriteIni("设置", "开始时间", "2026-03-01 05:00:00"); }},
        {"write of two keys",
         [] {
             return WriteIniKeys({{"设置", "开始时间", "a"}, {"设置", "截止时间", "b"}});
         }},
        {"write of a password",
         [] {
             return WriteIniKeys({{"设置", "密码", "pw 1", true}});
         }},
    };
    for (const auto &c : cases) {
        const QString status = c.run();
        EXPECT_TRUE(status.startsWith("53: ") && status.contains(path) &&
                    status.contains("lumora-db config --folder " + station.folder()))
            << c.what << ": " << status.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path)) << c.what;
    }
    ASSERT_EQ(WriteIniFileKeys(path, {{"数据库", "TYPE", "access"}}, IniFileMissing::Make), kOk);
    EXPECT_EQ(read("数据库", "TYPE"), "access");

    if (::geteuid() != 0) { // root reads any file
        ASSERT_TRUE(QFile::setPermissions(path, {}));
        QString value = "kept";
        const QString status = ReadIni("数据库", "TYPE", value);
        EXPECT_TRUE(status.startsWith("75: 无法读取 " + path) && status.contains("lumora-db config"))
            << status.toStdString();
        EXPECT_EQ(value, "kept");
        EXPECT_NE(WriteIni("设置", "登录名", "x"), kOk);
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        EXPECT_EQ(FileBytes(path), "[\xCA\xFD\xBE\xDD\xBF\xE2]\nTYPE=access\n");
    }
}

// Keys that belong together go in one write: in the order given, a key given twice with its last
// value, and a refusal of any of them writes none.
TEST(Settings, SeveralKeysAreWrittenInOneReplacementOrNotAtAll) {
    TempStation station;
    const QString path = station.path("config.ini");
    ASSERT_EQ(WriteIniKeys({{"设置", "开始时间", "a"},
                            {"数据库", "TYPE", "access"},
                            {"设置", "截止时间", "b"},
                            {"设置", "开始时间", "c"},
                            {"设置", "密码", "pw 1", true}}),
              kOk);
    const QString text = DecodeGbk(FileBytes(path));
    EXPECT_TRUE(text.startsWith("[设置]\n开始时间=c\n截止时间=b\n密码=enc:") &&
                text.endsWith("\n[数据库]\nTYPE=access\n"))
        << text.toStdString();
    QString clear;
    EXPECT_EQ(ReadProtectedIni("设置", "密码", clear), kOk);
    EXPECT_EQ(clear, "pw 1");

    const QByteArray before = FileBytes(path);
    const struct {
        const char *what;
        IniKey refused;
        const char *says;
    } cases[] = {
        {"a name that is no name", {"设置", "a=b", "x"}, "5: 无效的节名或键名"},
        {"a password too long to seal", {"设置", "密码", QString(300, 'x'), true}, "密码太长"},
    };
    for (const auto &c : cases) {
        const QString status = WriteIniKeys({{"设置", "开始时间", "x"}, c.refused});
        EXPECT_TRUE(status.contains(QString::fromUtf8(c.says))) << c.what << ": " << status.toStdString();
        EXPECT_EQ(FileBytes(path), before) << c.what;
    }
}

// The lock beside the file: while another program holds it, a write waits and then writes.
TEST(Settings, AWriteWaitsForTheLockBesideTheFile) {
    TempStation station;
    const int held =
        ::open(QFile::encodeName(station.path("config.ini.lock")).constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    QString status;
    std::thread writer([&] { status = WriteIni("设置", "登录名", "收银员"); });
    QThread::msleep(200);
    EXPECT_EQ(FileBytes(station.path("config.ini")), "") << "written while another held the lock";
    ::close(held);
    writer.join();
    EXPECT_EQ(status, kOk);
    EXPECT_EQ(read("设置", "登录名"), "收银员");
}

// Programs of one station writing its file at once, as report windows' 查询 and sign-ins do: every
// read in between, theirs and this test's, sees every section with its sealed passwords, and no
// write takes back another's key.
TEST(Settings, ProgramsWritingOneFileAtOnceLoseNoSection) {
    constexpr int kWriters = 4, kEach = 150;
    TempStation station;
    ASSERT_EQ(WriteIniKeys(lumora::testing::StationSettings()), kOk);
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath("ini_writer");
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < kWriters; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(program,
                 {QString::number(i), QString::number(kEach)}); // the station comes with the environment
        ASSERT_TRUE(p->waitForStarted()) << p->errorString().toStdString();
        writers.push_back(std::move(p));
    }
    QStringList missed;
    int reads = 0;
    const QDeadlineTimer hung(300000);
    for (bool writing = true; writing && !hung.hasExpired(); ++reads) {
        missed << lumora::testing::MissedStationSettings();
        writing = false;
        for (const auto &p : writers)
            writing = (p->state() != QProcess::NotRunning && !p->waitForFinished(0)) || writing;
    }
    for (const auto &p : writers) {
        ASSERT_TRUE(p->state() == QProcess::NotRunning || p->waitForFinished(60000))
            << "a writer did not finish";
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    EXPECT_TRUE(missed.isEmpty()) << missed.size() << " of " << reads << " reads missed a key, the first: "
                                  << missed.mid(0, 5).join('\n').toStdString();
    EXPECT_EQ(lumora::testing::MissedStationSettings(), QStringList());
    for (int i = 0; i < kWriters; ++i)
        EXPECT_EQ(read("设置", QStringLiteral("写入%1").arg(i)), QString::number(kEach - 1));
}

TEST(Settings, RoundTripsAsTheNextReadSeesThem) {
    struct Case {
        const char *writeKey, *value, *readKey, *expected;
    } cases[] = {
        {"TYPE", "mysql", "TYPE", "mysql"},
        {"TYPE", "access", "type", "access"},         // Latin case does not matter
        {"登录名", "  收银员  ", "登录名", "收银员"}, // blanks around are not read
        {"IP", "    ", "IP", ""},                     // a value of blanks reads empty
        {"产品名称", "Lumora餐饮管理软件", "产品名称", "Lumora餐饮管理软件"},
        {"x", "a=b=c", "X", "a=b=c"}, // "=" inside a value stays
    };
    for (const Case &c : cases) {
        TempStation station;
        ASSERT_EQ(WriteIni("数据库", c.writeKey, c.value), kOk) << c.writeKey;
        EXPECT_EQ(read("数据库", c.readKey), QString::fromUtf8(c.expected)) << c.writeKey;
    }
}

TEST(Settings, FileIsInTheChineseCodePage) {
    TempStation station;
    ASSERT_EQ(WriteIni("数据库", "TYPE", "access"), kOk);
    // 数据库 in GBK: CA FD BE DD BF E2.
    EXPECT_TRUE(FileBytes(station.path("config.ini")).contains("[\xCA\xFD\xBE\xDD\xBF\xE2]"));
    // A file a Windows station wrote reads the same.
    writeBytes(station.path("config.ini"),
               "[\xC9\xE8\xD6\xC3]\r\n\xB5\xC7\xC2\xBC\xC3\xFB=\xCD\xF5\xD0\xA1\xB6\xFE\r\n");
    EXPECT_EQ(read("设置", "登录名"), "王小二");
}

TEST(Settings, SectionNamesIgnoreLatinCaseAndWritesKeepOtherKeys) {
    TempStation station;
    ASSERT_EQ(WriteIni("Upload", "User", "a"), kOk);
    ASSERT_EQ(WriteIni("upload", "Host", "b"), kOk);
    ASSERT_EQ(WriteIni("UPLOAD", "user", "c"), kOk);
    EXPECT_EQ(read("upload", "USER"), "c");
    EXPECT_EQ(read("Upload", "host"), "b");
    // One section with two keys, not three sections.
    EXPECT_EQ(FileBytes(station.path("config.ini")).count('['), 1);
}

TEST(Settings, LongValuesAreCutAt254BytesOnAWholeCharacter) {
    struct Case {
        QString value;
        QString expected;
    } cases[] = {
        {QString(300, 'x'), QString(254, 'x')},
        {QString(200, QChar(0x83DC)), QString(127, QChar(0x83DC))},             // 菜: two bytes each
        {"a" + QString(200, QChar(0x83DC)), "a" + QString(126, QChar(0x83DC))}, // never half a character
        {QString(253, 'x') + "  y", QString(253, 'x')},                         // blanks left at the cut go
    };
    for (const Case &c : cases) {
        TempStation station;
        ASSERT_EQ(WriteIni("设置", "k", c.value), kOk);
        EXPECT_EQ(read("设置", "k"), c.expected);
    }
}

TEST(Settings, LineBreaksInAValueCannotAddKeys) {
    TempStation station;
    ASSERT_EQ(WriteIni("设置", "登录名", "x\r\nTYPE=mysql"), kOk);
    EXPECT_EQ(read("设置", "TYPE"), "");
    EXPECT_EQ(read("设置", "登录名"), "x  TYPE=mysql");
}

TEST(Settings, RefusedWritesAnswerAStatusTextAndChangeNothing) {
    {
        TempStation station;
        qputenv("LUMORA_HOME", QFile::encodeName(station.path("missing")));
        const QString status = WriteIni("数据库", "TYPE", "access");
        EXPECT_TRUE(status.startsWith("76: ")) << status.toStdString();
    }
    {
        TempStation station;
        // A folder where the lock file should be: the refusal says so in Chinese, the folder named.
        ASSERT_TRUE(QDir(station.folder()).mkdir("config.ini.lock"));
        const QString status = WriteIni("数据库", "TYPE", "access");
        EXPECT_EQ(status, "75: 无法建立锁文件 " + station.path("config.ini.lock") +
                              "：这是一个文件夹，不是文件，请通知管理员。请让运行本程序的用户能在 " +
                              station.folder() + " 里建立文件")
            << status.toStdString();
    }
    {
        TempStation station;
        // A folder where the file should be: the file system refuses every write.
        ASSERT_TRUE(QFile::remove(station.path("config.ini")));
        ASSERT_TRUE(QDir(station.folder()).mkdir("config.ini"));
        EXPECT_NE(WriteIni("数据库", "TYPE", "access"), kOk);
        QString value = "kept";
        EXPECT_NE(ReadIni("数据库", "TYPE", value), kOk);
        EXPECT_EQ(value, "kept");
    }
    if (::geteuid() != 0) { // root writes read-only files anyway
        TempStation station;
        ASSERT_EQ(WriteIni("数据库", "TYPE", "access"), kOk);
        QFile::setPermissions(station.path("config.ini"), QFile::ReadOwner);
        EXPECT_TRUE(WriteIni("数据库", "TYPE", "mysql").startsWith("75: "));
        QFile::setPermissions(station.path("config.ini"), QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(read("数据库", "TYPE"), "access");
    }
    {
        TempStation station;
        EXPECT_TRUE(WriteIni("数据库", "a=b", "x").startsWith("5: "));
        EXPECT_TRUE(WriteIni("[x]", "k", "x").startsWith("5: "));
        EXPECT_EQ(FileBytes(station.path("config.ini")), "");
    }
}

TEST(Settings, DamagedFileStillReadsWhatIsReadable) {
    TempStation station;
    QByteArray junk("\xFF\xFE");
    junk.append('\0');
    junk.append("garbage\x81\r\n[\xCA\xFD\xBE\xDD\xBF\xE2\r\nno equals sign\n");
    junk.append("[\xCA\xFD\xBE\xDD\xBF\xE2]\nTYPE = \xFF\x80 access\n;IP=1.2.3.4\nIP=host\n");
    writeBytes(station.path("config.ini"), junk);
    EXPECT_EQ(read("数据库", "IP"), "host");
    QString type;
    EXPECT_EQ(ReadIni("数据库", "TYPE", type), kOk);
    // A damaged TYPE names no database: the connection says so instead of guessing.
    ASSERT_EQ(LoadConnectionSettings(), kOk);
    const QString status = RunSql("select 1");
    EXPECT_TRUE(status.startsWith("3706: ")) << status.toStdString();
    CloseConnection();
}

TEST(ProtectedSettings, PasswordsNeverStandInTheFileInClear) {
    TempStation station;
    ASSERT_EQ(WriteIniKeys({{"数据库", "DBPASSWORD", "s3cr'et\\?", true}}), kOk);
    const QByteArray bytes = FileBytes(station.path("config.ini"));
    EXPECT_FALSE(bytes.contains("s3cr")) << bytes.toStdString();
    EXPECT_TRUE(read("数据库", "DBPASSWORD").startsWith(kProtectedPrefix));
    QString clear;
    EXPECT_EQ(ReadProtectedIni("数据库", "dbpassword", clear), kOk);
    EXPECT_EQ(clear, "s3cr'et\\?");
    // Two writes of one password differ (a fresh nonce each time).
    ASSERT_EQ(WriteIniKeys({{"数据库", "MDBPASSWORD", "s3cr'et\\?", true}}), kOk);
    EXPECT_NE(read("数据库", "MDBPASSWORD"), read("数据库", "DBPASSWORD"));
    // Only the user can read the key.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(SecretKeyPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(ProtectedSettings, AValueOfAnotherUserOrTamperedReadsEmptyWithAStatus) {
    TempStation station;
    ASSERT_EQ(WriteIniKeys({{"设置", "密码", "1234", true}}), kOk);
    const QString sealed = read("设置", "密码");
    QString clear = "x";
    // Tampered.
    QString tampered = sealed;
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    ASSERT_EQ(WriteIni("设置", "密码", tampered), kOk);
    EXPECT_NE(ReadProtectedIni("设置", "密码", clear), kOk);
    EXPECT_EQ(clear, "");
    // Another user's key.
    ASSERT_EQ(WriteIni("设置", "密码", sealed), kOk);
    QFile::remove(SecretKeyPath());
    QString status;
    ProtectSecret("other", &status); // makes a new key
    ASSERT_EQ(status, kOk);
    EXPECT_NE(ReadProtectedIni("设置", "密码", clear), kOk);
    EXPECT_EQ(clear, "");
    // A key file others can read is not used.
    ::chmod(QFile::encodeName(SecretKeyPath()).constData(), 0644);
    EXPECT_EQ(ProtectSecret("x", &status), "");
    EXPECT_TRUE(status.startsWith("75: ")) << status.toStdString();
}

TEST(ProtectedSettings, EmptyAndMissingPasswordsReadEmpty) {
    TempStation station;
    QString clear = "x";
    EXPECT_EQ(ReadProtectedIni("数据库", "DBPASSWORD", clear), kOk);
    EXPECT_EQ(clear, "");
    ASSERT_EQ(WriteIniKeys({{"数据库", "DBPASSWORD", "", true}}), kOk);
    EXPECT_EQ(ReadProtectedIni("数据库", "DBPASSWORD", clear), kOk);
    EXPECT_EQ(clear, "");
}

TEST(ProtectedSettings, AValueThatDoesNotOpenSaysWhetherTheKeyFileOrTheValueIsAtFault) {
    auto damageKey = [](const QByteArray &bytes) { return [bytes] { writeBytes(SecretKeyPath(), bytes); }; };
    const struct {
        const char *what;
        std::function<void()> spoil;
        const char *says;
        bool namesKeyFile;
        bool tellsHowToMend; // writing the password again mends it
    } cases[] = {
        {"key cut short", damageKey("0123456789"), "已损坏", true, false},
        {"key longer than a key", damageKey(QByteArray(33, 'k')), "已损坏", true, false},
        {"key written as text", damageKey(QByteArray(32, 'k').toBase64()), "已损坏", true, false},
        {"a folder in the key's place",
         [] {
             QFile::remove(SecretKeyPath());
             QDir().mkdir(SecretKeyPath());
         },
         "已损坏", true, false},
        {"key readable by others", [] { ::chmod(QFile::encodeName(SecretKeyPath()).constData(), 0640); },
         "权限应为 600", true, false},
        {"key missing", [] { QFile::remove(SecretKeyPath()); }, "找不到密钥文件", true, true},
        {"another key",
         [] {
             QFile::remove(SecretKeyPath());
             QString status;
             ProtectSecret("other", &status);
         },
         "不匹配", true, true},
        {"value cut short", [] { WriteIni("数据库", "DBPASSWORD", "enc:garbage"); }, "的加密值已损坏", false,
         true},
        {"value not base64", [] { WriteIni("数据库", "DBPASSWORD", "enc:" + QString(60, '*')); },
         "的加密值已损坏", false, true},
    };
    for (const auto &c : cases) {
        TempStation station;
        ASSERT_EQ(WriteIniKeys({{"数据库", "DBPASSWORD", "pv7lorne", true}}), kOk);
        c.spoil();
        QString clear = "x";
        const QString status = ReadProtectedIni("数据库", "DBPASSWORD", clear);
        EXPECT_EQ(clear, "") << c.what;
        EXPECT_TRUE(status.contains(QString::fromUtf8(c.says))) << c.what << ": " << status.toStdString();
        EXPECT_TRUE(status.contains("[数据库] DBPASSWORD")) << c.what << ": " << status.toStdString();
        EXPECT_EQ(status.contains(SecretKeyPath()), c.namesKeyFile) << c.what << ": " << status.toStdString();
        EXPECT_FALSE(c.namesKeyFile && status.contains("加密值已损坏")) << c.what << ": the value is sound";
        EXPECT_EQ(status.contains("--db-password-file 文件"), c.tellsHowToMend)
            << c.what << ": " << status.toStdString();
    }
}

TEST(ProtectedSettings, APasswordInClearIsRefusedWithHowToSealIt) {
    const struct {
        const char *section, *key;
        bool sealedByTool; // read as a setting that only lumora-db config --seal writes
        const char *says;
    } cases[] = {
        {"数据库", "DBPASSWORD", false, "--db-password-file 文件"},
        {"数据库", "mdbpassword", false, "--file-password-file 文件"},
        {"设置", "密码", false, "请重新设置"}, // the remembered sign-in: signing in sets it again
        {"设置", "密码", true, "--seal 设置/密码"},
    };
    for (const auto &c : cases) {
        TempStation station;
        ASSERT_EQ(WriteIni(c.section, c.key, "pv7lorne"), kOk);
        QString clear = "x";
        const QString status = c.sealedByTool ? ReadSealedIni(c.section, c.key, clear)
                                              : ReadProtectedIni(c.section, c.key, clear);
        EXPECT_EQ(clear, "") << c.key;
        EXPECT_TRUE(status.startsWith("3031: ") && status.contains("明文") && status.contains(c.says))
            << status.toStdString();
        if (QLatin1String(c.section) == QLatin1String("数据库") || c.sealedByTool) {
            EXPECT_TRUE(status.contains("lumora-db config --folder " + station.folder()))
                << status.toStdString();
        }
        // The advice never puts a password on the command line, where every local user reads it.
        EXPECT_FALSE(status.contains("password 密码")) << status.toStdString();
        EXPECT_FALSE(status.contains("密码 重新写入") && !c.sealedByTool) << status.toStdString();
    }
}

TEST(Settings, AFolderOrAFileThatIsNotTextIsNamedAsSuchAndLeftAsItIs) {
    const struct {
        const char *what;
        std::function<void(const QString &path)> make;
        const char *says;
    } cases[] = {
        {"folder", [](const QString &path) { ASSERT_TRUE(QDir().mkpath(path)); }, "是一个文件夹"},
        {"not text",
         [](const QString &path) {
             writeBytes(path, QByteArray("SQLite format 3\0\x10\0\x01\x01\0@  ", 24));
         },
         "不是文本的设置文件"},
    };
    for (const auto &c : cases) {
        TempStation station;
        const QString path = station.path("config.ini");
        ASSERT_TRUE(QFile::remove(path));
        c.make(path);
        const QByteArray before = QFileInfo(path).isDir() ? QByteArray() : FileBytes(path);
        QString value = "untouched";
        const QString read = ReadIni("数据库", "TYPE", value);
        EXPECT_TRUE(read.contains(path) && read.contains(QString::fromUtf8(c.says)))
            << c.what << ": " << read.toStdString();
        EXPECT_EQ(value, "untouched") << c.what;
        EXPECT_NE(WriteIni("数据库", "TYPE", "access"), kOk) << c.what;
        EXPECT_EQ(QFileInfo(path).isDir(), QLatin1String(c.what) == QLatin1String("folder")) << c.what;
        if (!QFileInfo(path).isDir()) {
            EXPECT_EQ(FileBytes(path), before) << c.what;
        }
    }
}

TEST(Settings, ARewriteKeepsTheLinesItDoesNotChangeByteForByte) {
    // Lines a Windows station or an editor left, with bytes that are no character of the file's code
    // page; the last line is the one the rewrite changes, and a new section follows it.
    const struct {
        const char *what;
        QByteArray kept, added;
    } cases[] = {
        {"GBK", "; \xFF\x80 note\r\n[\xC9\xE8\xD6\xC3]\r\n\xB5\xC7\xC2\xBC\xC3\xFB=\x81\xFE\xFF\x80\r\n",
         "[\xCA\xFD\xBE\xDD\xBF\xE2]\r\nIP=\xB7\xFE\xCE\xF1\xC6\xF7\r\n"},
        {"UTF-8 with its mark",
         "\xEF\xBB\xBF; \xFF\x80 note\r\n[\xE8\xAE\xBE\xE7\xBD\xAE]\r\nname=\xC9\xE8\x81\r\n",
         "[\xE6\x95\xB0\xE6\x8D\xAE\xE5\xBA\x93]\r\nIP=\xE6\x9C\x8D\xE5\x8A\xA1\xE5\x99\xA8\r\n"},
    };
    for (const auto &c : cases) {
        TempStation station;
        writeBytes(station.path("config.ini"), c.kept + "TYPE=mysql\r\n");
        ASSERT_EQ(WriteIni("设置", "TYPE", "access"), kOk) << c.what;
        ASSERT_EQ(WriteIni("数据库", "IP", "服务器"), kOk) << c.what;
        EXPECT_EQ(FileBytes(station.path("config.ini")), c.kept + "TYPE=access\r\n" + c.added) << c.what;
        EXPECT_EQ(read("设置", "TYPE"), "access") << c.what;
        EXPECT_EQ(read("数据库", "IP"), "服务器") << c.what;
    }
}
