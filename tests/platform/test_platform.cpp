// Message boxes that tests answer, the database layer's notices in them, the first-window picture of
// an offscreen run, and the one-copy locks with their names per database.
#include "platform/listgrid.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"
#include "platform/screenshot.h"
#include "platform/singleinstance.h"
#include "test_database.h"
#include "test_wait.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

using namespace lumora::platform;
namespace db = lumora::db;

TEST(Messages, AnAnswererSeesTheTextAndChoosesTheButton) {
    std::vector<ShownMessage> shown;
    const MessageAnswerer previous = SetMessageAnswerer([&](const ShownMessage &m) {
        shown.push_back(m);
        return QMessageBox::No;
    });
    ShowMessage("保存成功");
    EXPECT_EQ(AskQuestion("您确认要删除吗？"), QMessageBox::No);
    SetMessageAnswerer(previous);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "信息");
    EXPECT_EQ(shown[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(shown[1].buttons, QMessageBox::Yes | QMessageBox::No);
}

TEST(Screenshot, TheFirstWindowIsSavedOnceItHasPainted) {
    lumora::testing::TempStation station;
    const QString path = station.path("shots/first.png");
    qputenv("LUMORA_SCREENSHOT", QFile::encodeName(path));
    InstallFirstWindowScreenshot();
    qunsetenv("LUMORA_SCREENSHOT");
    QLabel window("Lumora餐饮管理软件");
    window.resize(320, 200);
    window.show();
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(path) && clock.elapsed() < lumora::testing::kEventWaitMs)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QImage(path).size(), QSize(320, 200));
}

namespace {

// An environment variable set for as long as it lives.
class ScopedVariable {
public:
    ScopedVariable(const char *name, const QString &value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, QFile::encodeName(value));
    }
    ~ScopedVariable() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *name_;
    bool had_;
    QByteArray old_;
};

} // namespace

TEST(SingleInstance, OneHolderPerName) {
    QTemporaryDir temp;
    const ScopedVariable tmp("TMPDIR", temp.path());
    auto house = std::make_unique<SingleInstance>("printhub-0123456789abcdef");
    const SingleInstance otherHouse("printhub-fedcba9876543210");
    const SingleInstance again("printhub-0123456789abcdef");
    EXPECT_TRUE(house->first());
    EXPECT_TRUE(otherHouse.first());
    EXPECT_FALSE(again.first());
    EXPECT_TRUE(QFileInfo::exists(temp.filePath("lumora-printhub-0123456789abcdef.lock")));
    house.reset(); // the copy ends: the next one starts
    const SingleInstance next("printhub-0123456789abcdef");
    EXPECT_TRUE(next.first());
}

// The lock of a database is named after what the database is: the embedded file wherever its folder
// is reached from, a server's address, type and database, never the login.
TEST(SingleInstance, OneNamePerDatabase) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("house1") && QDir(root.path()).mkpath("house2"));
    ASSERT_TRUE(QFile::link(root.filePath("house1"), root.filePath("linked")));
    db::ConnectionSettings embedded;
    embedded.type = db::kTypeAccess;
    const auto embeddedName = [&](const QString &folder) {
        const ScopedVariable home("LUMORA_HOME", root.filePath(folder));
        return DatabaseInstanceName("printhub", embedded);
    };
    const QString house1 = embeddedName("house1");
    EXPECT_TRUE(QRegularExpression("^printhub-[0-9a-f]{16}$").match(house1).hasMatch())
        << house1.toStdString();
    EXPECT_EQ(embeddedName("linked"), house1);
    EXPECT_EQ(embeddedName("house1/../house1/"), house1);
    EXPECT_NE(embeddedName("house2"), house1);
    QFile file(root.filePath("house1/db.sqlite"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(embeddedName("house1"), house1) << "the same name before and after the file is made";
    EXPECT_EQ(embeddedName("linked"), house1);
    embedded.server = "10.0.0.9";
    EXPECT_EQ(embeddedName("house1"), house1) << "the embedded type has no server";

    db::ConnectionSettings server;
    server.type = db::kTypeMysql;
    server.server = "Db.Example:3306";
    server.database = "canyin";
    server.user = "lumora";
    server.password = "secret-1";
    const QString name = DatabaseInstanceName("printhub", server);
    EXPECT_FALSE(name.contains("secret") || name.contains("Example") || name.contains("lumora"));
    EXPECT_NE(name, house1);
    struct Case {
        const char *what;
        void (*change)(db::ConnectionSettings &);
        bool same;
    };
    for (const Case &c : {
             Case{"another password and login",
                  [](db::ConnectionSettings &s) {
                      s.password = "other";
                      s.user = "someone";
                  },
                  true},
             Case{"the address in other case, with blanks",
                  [](db::ConnectionSettings &s) { s.server = " db.example:3306 "; }, true},
             Case{"another database", [](db::ConnectionSettings &s) { s.database = "canyin2"; }, false},
             Case{"another port", [](db::ConnectionSettings &s) { s.server = "db.example:3307"; }, false},
             Case{"another server", [](db::ConnectionSettings &s) { s.server = "10.0.0.9"; }, false},
             Case{"another type", [](db::ConnectionSettings &s) { s.type = db::kTypeSqlServer; }, false},
         }) {
        db::ConnectionSettings changed = server;
        c.change(changed);
        EXPECT_EQ(DatabaseInstanceName("printhub", changed) == name, c.same) << c.what;
    }
    EXPECT_NE(DatabaseInstanceName("handheldhub", server), name);
}

// The test programs' guard: a message box nobody answers fails the test that left it open, naming the
// test and the box, and is closed, so the run goes on instead of hanging.
TEST(ModalGuard, AnUnansweredMessageBoxFailsItsTestAndIsClosed) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("信息"), QStringLiteral("删除吗？"),
                    QMessageBox::Yes | QMessageBox::No);
    int &limitMs = lumora::testing::ModalGuardLimitMs();
    const int usual = std::exchange(limitMs, 500);
    EXPECT_NONFATAL_FAILURE(box.exec(),
                            "AnUnansweredMessageBoxFailsItsTestAndIsClosed left a modal window open");
    limitMs = usual;
    EXPECT_FALSE(box.isVisible());
}

