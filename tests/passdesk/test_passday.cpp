// An evening at the pass on the demo restaurant, one step after the other on both engines: the cash
// desk orders three hot dishes and saves, the pass lists them and their countdown turns from green to
// yellow to red as its clock runs, the hot kitchen's tickets carry each dish's serial as a bar code,
// the scanner crosses off exactly the dish of the serial it reads, and the kitchen's statistics count
// the crossed dishes from their saving to their crossing off beside their standard time.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/keycodes.h"
#include "db/printqueue.h"
#include "db/settings.h"
#include "db/status.h"
#include "demo.h"
#include "dining/billsave.h"
#include "dining/linewriter.h"
#include "dining/opentable.h"
#include "kitchendesk/servingrecords.h"
#include "passdesk/crossingwindow.h"
#include "passdesk/passchoice.h"
#include "passdesk/passlist.h"
#include "passdesk/passmodel.h"
#include "print/ticketcanvas.h"
#include "printhub/kitchenticket.h"
#include "report/businessday.h"
#include "session/session.h"
#include "test_database.h"
#include "test_messages.h"

#include <QDateEdit>
#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumora;
using lumora::print::CanvasItem;
using lumora::print::RecordingCanvas;
using lumora::print::TicketDrawing;
using lumora::testing::DatabaseTest;

namespace {

const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// The hot kitchen of the demo: its printer cuts after every dish.
const QString kHotKitchen = QStringLiteral("fk000001");

// The text under the first bar code of a ticket (the one-character texts within 20 mm below the
// bars' top), without Code 39's start and stop asterisks; empty when the ticket has no bars.
QString BarCodeSerial(const TicketDrawing &drawing) {
    double top = -1;
    for (const CanvasItem &item : drawing.items)
        if (item.kind == CanvasItem::Kind::Bar) {
            top = item.y;
            break;
        }
    if (top < 0)
        return {};
    QString text;
    for (const CanvasItem &item : drawing.items)
        if (item.kind == CanvasItem::Kind::Text && item.text.size() == 1 && item.y > top &&
            item.y < top + 20 * print::kTwipsPerMillimetre)
            text += item.text;
    if (text.size() < 2 || !text.startsWith('*') || !text.endsWith('*'))
        return "bad code " + text;
    return text.mid(1, text.size() - 2);
}

} // namespace

class PassDay : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(QDir(station().folder()).mkpath("log"));
        setup::DemoOptions demo;
        demo.days = 1;
        demo.billsPerDay = 20;
        demo.lastDay = QDate::currentDate().addDays(-3);
        ASSERT_EQ(setup::WriteDemo(demo), db::kOk);
        const QString userKey = scalar("select min(usrfnbr) from kovarin_user").trimmed();
        ASSERT_FALSE(userKey.isEmpty());
        user_ = {userKey, scalar("select usname from kovarin_user where usrfnbr = ?", {userKey}).trimmed()};
        session::SetCurrentUser(user_);
        // The pass's user may cross dishes off.
        exec("delete from kovarin_udrrrelation where usnbr = ? and rtnbr = 'rt000105'", {userKey});
        exec("insert into kovarin_udrrrelation (usnbr, rtnbr) values (?, 'rt000105')", {userKey});
    }
    void TearDown() override {
        session::ClearCurrentUser();
        DatabaseTest::TearDown();
    }

    // Opens the first free table for guests, as the cash desk does, with the fixture's user as its
    // waiter and opener.
    void openFreeTable(const QString &guests, QString *billKey) {
        const QString tableKey = scalar("select min(thrfnbr) from kovarin_th where thtaiweiflag = '空台'");
        ASSERT_FALSE(tableKey.isEmpty());
        dining::OpeningRequest opening;
        opening.tableKey = tableKey;
        opening.tableNumber =
            scalar("select thtainum from kovarin_th where thrfnbr = ?", {tableKey}).trimmed();
        opening.guests = guests;
        opening.waiter = user_.name;
        opening.now = lumora::testing::ServerTime();
        opening.opener = user_;
        ASSERT_FALSE(opening.now.isEmpty());
        ASSERT_EQ(dining::OpenTableBill(opening, billKey), db::kOk);
    }

    // "dewctime|dehcrid|dehcrname" of a line, "-" for an empty column.
    QString crossing(const QString &lineKey) {
        QString status;
        const auto set = db::QueryRows(
            "select dewctime, dehcrid, dehcrname from kovarin_detail where derfnbr = ?", {lineKey}, &status);
        if (!set || set->recordCount() != 1)
            return "no line " + status;
        QStringList parts;
        for (const QVariant &v : set->rows()[0])
            parts << (v.isNull() || v.toString().trimmed().isEmpty() ? QStringLiteral("-")
                                                                     : v.toString().trimmed());
        return parts.join('|');
    }
    static QStringList keysOf(const passdesk::PassListModel &model) {
        QStringList keys;
        for (int r = 0; r < model.rowCount(); ++r)
            keys << model.line(r).lineKey;
        return keys;
    }
    static QList<passdesk::Urgency> urgencies(const passdesk::PassListModel &model) {
        QList<passdesk::Urgency> out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.urgency(r);
        return out;
    }
    static void scan(passdesk::CrossingWindow &w, const QString &text) {
        auto *box = w.findChild<QLineEdit *>("Text2");
        ASSERT_NE(box, nullptr);
        box->setFocus();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    session::User user_;
    lumora::testing::MessageRecorder messages_;
};

