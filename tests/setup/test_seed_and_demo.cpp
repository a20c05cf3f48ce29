// What a new database holds (the seed and its administrator), how create makes, finishes and
// replaces a database, how the tool takes its passwords, and what the demo restaurant writes, on
// both engines.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/schema.h"
#include "db/secret.h"
#include "db/settings.h"
#include "db/status.h"
#include "demo.h"
#include "passwords.h"
#include "setup.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace lumora::db {
// Decimals in a failure's message as the forms show them.
template <int Scale, int IntegerDigits>
void PrintTo(const Fixed<Scale, IntegerDigits> &value, std::ostream *os) {
    *os << value.text().toStdString();
}
} // namespace lumora::db

using namespace lumora::db;
using namespace lumora::setup;
using lumora::testing::DatabaseTest;
using lumora::testing::kTestAdminPassword;
using lumora::testing::MysqlSettings;
using lumora::testing::TestCreateOptions;

class Seed : public DatabaseTest {};

TEST_P(Seed, TheAdministratorSignsInWithItsPasswordAndHoldsEveryRight) {
    ASSERT_EQ(RunSql("select usrfnbr, uspwd, usflag from kovarin_user where uslogid = 'admin'"), kOk);
    const auto admin = GetRecordset();
    ASSERT_EQ(admin->recordCount(), 1);
    EXPECT_EQ(admin->text("usflag"), "正常");
    EXPECT_FALSE(admin->text("uspwd").contains(lumora::testing::kTestAdminPassword));
    EXPECT_TRUE(VerifyPassword(admin->text("uspwd"), lumora::testing::kTestAdminPassword));
    EXPECT_FALSE(VerifyPassword(admin->text("uspwd"), "admin"));
    EXPECT_EQ(scalar("select count(*) from kovarin_udrrrelation where usnbr = ? and rtnbr is not null",
                     {admin->text("usrfnbr")}),
              scalar("select count(*) from kovarin_right"));
}

TEST_P(Seed, RightsFormOneTreeWithATopRightPerProgram) {
    // Every right hangs under a top right, and every top right under the root.
    EXPECT_EQ(scalar("select count(*) from kovarin_right r where r.rtpnbr <> 'rt00' and not exists "
                     "(select 1 from kovarin_right p where p.rtrfnbr = r.rtpnbr and p.rtpnbr = 'rt00')"),
              "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_right where rtpnbr = 'rt00'"), "10");
    // Codes the programs check, spot by spot: checkout, accessdesk's three, an entry right.
    for (const char *code : {"rt000004", "rt000027", "rt000028", "rt000029", "rt000030", "rt000141"})
        EXPECT_EQ(scalar("select count(*) from kovarin_right where rtrfnbr = ?", {code}), "1") << code;
}

TEST_P(Seed, RowsTheProgramsExpectFromTheStart) {
    EXPECT_EQ(scalar("select count(*) from kovarin_qyxx"), "1");
    EXPECT_EQ(scalar("select ujname from kovarin_jsfs order by ujsx limit 1"), "现金");
    EXPECT_EQ(scalar("select count(*) from kovarin_cxlb where cxrfnbr = 'cx000003'"), "1");
    for (const char *kind :
         {"点菜单", "退菜单", "催菜单", "叫起单", "重送厨", "转台通知", "合台通知", "菜单", "结帐单"})
        EXPECT_EQ(scalar("select count(*) from kovarin_dfcrelation where dfcdjname = ?", {kind}), "1")
            << kind;
}

// create on databases that are not the fixture's: none at all, or tables without their seed.
class Create : public DatabaseTest {
protected:
    void TearDown() override {
        if (ownServerDatabase_)
            dropServerDatabase();
        DatabaseTest::TearDown();
    }

    // A database of no tables: the station's file gone, on MariaDB a database of the test's own.
    void useEmptyDatabase() {
        CloseConnection();
        if (!onMysql()) {
            for (const char *suffix : {"", "-wal", "-shm"})
                QFile::remove(EmbeddedDatabasePath() + suffix);
            ASSERT_FALSE(QFileInfo::exists(EmbeddedDatabasePath()));
            return;
        }
        ownServerDatabase_ = true;
        dropServerDatabase();
        SetConnectionSettings(MysqlSettings(*lumora::testing::MysqlFromEnvironment(), kServerDatabase));
    }