// A list's column is as wide as its given twips at least, and as wide as its caption and its widest
// text, so long keys and times show whole; a new list shows its first row.
TEST(ListGrid, ColumnsFitTheirTextsAndTheListOpensAtItsTop) {
    QVector<QVariantList> rows;
    for (int i = 0; i < 2000; ++i)
        rows.append({QString::number(i), QStringLiteral("2026-12-20")});
    rows[1000] = {QStringLiteral("2026122000000123"), QStringLiteral("2026-12-20 23:59:59")};
    ListGrid list(QStringLiteral("DataGrid1"), nullptr, nullptr);
    list.view()->resize(400, 300);
    list.show(std::make_shared<db::RecordSet>(QStringList{"key", "at"}, rows),
              {{QStringLiteral("单号"), 300}, {QStringLiteral("一个很长很长的日期和时间标题"), 300}});
    const QFontMetrics cells(list.view()->font());
    EXPECT_GE(list.view()->columnWidth(0), cells.horizontalAdvance(QStringLiteral("2026122000000123")));
    EXPECT_GE(list.view()->columnWidth(1), cells.horizontalAdvance(QStringLiteral("2026-12-20 23:59:59")));
    EXPECT_GE(list.view()->columnWidth(1), list.view()->horizontalHeader()->fontMetrics().horizontalAdvance(
                                               QStringLiteral("一个很长很长的日期和时间标题")));
    list.view()->scrollToBottom();
    list.show(std::make_shared<db::RecordSet>(QStringList{"key", "at"}, rows),
              {{"单号", 300}, {"时间", 300}});
    EXPECT_EQ(list.view()->verticalScrollBar()->value(), 0);
}

// A column's texts are measured in the font the view shows them in: a text met before in another font
// is measured again, never given the other font's width.
TEST(FittedColumnWidth, MeasuresEachTextInTheViewsFont) {
    QTableWidget table(1, 1);
    table.setHorizontalHeaderLabels({"号"});
    const QString text = QStringLiteral("2026122000000123 合计");
    const auto width = [&table, &text] {
        return FittedColumnWidth(&table, 0, 0, 1, [&text](int) { return text; });
    };
    QFont small = table.font();
    small.setPointSize(9);
    table.setFont(small);
    const int before = width();
    EXPECT_GE(before, QFontMetrics(small).horizontalAdvance(text));
    QFont big = small;
    big.setPointSize(27);
    table.setFont(big);
    const int after = width();
    EXPECT_GE(after, QFontMetrics(big).horizontalAdvance(text));
    EXPECT_GT(after, before);
    table.setFont(small);
    EXPECT_EQ(width(), before);
}

// The trees and tables that set their own widths widen each column, after their rows are in, to
// its caption and its widest text with the room of a check box and a picture before it, so a long
// key, amount or time shows whole; the width a column had is the least it keeps.
TEST(WidenColumnsToTexts, TreesAndTablesShowTheirKeysAmountsAndTimesWhole) {
    const QStringList captions{"单号", "金额", "一个很长很长的备注栏目标题", "时间"};
    const QVector<QStringList> rows{{"1", "0", "", "2026-12-20"},
                                    {"2026122000000123", "22706549.24", "x", "2026-12-20 23:59:59"}};
    const QIcon picture = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    QTreeWidget tree;
    tree.setRootIsDecorated(false);
    tree.setHeaderLabels(captions);
    for (const QStringList &cells : rows) {
        auto *row = new QTreeWidgetItem(&tree, cells);
        row->setCheckState(0, Qt::Unchecked);
        row->setIcon(0, picture);
    }
    QTableWidget table(static_cast<int>(rows.size()), static_cast<int>(captions.size()));
    table.setHorizontalHeaderLabels(captions);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < captions.size(); ++c) {
            auto *cell = new QTableWidgetItem(rows[r][c]);
            if (c == 0) {
                cell->setCheckState(Qt::Unchecked);
                cell->setIcon(picture);
            }
            table.setItem(r, c, cell);
        }
    const struct {
        const char *name;
        QAbstractItemView *view;
        QHeaderView *header;
    } cases[] = {{"tree", &tree, tree.header()}, {"table", &table, table.horizontalHeader()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.view->resize(200, 150);
        for (int column = 0; column < captions.size(); ++column)
            c.header->resizeSection(column, 20);
        c.header->resizeSection(2, 400);
        WidenColumnsToTexts(c.view);
        c.view->show();
        QApplication::processEvents();
        for (int column = 0; column < captions.size(); ++column) {
            SCOPED_TRACE(column);
            // What the item delegate needs to paint each row's cell whole, check box and picture too.
            EXPECT_GE(c.header->sectionSize(column), c.view->sizeHintForColumn(column));
            EXPECT_GE(c.header->sectionSize(column), c.header->sectionSizeHint(column));
        }
        EXPECT_EQ(c.header->sectionSize(2), 400);
    }
}