TEST_P(PassDay, FromTheSavedOrderToTheServingStatistics) {
    using passdesk::Urgency;

    // ---- 1. The cash desk opens a free table and orders three dishes of one hot category.
    QString status;
    const auto dishes = db::QueryRows(
        "select s.sprfnbr, s.spname_cn, s.spunit, s.spprice, s.spsctime, s.spusnbr from kovarin_sp s "
        "join kovarin_sfrelation r on r.sfusnbr = s.spusnbr where r.sffknbr = ? and s.sptype = '正式菜' "
        "and not exists (select 1 from kovarin_tcmx t where t.tcspnbr = s.sprfnbr) "
        "order by s.spusnbr, s.sprfnbr",
        {kHotKitchen}, &status);
    ASSERT_TRUE(dishes) << status.toStdString();
    const QString category = dishes->rows().value(0).value(5).toString().trimmed();
    QVector<QVariantList> ordered;
    for (const QVariantList &row : dishes->rows())
        if (row.value(5).toString().trimmed() == category && ordered.size() < 3)
            ordered << row;
    ASSERT_EQ(ordered.size(), 3) << "the demo's first hot category has three dishes";
    // One standard for the three: the demo's, or ten minutes where it leaves none.
    std::optional<kitchendesk::StandardMinutes> standard =
        kitchendesk::StandardMinutes::FromValue(ordered[0].value(4));
    if (!standard || *standard <= kitchendesk::StandardMinutes())
        standard = kitchendesk::StandardMinutes::Parse("10");
    ASSERT_TRUE(standard);
    for (const QVariantList &dish : ordered)
        ASSERT_EQ(kitchendesk::SaveStandardMinutes(dish.value(0).toString().trimmed(), *standard).status,
                  db::kOk);
    const qint64 standardSeconds = standard->units() * 60 / kitchendesk::StandardMinutes::kUnit;

    QString billKey;
    ASSERT_NO_FATAL_FAILURE(openFreeTable("4", &billKey));
    QStringList lineKeys;
    ASSERT_EQ(
        db::RunTransaction([&] {
            lineKeys.clear();
            for (const QVariantList &dish : ordered) {
                dining::NewLine line;
                line.item = dish.value(0).toString().trimmed();
                line.name = dish.value(1).toString().trimmed();
                line.unit = dish.value(2).toString().trimmed();
                line.price = db::Money::FromValueOrZero(dish.value(3));
                line.quantity = db::Quantity::Parse("1").value();
                QString key;
                const QString written = dining::InsertNewLine(billKey, line, {user_.key, user_.name}, &key);
                if (written != db::kOk)
                    return written;
                lineKeys << key;
            }
            return db::kOk;
        }),
        db::kOk);
    lineKeys.sort();
    ASSERT_EQ(lineKeys.size(), 3);
    dining::SaveResult saved;
    ASSERT_EQ(dining::SaveBill(billKey, std::nullopt, user_, &saved), db::kOk);
    QStringList printed = saved.printed;
    printed.sort();
    EXPECT_EQ(printed, lineKeys) << "every dish reached a kitchen";
    EXPECT_EQ(
        scalar("select count(*) from kovarin_detail where deudnbr = ? and decdflag = '已存'", {billKey}),
        "3");
    // The hot kitchen's ticket carries the three dishes.
    const auto hot = db::QueryRows("select ddrfnbr, ddtype, ddzhangdanid, dddesc, ddprnbr, ddto, ddtime, "
                                   "ddprintname from kovarin_dayinduilie where ddxnbr = ?",
                                   {kHotKitchen}, &status);
    ASSERT_TRUE(hot) << status.toStdString();
    ASSERT_EQ(hot->recordCount(), 1);
    const QVariantList &request = hot->rows()[0];
    QStringList routed = db::ParseLineKeyList(request.value(3).toString());
    routed.sort();
    EXPECT_EQ(routed, lineKeys);

    // The kitchen could not be watched cooking in a test: the dishes were saved seven and a half
    // minutes before now, so the crossing off below counts that long.
    const qint64 cooking = 450;
    const QDateTime savedAt =
        QDateTime::fromString(scalar("select dedytime from kovarin_detail where derfnbr = ?", {lineKeys[0]}),
                              kStamp)
            .addSecs(-cooking);
    ASSERT_TRUE(savedAt.isValid());
    exec("update kovarin_detail set dedytime = ? where deudnbr = ?", {savedAt.toString(kStamp), billKey});

    // ---- 2. The pass handles the hot kitchen and the dishes' category.
    ASSERT_EQ(passdesk::AddChosen(passdesk::ChoiceKind::Department, {{kHotKitchen, "热菜间"}}), db::kOk);
    ASSERT_EQ(
        passdesk::AddChosen(
            passdesk::ChoiceKind::Category,
            {{category, scalar("select usname from kovarin_splb where usrfnbr = ?", {category}).trimmed()}}),
        db::kOk);

    QDateTime clock = savedAt.addSecs(standardSeconds / 2 - 1);
    passdesk::CrossingWindow window(nullptr, [&clock] { return clock; });
    // The period is the dishes' business day, even for a pass opened past midnight.
    const report::TimeWindow day = report::BusinessDayWindow(report::BusinessDate(savedAt));
    window.findChild<QDateEdit *>("DTPicker1")->setDate(day.start.date());
    window.findChild<QDateEdit *>("DTPicker3")->setDate(day.end.date());
    window.refresh();
    const passdesk::PassListModel &model = *window.model();
    EXPECT_EQ(keysOf(model), lineKeys) << "the pass lists exactly the three dishes of the order";
    EXPECT_EQ(urgencies(model), QList<Urgency>(3, Urgency::Green)) << "a second before half the standard";
    clock = savedAt.addSecs(standardSeconds / 2 + 1);
    window.refresh();
    EXPECT_EQ(urgencies(model), QList<Urgency>(3, Urgency::Yellow)) << "past half the standard";
    clock = savedAt.addSecs(standardSeconds + 1);
    window.refresh();
    EXPECT_EQ(urgencies(model), QList<Urgency>(3, Urgency::Red)) << "past the standard";
    EXPECT_TRUE(model.cell(0, 6).startsWith('-')) << model.cell(0, 6).toStdString();

    // ---- 3. The hot kitchen's printer cuts after every dish: one ticket a dish, each with its serial
    // as a bar code.
    ASSERT_EQ(db::WriteIni(db::kSectionSettings, printhub::kPrintSerialKey, "是"), db::kOk);
    ASSERT_EQ(db::WriteIni(db::kSectionSettings, printhub::kSerialAsBarCodeKey, "是"), db::kOk);
    printhub::PrintRequest ticket;
    ticket.key = request.value(0).toString().trimmed();
    ticket.kind = request.value(1).toString().trimmed();
    ticket.billKey = request.value(2).toString().trimmed();
    ticket.content = request.value(3).toString();
    ticket.printerKey = request.value(4).toString().trimmed();
    ticket.to = request.value(5).toString().trimmed();
    ticket.time = request.value(6).toString().trimmed();
    ticket.printerName = request.value(7).toString().trimmed();
    RecordingCanvas canvas(print::PaperWidth::Roll58);
    ASSERT_EQ(printhub::RenderKitchenTicket(ticket, canvas), db::kOk);
    ASSERT_EQ(canvas.tickets.size(), 3u);
    QStringList serials;
    for (const TicketDrawing &drawing : canvas.tickets)
        serials << BarCodeSerial(drawing);
    QStringList expectedSerials;
    for (const QString &key : lineKeys)
        expectedSerials << key.right(11);
    QStringList sortedSerials = serials;
    sortedSerials.sort();
    EXPECT_EQ(sortedSerials, expectedSerials);
    const QString first = serials.value(0), second = serials.value(1);
    const QString firstKey = lineKeys.value(static_cast<int>(expectedSerials.indexOf(first)));
    const QString secondKey = lineKeys.value(static_cast<int>(expectedSerials.indexOf(second)));
    ASSERT_NE(firstKey, secondKey);

    // A part of the serial, as a scanner that misread the code would type it, crosses nothing off,
    // even where it names that one dish alone: the list only shows it.
    scan(window, first.mid(1));
    EXPECT_EQ(messages_.shown, QStringList{});
    EXPECT_EQ(keysOf(model), QStringList{firstKey});
    for (const QString &key : lineKeys)
        EXPECT_EQ(crossing(key), "-|-|-") << key.toStdString();

    // The whole serial crosses off that one dish, with the server's time and the pass's user.
    const QDateTime beforeScan = QDateTime::fromString(lumora::testing::ServerTime(), kStamp);
    scan(window, first);
    const QDateTime afterScan = QDateTime::fromString(lumora::testing::ServerTime(), kStamp);
    EXPECT_EQ(messages_.shown, QStringList{});
    const QString crossedFirst = crossing(firstKey);
    EXPECT_EQ(crossedFirst.section('|', 1), user_.key + "|" + user_.name);
    const QDateTime firstCrossedAt = QDateTime::fromString(crossedFirst.section('|', 0, 0), kStamp);
    EXPECT_TRUE(firstCrossedAt.isValid()) << crossedFirst.toStdString();
    EXPECT_TRUE(beforeScan <= firstCrossedAt && firstCrossedAt <= afterScan) << crossedFirst.toStdString();
    for (const QString &key : lineKeys)
        if (key != firstKey) {
            EXPECT_EQ(crossing(key), "-|-|-") << key.toStdString();
        }
    EXPECT_EQ(window.findChild<QLineEdit *>("Text2")->text(), "");
    QStringList left = lineKeys;
    left.removeAll(firstKey);
    EXPECT_EQ(keysOf(model), left);
    // The second ticket's dish goes the same way; the third stays on the pass.
    scan(window, second);
    EXPECT_EQ(messages_.shown, QStringList{});
    EXPECT_EQ(crossing(secondKey).section('|', 1), user_.key + "|" + user_.name);
    left.removeAll(secondKey);
    EXPECT_EQ(keysOf(model), left);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(crossing(left[0]), "-|-|-");

    // ---- 4. The kitchen's statistics over the business day count the two crossed dishes.
    kitchendesk::ServingQuery query;
    // The statistics take a bill by the moment it was opened, which the desk wrote by the real clock:
    // its business day, not the dishes' moved back by the cooking time (the two differ just after
    // 05:00).
    QString opened = scalar("select udday from kovarin_dingdan where udrfnbr = ?", {billKey});
    opened.replace('T', ' ');
    const QDateTime openedAt = QDateTime::fromString(opened.left(19), kStamp);
    ASSERT_TRUE(openedAt.isValid()) << opened.toStdString();
    query.window = report::BusinessDayWindow(report::BusinessDate(openedAt));
    query.categoryKeys = {category};
    std::vector<kitchendesk::ServingLine> counted;
    ASSERT_EQ(kitchendesk::ReadServingLines(query, &counted), db::kOk);
    ASSERT_EQ(counted.size(), 2u);
    QStringList names, expectedNames;
    for (const QString &key : {firstKey, secondKey})
        expectedNames << scalar("select despname from kovarin_detail where derfnbr = ?", {key}).trimmed();
    // Each line counts from its save to the moment the pass crossed it off.
    QHash<QString, QDateTime> crossedAt;
    for (const QString &key : {firstKey, secondKey})
        crossedAt[key] = QDateTime::fromString(crossing(key).section('|', 0, 0), kStamp);
    for (const kitchendesk::ServingLine &line : counted) {
        SCOPED_TRACE(line.item.toStdString());
        names << line.item.trimmed();
        const QDateTime from = QDateTime::fromString(line.savedAt, kStamp);
        const QDateTime to = QDateTime::fromString(line.crossedAt, kStamp);
        ASSERT_TRUE(from.isValid() && to.isValid());
        EXPECT_EQ(from, savedAt);
        EXPECT_TRUE(to == crossedAt.value(firstKey) || to == crossedAt.value(secondKey))
            << line.crossedAt.toStdString();
        EXPECT_EQ(line.seconds, from.secsTo(to));
        // Minutes with one decimal, rounded half up: 450 s read "7.5".
        const qint64 tenths = (line.seconds * 10 + 30) / 60;
        EXPECT_EQ(line.minutesText(), QString("%1.%2").arg(tenths / 10).arg(tenths % 10));
        EXPECT_EQ(line.standard, standard);
        EXPECT_EQ(line.standardText(), standard->text());
    }
    names.sort();
    expectedNames.sort();
    EXPECT_EQ(names, expectedNames);
}