    // What a create stopped after its tables leaves: the first count tables of the suite, no seed.
    void makeTablesWithoutSeed(qsizetype count) {
        if (onMysql()) {
            ConnectionSettings bare = CurrentConnectionSettings();
            bare.database.clear();
            SetConnectionSettings(bare);
            exec(QStringLiteral("create database ") + kServerDatabase);
            SetConnectionSettings(MysqlSettings(*lumora::testing::MysqlFromEnvironment(), kServerDatabase));
        } else {
            QFile file(EmbeddedDatabasePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const auto engine = onMysql() ? lumora::db::Engine::Mysql : lumora::db::Engine::Sqlite;
        for (const Table &table : SuiteTables().mid(0, count))
            for (const QString &statement : CreateStatements(table, engine))
                exec(statement);
    }

    bool tableExists(const QString &table) {
        return RunSql("select 1 from " + table + " where 1 = 0") == kOk;
    }

    // Every table, the seed once and the administrator with every right, signing in with password.
    void expectWholeDatabase(const QString &password) {
        for (const Table &table : SuiteTables())
            EXPECT_TRUE(tableExists(table.name)) << table.name.toStdString();
        EXPECT_EQ(scalar("select count(*) from kovarin_qyxx"), "1");
        EXPECT_EQ(scalar("select count(*) from kovarin_user"), "1");
        EXPECT_TRUE(
            VerifyPassword(scalar("select uspwd from kovarin_user where uslogid = 'admin'"), password));
        EXPECT_NE(scalar("select count(*) from kovarin_right"), "0");
        EXPECT_EQ(scalar("select count(*) from kovarin_udrrrelation where rtnbr is not null"),
                  scalar("select count(*) from kovarin_right"));
    }

private:
    void dropServerDatabase() {
        ConnectionSettings bare = MysqlSettings(*lumora::testing::MysqlFromEnvironment(), QString());
        SetConnectionSettings(bare);
        exec(QStringLiteral("drop database if exists ") + kServerDatabase);
        CloseConnection();
    }

    inline static const QString kServerDatabase = QStringLiteral("canyin_setup_create");
    bool ownServerDatabase_ = false;
};

TEST_P(Create, MakesANewDatabaseOnlyWithTheAdministratorsPassword) {
    useEmptyDatabase();
    const QString refused = CreateSuiteDatabase({});
    EXPECT_TRUE(refused.contains("--admin-password")) << refused.toStdString();
    // Nothing is left of the refused run.
    if (onMysql())
        EXPECT_TRUE(OpenConnection(BuildConnectionString()).startsWith("1049: "));
    else
        EXPECT_FALSE(QFileInfo::exists(EmbeddedDatabasePath()));

    ASSERT_EQ(CreateSuiteDatabase(TestCreateOptions()), kOk);
    expectWholeDatabase(kTestAdminPassword);
}

TEST_P(Create, FinishesADatabaseWhoseCreationStoppedAfterItsTables) {
    const qsizetype all = SuiteTables().size();
    for (const qsizetype made : {all, all / 2}) {
        SCOPED_TRACE(made);
        useEmptyDatabase();
        makeTablesWithoutSeed(made);
        const QString lastTable = SuiteTables().last().name;

        // Without the administrator's password it says what is missing and changes nothing.
        const QString refused = CreateSuiteDatabase({});
        EXPECT_TRUE(refused.contains("没有完成") && refused.contains("--admin-password"))
            << refused.toStdString();
        EXPECT_EQ(tableExists(lastTable), made == all);
        bool seeded = true;
        ASSERT_EQ(FindSeed(&seeded), kOk);
        EXPECT_FALSE(seeded);

        ASSERT_EQ(CreateSuiteDatabase(TestCreateOptions()), kOk);
        expectWholeDatabase(kTestAdminPassword);

        // Once finished it is a database like any other: another create leaves it as it is.
        CreateOptions again;
        again.adminPassword = "another-password";
        ASSERT_EQ(CreateSuiteDatabase(again), kOk);
        expectWholeDatabase(kTestAdminPassword);
    }
}

TEST_P(Create, LeavesADatabaseWithItsSeedAsItIs) {
    // Without its administrator, or with rows changed, a database that has its seed gets no second one.
    exec("delete from kovarin_udrrrelation");
    exec("delete from kovarin_user");
    exec("update kovarin_qyxx set uqname_cn = '湖畔小馆'");
    exec("delete from kovarin_jsfs where ujname = '支票'");
    ASSERT_EQ(CreateSuiteDatabase(TestCreateOptions()), kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_user"), "0");
    EXPECT_EQ(scalar("select uqname_cn from kovarin_qyxx"), "湖畔小馆");
    EXPECT_EQ(scalar("select count(*) from kovarin_jsfs where ujname = '支票'"), "0");
}

TEST_P(Create, ReplaceDestroysNothingBeforeEveryCheckHasPassed) {
    exec("insert into kovarin_dayinduilie (ddrfnbr) values ('dd00000001')");
    for (const char *password : {"", " admin-test", "admin-test ", "\tadmin-test", "admin-test\n"}) {
        CreateOptions options;
        options.adminPassword = password;
        options.replace = true;
        const QString refused = CreateSuiteDatabase(options);
        EXPECT_TRUE(refused.contains("--admin-password")) << password << ": " << refused.toStdString();
        EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "1") << password;
    }
    if (onMysql()) {
        // A login the server refuses.
        const ConnectionSettings good = CurrentConnectionSettings();
        ConnectionSettings wrong = good;
        wrong.password += "-wrong";
        SetConnectionSettings(wrong);
        CreateOptions options = TestCreateOptions();
        options.replace = true;
        EXPECT_NE(CreateSuiteDatabase(options), kOk);
        SetConnectionSettings(good);
        EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "1");
    }

    CreateOptions options;
    options.adminPassword = "new-admin";
    options.replace = true;
    ASSERT_EQ(CreateSuiteDatabase(options), kOk);
    EXPECT_EQ(scalar("select count(*) from kovarin_dayinduilie"), "0");
    expectWholeDatabase("new-admin");
}

// What create leaves for the station: its config.ini names the database that was made, and the
// embedded file is its owner's alone, a file that others could read tightened on the next create.
TEST_P(Create, TheStationNamesTheDatabaseMadeAndTheFileIsItsOwnersAlone) {
    useEmptyDatabase();
    const ConnectionSettings made = CurrentConnectionSettings();
    ASSERT_EQ(CreateSuiteDatabase(TestCreateOptions()), kOk);
    ASSERT_EQ(WriteStationConfig(station().folder(), made), kOk);
    QString named = "untouched";
    ASSERT_EQ(ReadIni(kSectionDatabase, kDatabaseNameKey, named), kOk);
    if (onMysql()) {
        EXPECT_NE(made.database,
                  ConnectionSettings().database); // not the database a station opens by default
        EXPECT_EQ(named, made.database);
        // A program of the station then opens that database, not the default one.
        ConnectionSettings other = made;
        other.database = ConnectionSettings().database;
        SetConnectionSettings(other);
        ASSERT_EQ(LoadServerLogin(), kOk);
        EXPECT_EQ(CurrentConnectionSettings().database, made.database);
        SetConnectionSettings(made);
        return;
    }
    EXPECT_EQ(named, ""); // the embedded file is the station's own: no name to give
    const auto mode = [](const QString &path) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        return st.st_mode & 0777;
    };
    const QString path = EmbeddedDatabasePath();
    for (const char *suffix : {"", "-wal", "-shm"}) {
        if (QFileInfo::exists(path + suffix)) {
            EXPECT_EQ(mode(path + suffix), 0600u) << suffix;
        }
    }
    CloseConnection();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    ASSERT_EQ(CreateSuiteDatabase(TestCreateOptions()), kOk);
    EXPECT_EQ(mode(path), 0600u);
}