// The demo's pass handles its station's kitchens and their categories from the start: a bill the cash
// desk saves with a dish of each kitchen shows on the pass with no setting made, and its drink, which
// goes to the bar, does not.
TEST_P(PassDay, TheDemosPassListsASavedBillWithoutBeingSetUp) {
    QString billKey;
    ASSERT_NO_FATAL_FAILURE(openFreeTable("2", &billKey));
    // 宫保鸡丁 (热菜间), 拍黄瓜 (凉菜间), 小笼包 (面点间) and 可乐 (吧台).
    QStringList kitchenLines;
    ASSERT_EQ(
        db::RunTransaction([&] {
            kitchenLines.clear();
            for (const char *name : {"宫保鸡丁", "拍黄瓜", "小笼包", "可乐"}) {
                QString status;
                const auto item = db::QueryRows(
                    "select sprfnbr, spunit, spprice from kovarin_sp where spname_cn = ?", {name}, &status);
                if (status != db::kOk)
                    return status;
                if (!item || item->recordCount() != 1)
                    return QString("no item ") + name;
                dining::NewLine line;
                line.item = item->rows()[0].value(0).toString().trimmed();
                line.name = name;
                line.unit = item->rows()[0].value(1).toString().trimmed();
                line.price = db::Money::FromValueOrZero(item->rows()[0].value(2));
                line.quantity = db::Quantity::Parse("1").value();
                QString key;
                const QString written = dining::InsertNewLine(billKey, line, {user_.key, user_.name}, &key);
                if (written != db::kOk)
                    return written;
                if (QString(name) != "可乐")
                    kitchenLines << key;
            }
            return db::kOk;
        }),
        db::kOk);
    dining::SaveResult saved;
    ASSERT_EQ(dining::SaveBill(billKey, std::nullopt, user_, &saved), db::kOk);

    const QDateTime savedAt = QDateTime::fromString(
        scalar("select dedytime from kovarin_detail where derfnbr = ?", {kitchenLines[0]}), kStamp);
    ASSERT_TRUE(savedAt.isValid());
    const report::TimeWindow day = report::BusinessDayWindow(report::BusinessDate(savedAt));
    passdesk::PassFilter filter;
    filter.start = day.startText();
    filter.end = day.endText();
    QVector<passdesk::PassLine> lines;
    ASSERT_EQ(passdesk::QueryPassLines(filter, &lines), db::kOk);
    QStringList listed;
    for (const passdesk::PassLine &line : lines)
        listed << line.lineKey;
    listed.sort();
    kitchenLines.sort();
    EXPECT_EQ(listed, kitchenLines);
}

LUMORA_ON_BOTH_ENGINES(PassDay);