// lumora-db create on a program folder that is not there makes it, with its parents; one that cannot be
// made, a file standing in its way, is named with the reason.
TEST(StationFolder, IsMadeWithItsParentsOrNamedWhenItCannotBe) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString station = dir.filePath(QStringLiteral("新 店/收银 1/bin"));
    EXPECT_EQ(MakeStationFolder(station), kOk);
    EXPECT_TRUE(QFileInfo(station).isDir());
    EXPECT_EQ(MakeStationFolder(station), kOk) << "a folder that is there";
    QFile file(dir.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QString &blocked : {dir.filePath("file"), dir.filePath("file/bin")}) {
        const QString status = MakeStationFolder(blocked);
        EXPECT_TRUE(status.contains(QStringLiteral("无法建立程序文件夹 ") + blocked + QStringLiteral("：")))
            << status.toStdString();
        EXPECT_TRUE(QFileInfo(dir.filePath("file")).isFile());
    }
}

// Every command of lumora-db makes the program folder it is given, with its parents, and one that fails
// takes away again what it made; a folder that was there stays.
TEST(StationFolder, EveryCommandMakesItAndOneRefusedLeavesNoneBehind) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString password = root.filePath("password");
    {
        QFile file(password);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("admin-1234\n");
    }
    const QString missing = root.filePath("missing");
    const struct {
        const char *what;
        QStringList arguments;
        bool succeeds;
        const char *holds = nullptr; // what the folder holds afterwards
        bool there = false;          // the folder is there before the command
    } cases[] = {
        {"create of an embedded database", {"create", "--admin-password-file", password}, true, "db.sqlite"},
        {"config of a server's station",
         {"config", "--type", "mysql", "--server", "127.0.0.1:1"},
         true,
         "config.ini"},
        {"create, its password file missing", {"create", "--admin-password-file", missing}, false},
        {"create on a server that does not answer",
         {"create", "--type", "mysql", "--server", "127.0.0.1:1", "--admin-password-file", password},
         false},
        {"demo before create", {"demo"}, false},
        {"config --seal, its value file missing",
         {"config", "--seal", "设置/密码", "--value-file", missing},
         false},
        {"demo before create, in a folder that is there", {"demo"}, false, nullptr, true},
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", root.filePath(".config")); // the key file of the sealed passwords
    int n = 0;
    for (const auto &c : cases) {
        const QString house = root.filePath(QStringLiteral("店 %1").arg(++n));
        const QString folder = house + QStringLiteral("/收银 1/bin");
        if (c.there) {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(QStringLiteral(LUMORA_DB_TOOL), QStringList(c.arguments) << "--folder" << folder);
        ASSERT_TRUE(tool.waitForFinished(120000)) << c.what;
        const std::string said = QString::fromUtf8(tool.readAll()).toStdString();
        EXPECT_EQ(tool.exitCode() == 0, c.succeeds) << c.what << ": " << said;
        EXPECT_EQ(QFileInfo(folder).isDir(), c.succeeds || c.there) << c.what << ": " << said;
        EXPECT_EQ(QFileInfo(house).exists(), c.succeeds || c.there) << c.what << ": its parents too";
        if (c.holds) {
            EXPECT_TRUE(QFileInfo(folder + u'/' + QLatin1String(c.holds)).isFile()) << c.what;
        }
    }
}

// lumora-db config --seal: any setting of a program's config.ini written in protected form, the
// rest of the file as it was.
TEST(SealSetting, WritesTheValueSealedAndLeavesTheRestOfTheFile) {
    lumora::testing::TempStation station;
    const QString path = station.path("config.ini");
    const QByteArray before = "[\xC9\xE8\xD6\xC3]\r\n\xC6\xF3\xD2\xB5\xB4\xFA\xC2\xEB=0001 \xFF\r\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    for (const char *bad : {"密码", "/密码", "设置/", " / ", ""}) {
        const QString refused = SealSetting(station.folder(), QString::fromUtf8(bad), "x");
        EXPECT_TRUE(refused.contains("--seal 要写成 节/键")) << bad << ": " << refused.toStdString();
    }
    EXPECT_EQ(lumora::testing::FileBytes(path), before);

    ASSERT_EQ(SealSetting(station.folder(), "设置/密码", "k"), kOk);
    const QByteArray after = lumora::testing::FileBytes(path);
    EXPECT_TRUE(after.startsWith(before)) << after.toStdString();
    EXPECT_TRUE(after.contains("=enc:")) << after.toStdString();
    EXPECT_FALSE(after.mid(before.size()).contains("=k")) << after.toStdString();
    QString clear;
    ASSERT_EQ(ReadSealedIni(kSectionSettings, "密码", clear), kOk);
    EXPECT_EQ(clear, "k");
}

// How a password option is read: the value, "-" at the terminal, or the first line of a file.
TEST(Passwords, AreReadFromTheValueTheTerminalOrAFileAndCheckedAlike) {
    const PasswordOption admin = kAdminPasswordOption, login = kDbPasswordOption;
    struct Case {
        const char *what;
        const PasswordOption &option;
        std::optional<QString> value;
        std::optional<QByteArray> fileText; // the password file's bytes; nullopt: no file option
        std::optional<QStringList> typed;   // what is typed at each question; nullopt: no terminal
        std::optional<QString> read;        // the password read; nullopt: refused, or not given
        const char *refusal = nullptr;      // a part of the refusal
        int questions = 0;
        const char *number = "3031"; // the refusal's: a password refused, or how it was given (5)
    };
    const Case cases[] = {
        {"value", login, "s3cret", {}, {}, "s3cret"},
        {"not given", login, {}, {}, {}, {}},
        {"empty login password", login, "", {}, {}, ""},
        {"blanks inside", admin, "my pass", {}, {}, "my pass"},
        {"first line of a file", admin, {}, "s3cret\nsecond line\n", {}, "s3cret"},
        {"file with CR LF", admin, {}, "s3cret\r\n", {}, "s3cret"},
        {"file without line end", login, {}, "s3cret", {}, "s3cret"},
        {"empty administrator password", admin, "", {}, {}, {}, "不能为空"},
        {"empty file", admin, {}, "", {}, {}, "不能为空"},
        {"blank before", admin, " s3cret", {}, {}, {}, "两端不能有空白"},
        {"blank after in a file", admin, {}, "s3cret \n", {}, {}, "两端不能有空白"},
        {"tab after, login", login, "s3cret\t", {}, {}, {}, "两端不能有空白"},
        {"value and file", admin, "s3cret", "s3cret\n", {}, {}, "只能给一个", 0, "5"},
        {"typed once for a login", login, "-", {}, QStringList{"s3cret"}, "s3cret", nullptr, 1},
        {"typed twice, administrator", admin, "-", {}, QStringList{"s3cret", "s3cret"}, "s3cret", nullptr, 2},
        {"typed differently", admin, "-", {}, QStringList{"s3cret", "s3cred"}, {}, "不一致", 2},
        {"typed with a blank", admin, "-", {}, QStringList{"s3cret "}, {}, "两端不能有空白", 1},
        {"no terminal", admin, "-", {}, {}, {}, "--admin-password-file", 1, "5"},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PasswordGiven given;
        given.value = c.value;
        if (c.fileText) {
            given.file = dir.filePath("password");
            QFile file(*given.file);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(*c.fileText);
        }
        int questions = 0;
        const PasswordPrompt prompt = [&](const QString &) -> std::optional<QString> {
            ++questions;
            if (!c.typed || questions > c.typed->size())
                return std::nullopt;
            return c.typed->at(questions - 1);
        };
        std::optional<QString> read = "left over";
        const QString status = ReadPassword(c.option, given, &read, prompt);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(questions, c.questions);
        if (c.refusal)
            EXPECT_TRUE(status.contains(c.refusal) &&
                        status.startsWith(QLatin1String(c.number) + QLatin1String(": ")))
                << status.toStdString();
        else
            EXPECT_EQ(status, kOk);
    }
    std::optional<QString> read;
    const QString missing = ReadPassword(login, {{}, dir.filePath("missing")}, &read);
    EXPECT_TRUE(missing.startsWith("53: 无法读取密码文件 " + dir.filePath("missing") +
                                   "：文件或文件夹不存在，请通知管理员"))
        << missing.toStdString();
    const QString folder = ReadPassword(login, {{}, dir.path()}, &read);
    EXPECT_TRUE(
        folder.startsWith("75: 无法读取密码文件 " + dir.path() + "：这是一个文件夹，不是文件，请通知管理员"))
        << folder.toStdString();
}

class Demo : public DatabaseTest {
protected:
    // A stored decimal of the row; NULL or a text that is no number fails the test.
    template <class T> static T stored(const RecordSet &row, const char *column) {
        const auto value = T::FromValue(row.value(column));
        EXPECT_TRUE(value) << column << " is " << row.text(column).toStdString();
        return value.value_or(T());
    }
};

TEST_P(Demo, WritesAHouseAndDaysOfBillsThatAddUp) {
    DemoOptions options;
    options.days = 2;
    options.lastDay = QDate(2026, 6, 13); // a Friday and a Saturday
    options.billsPerDay = 120; // enough discounted bills that some are let off more than half a yuan
    ASSERT_EQ(WriteDemo(options), kOk);

    EXPECT_EQ(scalar("select count(*) from kovarin_th"), "40");
    EXPECT_EQ(scalar("select count(*) from kovarin_sp s, kovarin_splb c where s.spusnbr = c.usrfnbr and "
                     "c.ustype = '商品类' and s.spkjflag = '可见' "
                     "and not exists (select 1 from kovarin_tcmx where tcspnbr = s.sprfnbr)"),
              "60");
    EXPECT_EQ(scalar("select count(*) from kovarin_thdetail"), "40");
    EXPECT_EQ(scalar("select spyxnum from kovarin_sp where spname_cn = '宫保鸡丁'"), "gbjd");
    // Demo staff sign in with 1234.
    EXPECT_TRUE(VerifyPassword(scalar("select uspwd from kovarin_user where uslogid = 'zhaomin'"), "1234"));
    // The storekeeper's shared storeroom issues what the front sells of its shared menu categories at
    // the tables of the areas it serves: each day has lines for its sales-driven outbound.
    EXPECT_NE(
        scalar("select count(*) from kovarin_detail d join kovarin_dingdan b on b.udrfnbr = d.deudnbr "
               "join kovarin_sp s on s.sprfnbr = d.despnbr join kovarin_splb c on c.usrfnbr = s.spusnbr "
               "join kovarin_th t on t.thrfnbr = b.udtwh where b.udflag = '完成' and c.ustype = '商品类' "
               "and d.deutnbr is null and c.usrfnbr in (select dtnbr from kovarin_dict where dttype = "
               "'共用类别') and exists (select 1 from kovarin_dict k join kovarin_ufrelation u on u.uffknbr "
               "= k.dtnbr join kovarin_sfrelation1 r on r.sffknbr = k.dtnbr join kovarin_syfrelation a on "
               "a.syffknbr = k.dtnbr where k.dttype = '共用库房' and u.ufusnbr = 'us000009' and r.sfusnbr = "
               "c.usrfnbr and a.syfsynbr = t.thsynbr) and b.udjztime >= '2026-06-13 05:00:00' and "
               "b.udjztime <= '2026-06-14 04:59:59'"),
        "0");

    // Each menu category of an area counts under exactly one department of that area, so the sales
    // by department add up to what was sold, each charged line once.
    EXPECT_EQ(scalar("select count(*) from kovarin_sy a join kovarin_splb c on c.ustype = '商品类' where "
                     "(select count(*) from kovarin_syfrelation y join kovarin_sfrelation1 r on r.sffknbr = "
                     "y.syffknbr where y.syfsynbr = a.syrfnbr and r.sfusnbr = c.usrfnbr) <> 1"),
              "0");
    const QString charged = "from kovarin_detail d join kovarin_dingdan b on b.udrfnbr = d.deudnbr join "
                            "kovarin_sp s on s.sprfnbr = d.despnbr join kovarin_th t on t.thrfnbr = b.udtwh ";
    const QString chargedWhere = " where b.udflag = '完成' and d.dezsnbr is null and d.deutnbr is null";
    const QString sold = scalar("select sum(d.dejine) " + charged + chargedWhere);
    EXPECT_GT(Money::Parse(sold).value_or(Money()), Money()) << sold.toStdString();
    EXPECT_EQ(scalar("select sum(d.dejine) " + charged +
                     "join kovarin_sfrelation1 r on r.sfusnbr = s.spusnbr join kovarin_syfrelation y on "
                     "y.syffknbr = r.sffknbr and y.syfsynbr = t.thsynbr" +
                     chargedWhere),
              sold);

    const int bills = scalar("select count(*) from kovarin_dingdan where udflag = '完成'").toInt();
    EXPECT_GT(bills, 60);
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan"), QString::number(bills));
    // Keys: the opening date and four digits; lines: the bill key and three digits.
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where char_length(udrfnbr) <> 12 or "
                     "left(udrfnbr, 8) <> date_format(udday, '%Y%m%d')"),
              "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_detail where left(derfnbr, 12) <> deudnbr or "
                     "char_length(derfnbr) <> 15"),
              "0");
    // dehcnum is the table-count factor the kitchen ticket divides by: 1 on every line written.
    EXPECT_EQ(scalar("select count(*) from kovarin_detail where dehcnum <> 1 or dehcnum is null"), "0");
    // demany2, the second quantity, is 1 on every line, as the till orders a line.
    EXPECT_EQ(scalar("select count(*) from kovarin_detail where demany2 <> 1 or demany2 is null"), "0");
    // A bill's amount before discount is the sum of its charged lines; the payments make up what was
    // received.
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan d where abs(d.udysjine - (select sum(dejine) from "
                     "kovarin_detail "
                     "where deudnbr = d.udrfnbr and dezsnbr is null and deutnbr is null)) > 0.005"),
              "0");
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan d where abs(d.udssjine - (select sum(syfkjine) "
                     "from kovarin_sybb "
                     "where syudnbr = d.udrfnbr)) > 0.005 or abs(d.udzhjine - d.udssjine - d.udml) > 0.005"),
              "0");
    // The same to the fen, bill by bill, as the reports read them.
    struct Bill {
        Money before, after, received, rounding;
        Money linesBefore, linesAfter, paid, firstBefore, firstAfter, firstReceived, firstRounding;
        int payments = 0;
    };
    QHash<QString, Bill> figures;
    ASSERT_EQ(RunSql("select udrfnbr, udysjine, udzhjine, udssjine, udml from kovarin_dingdan"), kOk);
    for (const auto rs = GetRecordset(); !rs->eof(); rs->moveNext()) {
        Bill &bill = figures[rs->text("udrfnbr")];
        bill.before = stored<Money>(*rs, "udysjine");
        bill.after = stored<Money>(*rs, "udzhjine");
        bill.received = stored<Money>(*rs, "udssjine");
        bill.rounding = stored<Money>(*rs, "udml");
    }
    ASSERT_EQ(RunSql("select derfnbr, deudnbr, demany, deprice, dejine, dezhjine, dezkl, dezsnbr, deutnbr "
                     "from kovarin_detail"),
              kOk);
    for (const auto rs = GetRecordset(); !rs->eof(); rs->moveNext()) {
        SCOPED_TRACE(rs->text("derfnbr").toStdString());
        const auto bill = figures.find(rs->text("deudnbr"));
        ASSERT_NE(bill, figures.end());
        // A line is its price times its quantity; after its discount rate, to the nearest fen.
        const Money amount = stored<Money>(*rs, "dejine");
        EXPECT_EQ(amount, Multiply<Money>(stored<Money>(*rs, "deprice"), stored<Quantity>(*rs, "demany")));
        const Money discounted = stored<Money>(*rs, "dezhjine");
        EXPECT_EQ(discounted, Discounted(amount, stored<Rate>(*rs, "dezkl")));
        if (rs->value("dezsnbr").isNull() && rs->value("deutnbr").isNull()) {
            bill->linesBefore += amount;
            bill->linesAfter += discounted;
        }
    }
    ASSERT_EQ(RunSql("select syudnbr, syfkjine, syys, syzhjine, syss, syml, syzhl from kovarin_sybb order by "
                     "syrfnbr"),
              kOk);
    int secondRows = 0;
    for (const auto rs = GetRecordset(); !rs->eof(); rs->moveNext()) {
        const auto bill = figures.find(rs->text("syudnbr"));
        ASSERT_NE(bill, figures.end()) << rs->text("syudnbr").toStdString();
        bill->paid += stored<Money>(*rs, "syfkjine");
        if (bill->payments++ == 0) {
            bill->firstBefore = stored<Money>(*rs, "syys");
            bill->firstAfter = stored<Money>(*rs, "syzhjine");
            bill->firstReceived = stored<Money>(*rs, "syss");
            bill->firstRounding = stored<Money>(*rs, "syml");
            continue;
        }
        // A further row carries the bill's figures as 0, as checkout writes them, never NULL.
        ++secondRows;
        for (const char *figure : {"syys", "syzhjine", "syss", "syml", "syzhl"})
            EXPECT_EQ(stored<Money>(*rs, figure), Money()) << figure;
    }
    EXPECT_GT(secondRows, 0) << "bills paid by two methods";
    for (auto it = figures.cbegin(); it != figures.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const Bill &b = it.value();
        EXPECT_EQ(b.before, b.linesBefore);
        EXPECT_EQ(b.after, b.linesAfter);
        // The jiao and fen are let off: whole yuan received, the rest written off.
        EXPECT_EQ(b.received, b.after.rounded(Money::Whole(1), RoundMode::CutToUnit));
        EXPECT_EQ(b.received + b.rounding, b.after);
        EXPECT_EQ(b.paid, b.received);
        // The first payment row carries the bill's figures.
        ASSERT_GE(b.payments, 1);
        EXPECT_EQ(b.firstBefore, b.before);
        EXPECT_EQ(b.firstAfter, b.after);
        EXPECT_EQ(b.firstReceived, b.received);
        EXPECT_EQ(b.firstRounding, b.rounding);
    }

    // Guests after midnight still belong to the business day.
    EXPECT_EQ(scalar("select count(*) from kovarin_dingdan where udday < '2026-06-12 05:00:00' "
                     "or udday >= '2026-06-14 05:00:00'"),
              "0");
    // Members earn points on their bills.
    EXPECT_EQ(scalar("select count(*) from kovarin_jifen j, kovarin_dingdan d where j.jfudnbr = d.udrfnbr "
                     "and (d.udhgnbr is null or j.jfhgnbr <> d.udhgnbr)"),
              "0");

    // Card and charge payments name their bill's member and debit that member; each member's balance
    // and points are what its rows say (top-ups less card and charge payments; points earned less
    // points exchanged), and no balance is below the member's credit limit.
    EXPECT_EQ(scalar("select count(*) from kovarin_sybb s left join kovarin_dingdan d on d.udrfnbr = "
                     "s.syudnbr where s.syfkfs in ('会员卡', '挂帐') and (d.udhgnbr is null or "
                     "s.syhuiyuanid is null or s.syhuiyuanid <> d.udhgnbr)"),
              "0");
    EXPECT_GT(scalar("select count(*) from kovarin_sybb where syfkfs = '会员卡'").toInt(), 0);
    EXPECT_GT(scalar("select count(*) from kovarin_sybb where syfkfs = '挂帐'").toInt(), 0);
    struct MemberRows {
        Money balance, limit, topUps, debits, points, exchanged; // points are decimal(14,2)
        qint64 earned = 0;
    };
    QHash<QString, MemberRows> members;
    const auto sum = [](const char *sql, const std::function<void(const RecordSet &)> &row) {
        ASSERT_EQ(RunSql(QString::fromUtf8(sql)), kOk) << sql;
        for (const auto rs = GetRecordset(); !rs->eof(); rs->moveNext())
            row(*rs);
    };
    sum("select hgrfnbr, hgmany, hggz, hgjifen from kovarin_hygl", [&](const RecordSet &r) {
        MemberRows &m = members[r.text("hgrfnbr")];
        m.balance = stored<Money>(r, "hgmany");
        m.limit = stored<Money>(r, "hggz");
        m.points = stored<Money>(r, "hgjifen");
    });
    ASSERT_EQ(members.size(), 20);
    EXPECT_EQ(scalar("select count(distinct hgname) from kovarin_hygl"), "20") << "each member's own name";
    sum("select czhgnbr, czmany from kovarin_chuzhi where czflag = '正常'",
        [&](const RecordSet &r) { members[r.text("czhgnbr")].topUps += stored<Money>(r, "czmany"); });
    for (const char *sql :
         {"select syhuiyuanid, syfkjine from kovarin_sybb where syflag = '正常' and syfkfs "
          "in ('会员卡', '挂帐')",
          "select syhuiyuanid, syfkjine from kovarin_sybb1 where syflag = '正常' and syfkfs "
          "in ('会员卡', '挂帐')"})
        sum(sql, [&](const RecordSet &r) {
            members[r.text("syhuiyuanid")].debits += stored<Money>(r, "syfkjine");
        });
    sum("select jfhgnbr, jfmany from kovarin_jifen where jfflag = '正常'",
        [&](const RecordSet &r) { members[r.text("jfhgnbr")].earned += r.value("jfmany").toLongLong(); });
    sum("select jdhgnbr, jdmany from kovarin_jfdh where jdflag = '正常'",
        [&](const RecordSet &r) { members[r.text("jdhgnbr")].exchanged += stored<Money>(r, "jdmany"); });
    ASSERT_EQ(members.size(), 20) << "rows of a member that does not exist";
    Money debited;
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const MemberRows &m = it.value();
        EXPECT_EQ(m.balance, m.topUps - m.debits);
        EXPECT_EQ(m.points, Money::Whole(m.earned) - m.exchanged);
        EXPECT_GE(m.balance + m.limit, Money());
        debited += m.debits;
    }
    EXPECT_GT(debited, Money());

    // Once is enough: a database with items gets no second demo.
    EXPECT_TRUE(WriteDemo(options).startsWith("5: "));
}

// What lumora-db demo says it made is what it made: the storerooms counted once, all four of them (as
// the README says), by the names the storekeeper's users work in.
TEST_P(Demo, SaysOnceHowManyStoreroomsItMade) {
    DemoOptions options;
    options.stockVouchersPerDay = 30; // as lumora-db demo writes it, without days of bills
    QStringList said;
    ASSERT_EQ(WriteDemo(options, [&](const QString &line) { said << line; }), kOk);
    const QStringList counted = said.filter(QRegularExpression(QStringLiteral("\\d+ 个\\S*库房")));
    ASSERT_EQ(counted.size(), 1) << said.join('\n').toStdString();
    const QRegularExpressionMatch told =
        QRegularExpression(QStringLiteral("(\\d+) 个库房（([^）]+)）")).match(counted.front());
    ASSERT_TRUE(told.hasMatch()) << counted.front().toStdString();
    QStringList rooms;
    ASSERT_EQ(
        RunSql("select fkname from kovarin_fkf where fkrfnbr in (select uffknbr from kovarin_ufrelation) "
               "order by fkorder"),
        kOk);
    for (const auto rs = GetRecordset(); !rs->eof(); rs->moveNext())
        rooms << rs->text("fkname");
    EXPECT_EQ(told.captured(1), "4");
    EXPECT_EQ(told.captured(1).toInt(), rooms.size());
    EXPECT_EQ(told.captured(2).split(QStringLiteral("、")), rooms);
}

// The bill adds a set line at the set's price and a line per component at the component's price:
// the demo's sets hold hidden set-only items priced 0, so a set bills its own price, and each dish
// still goes to its kitchen.
TEST_P(Demo, SetsBillTheirOwnPriceAndSendEachDishToItsKitchen) {
    ASSERT_EQ(WriteDemo(DemoOptions{}), kOk);
    const struct {
        const char *set, *price;
        QStringList contents; // name quantity
    } cases[] = {{"双人套餐",
                  "98",
                  {"宫保鸡丁（套餐） 1", "麻婆豆腐（套餐） 1", "蛋炒饭（套餐） 2", "西红柿鸡蛋汤（套餐） 1"}},
                 {"商务套餐",
                  "168",
                  {"水煮牛肉（套餐） 1", "清蒸鲈鱼（套餐） 1", "回锅肉（套餐） 1", "冬瓜排骨汤（套餐） 1",
                   "蛋炒饭（套餐） 4"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.set);
        ASSERT_EQ(RunSql("select spprice from kovarin_sp where spname_cn = ? and spkjflag = '可见'", {c.set}),
                  kOk);
        const auto set = GetRecordset();
        ASSERT_EQ(set->recordCount(), 1);
        Money billed = stored<Money>(*set, "spprice");
        EXPECT_EQ(billed, Money::Parse(c.price));
        ASSERT_EQ(RunSql("select c.spname_cn, c.spprice, c.spkjflag, t.tcmany, "
                         "(select count(*) from kovarin_sfrelation where sfusnbr = c.spusnbr) kitchens "
                         "from kovarin_sp s, kovarin_tcmx t, kovarin_sp c where s.spname_cn = ? and "
                         "t.tcspnbr = s.sprfnbr and c.sprfnbr = t.tcmxnbr order by t.tcrfnbr",
                         {c.set}),
                  kOk);
        QStringList contents;
        for (const auto rs = GetRecordset(); !rs->eof(); rs->moveNext()) {
            const Quantity quantity = stored<Quantity>(*rs, "tcmany");
            contents << rs->text("spname_cn") + ' ' + quantity.text();
            billed += Multiply<Money>(quantity, stored<Money>(*rs, "spprice"));
            EXPECT_EQ(rs->text("spkjflag"), "隐藏") << rs->text("spname_cn").toStdString();
            EXPECT_EQ(rs->value("kitchens").toInt(), 1) << rs->text("spname_cn").toStdString();
        }
        EXPECT_EQ(contents, c.contents);
        EXPECT_EQ(billed, Money::Parse(c.price));
    }
    // One set-only item for 蛋炒饭, however many sets hold it.
    EXPECT_EQ(scalar("select count(*) from kovarin_sp where spname_cn = '蛋炒饭（套餐）'"), "1");
}

TEST_P(Demo, LeavesThePlannerStatisticsSoADaysBillsAreFoundByTheirDay) {
    if (onMysql())
        GTEST_SKIP() << "MariaDB keeps its statistics itself";
    DemoOptions options;
    options.days = 2;
    options.lastDay = QDate(2026, 6, 13);
    options.billsPerDay = 40;
    ASSERT_EQ(WriteDemo(options), kOk);
    EXPECT_NE(scalar("select count(*) from sqlite_stat1 where tbl = 'kovarin_dingdan'"), "0");
    // Every bill is 完成, so the index of the state would read them all.
    ASSERT_EQ(RunSql("explain query plan select sum(udssjine) from kovarin_dingdan where udflag = '完成' and "
                     "udday >= '2026-06-12 05:00:00' and udday < '2026-06-13 05:00:00'"),
              kOk);
    QStringList plan;
    for (const auto rs = GetRecordset(); !rs->eof(); rs->moveNext())
        plan << rs->text("detail");
    EXPECT_TRUE(plan.join('\n').contains("ix_kovarin_dingdan_udday")) << plan.join('\n').toStdString();
}

LUMORA_ON_BOTH_ENGINES(Seed);
LUMORA_ON_BOTH_ENGINES(Create);
LUMORA_ON_BOTH_ENGINES(Demo);
