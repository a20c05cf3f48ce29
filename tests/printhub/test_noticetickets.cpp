// The table change and merge notices and the print notice on both engines: what each prints and
// where, the text cut to the paper, the failures that print nothing, and both written as PDF files
// and read back.
#include "db/status.h"
#include "print/ticketcanvas.h"
#include "printhub/noticetickets.h"
#include "test_database.h"
#include "ticket_checks.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::printhub;
using lumora::print::CanvasItem;
using lumora::print::RecordingCanvas;
using lumora::print::TicketDrawing;
using lumora::testing::DatabaseTest;

namespace {

const QString kBill = "202612310001";
const QString kBareBill = "202612310002"; // no table number, no guest count
const QString kRule = print::kRuleLine;

using Render = std::function<QString(const PrintRequest &, print::TicketCanvas &)>;

} // namespace

class NoticeTickets : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("insert into kovarin_dingdan (udrfnbr, udthtainum, udnumber) values (?, ' A08 ', 4), (?, null, "
             "null)",
             {kBill, kBareBill});
        profile("80");
    }
    void profile(const QString &width, const QString &printer = QString(), const QString &titleSize = "14") {
        exec("delete from kovarin_printer where prrfnbr = 'pr000001'");
        // Top 10 (500 twips), title at 4 (200), content at 5 (250), gap 4 (200).
        exec("insert into kovarin_printer (prrfnbr, prname, prprinter, prwidth, przidong, prqiezhitype, "
             "prfont_title, prfont_content, prfontsize_title, prfontsize_content, prfonttype_title, "
             "prfonttype_content, prtop1, prleft_title1, prleft_title2, prleft_content, prhjj) "
             "values ('pr000001', '热菜', ?, ?, '是', '单品切纸', '黑体', '宋体', ?, '10', '粗体', '常规', "
             "10, 4, 2, 5, 4)",
             {printer.isEmpty() ? pdfFolder.printer() : printer, width, titleSize});
    }
    PrintRequest tableNotice(const QString &kind, const QString &text) {
        PrintRequest r;
        r.key = "dd00000001";
        r.kind = kind;
        r.billKey = kBill;
        r.printerKey = "pr000001";
        r.route = "fk000001";
        r.to = "热菜";
        r.time = "2008-03-15 19:05:09";
        r.content = text;
        return r;
    }
    PrintRequest printNotice(const QString &text, const QString &person = "王五") {
        PrintRequest r;
        r.key = "dd00000002";
        r.kind = "打印通知";
        r.printerKey = "pr000001";
        r.person = person;
        r.time = "2008-03-15 19:05:09";
        r.content = text;
        return r;
    }
    lumora::testing::TicketFolder pdfFolder;
};

TEST_P(NoticeTickets, TableNoticesDifferOnlyInTheirTitle) {
    for (const QString kind : {"转台通知", "合台通知"}) {
        SCOPED_TRACE(kind.toStdString());
        RecordingCanvas canvas;
        // The columns come as queued, blanks and all.
        PrintRequest r = tableNotice(kind, " A08转到B12 ");
        r.billKey = " " + kBill + " ";
        r.time = " " + r.time;
        ASSERT_EQ(RenderTableNotice(r, canvas), db::kOk);
        ASSERT_EQ(canvas.tickets.size(), 1u) << "one document whatever the profile's cutting mode";
        const TicketDrawing &t = canvas.tickets[0];
        EXPECT_EQ(RecordingCanvas::Texts(t),
                  (QStringList{kind, "时间：19:05:09", "台位：A08", "人数：4", kRule, "A08转到B12"}));
        const double ys[] = {500, 740, 940, 1140, 1340, 1540};
        for (std::size_t i = 0; i < t.items.size(); ++i) {
            EXPECT_EQ(t.items[i].x, i == 0 ? 200 : 250) << i;
            EXPECT_EQ(t.items[i].y, ys[i]) << i;
            EXPECT_EQ(t.items[i].font.family, QString(i == 0 ? "黑体" : "宋体")) << i;
        }
    }
}

TEST_P(NoticeTickets, PrintNoticeHeadIsItsOwn) {
    struct Case {
        const char *name;
        PrintRequest request;
        QStringList texts;
    };
    PrintRequest padded = printNotice("请备餐具", " 王五 ");
    padded.kind = "菜单"; // the title is the notice's whatever the kind
    PrintRequest odd = printNotice("请备餐具", "");
    odd.time = "昨天晚上";
    for (const Case &c : {
             Case{"person as queued", padded, {"通知", "时间：19:05:09", "打印人： 王五 ", "  请备餐具"}},
             Case{"no person, a time of its own", odd, {"通知", "时间：昨天晚上", "打印人：", "  请备餐具"}},
         }) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        ASSERT_EQ(RenderPrintNotice(c.request, canvas), db::kOk);
        ASSERT_EQ(canvas.tickets.size(), 1u);
        const TicketDrawing &t = canvas.tickets[0];
        EXPECT_EQ(RecordingCanvas::Texts(t), c.texts);
        const double ys[] = {500, 740, 940, 1140};
        for (std::size_t i = 0; i < t.items.size(); ++i) {
            EXPECT_EQ(t.items[i].x, i == 0 ? 200 : 250) << i;
            EXPECT_EQ(t.items[i].y, ys[i]) << i;
        }
    }
}

TEST_P(NoticeTickets, BillWithoutTableOrGuestsPrintsTheHeadingsAlone) {
    RecordingCanvas canvas;
    PrintRequest r = tableNotice("转台通知", "x");
    r.billKey = kBareBill;
    ASSERT_EQ(RenderTableNotice(r, canvas), db::kOk);
    ASSERT_EQ(canvas.tickets.size(), 1u);
    EXPECT_EQ(RecordingCanvas::Texts(canvas.tickets[0]).mid(2, 2), (QStringList{"台位：", "人数："}));
}

TEST_P(NoticeTickets, TextIsCutToThePaper) {
    struct Case {
        const char *name;
        bool table; // the table notice, else the print notice with its two leading blanks
        QString width;
        QString text;
        QStringList pieces;
    };
    const QString eight = "一二三四五六七八";
    const QString twelve = eight + "九十一二";
    const std::vector<Case> cases = {
        {"table 58 of 8", true, "58", eight, {eight}},
        {"table 58 of 9", true, "58", eight + "甲", {eight, "甲"}},
        {"table 58 of 16", true, "58", eight + eight, {eight, eight}},
        {"table 58 empty", true, "58", "", {""}},
        {"table 80 of 12", true, "80", twelve, {twelve}},
        {"table 80 of 13", true, "80", twelve + "甲", {twelve, "甲"}},
        {"table 76 prints as 80", true, "76", twelve + "甲", {twelve, "甲"}},
        {"notice 58 of 6", false, "58", "一二三四五六", {"  一二三四五六"}},
        {"notice 58 of 7", false, "58", "一二三四五六七", {"  一二三四五六", "七"}},
        {"notice 58 of 14", false, "58", "一二三四五六" + eight, {"  一二三四五六", eight}},
        {"notice 58 empty", false, "58", "", {"  "}},
        {"notice 80 of 10", false, "80", "一二三四五六七八九十", {"  一二三四五六七八九十"}},
        {"notice 80 of 11", false, "80", "一二三四五六七八九十一", {"  一二三四五六七八九十", "一"}},
        {"notice 76 prints as 80", false, "76", "一二三四五六七八九十一", {"  一二三四五六七八九十", "一"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        profile(c.width);
        RecordingCanvas canvas;
        const QString status = c.table ? RenderTableNotice(tableNotice("合台通知", c.text), canvas)
                                       : RenderPrintNotice(printNotice(c.text), canvas);
        ASSERT_EQ(status, db::kOk);
        ASSERT_EQ(canvas.tickets.size(), 1u);
        const TicketDrawing &t = canvas.tickets[0];
        // The text starts one gap below the rule (table notice) or the person line (print notice).
        const std::size_t head = c.table ? 5 : 3;
        EXPECT_EQ(RecordingCanvas::Texts(t).mid(head), c.pieces);
        for (std::size_t i = head; i < t.items.size(); ++i) {
            EXPECT_EQ(t.items[i].x, 250) << i;
            EXPECT_EQ(t.items[i].y, t.items[head - 1].y + 200 * (i - head + 1)) << i;
        }
    }
}

TEST_P(NoticeTickets, StopsWithItsReasonAndPrintsNothing) {
    struct Case {
        const char *name;
        bool table;
        QString printerKey;
        QString billKey;
        QString printer;
        QString titleSize;
        QString expected; // empty: any reason but "OK"
    };
    for (const Case &c : {
             Case{"table: no profile", true, "pr000009", kBill, "", "14", print::kNoProfileMessage},
             Case{"table: no printer", true, "pr000001", kBill, "无此打印机", "14", print::kNoPrinterMessage},
             Case{"table: no bill", true, "pr000001", "202612319999", "", "14",
                  "没有找到帐单“202612319999”！"},
             Case{"table: a key pasted as statement", true, "pr000001", "x' or '1'='1", "", "14",
                  "没有找到帐单“x' or '1'='1”！"},
             Case{"table: title font unusable", true, "pr000001", kBill, "", "大", ""},
             Case{"notice: no profile", false, "pr000009", "", "", "14", print::kNoProfileMessage},
             Case{"notice: no printer", false, "pr000001", "", "无此打印机", "14", print::kNoPrinterMessage},
             Case{"notice: title font unusable", false, "pr000001", "", "", "大", ""},
         }) {
        SCOPED_TRACE(c.name);
        profile("80", c.printer, c.titleSize);
        RecordingCanvas canvas;
        PrintRequest r = c.table ? tableNotice("转台通知", "x") : printNotice("x");
        r.printerKey = c.printerKey;
        r.billKey = c.billKey;
        const QString status = c.table ? RenderTableNotice(r, canvas) : RenderPrintNotice(r, canvas);
        EXPECT_TRUE(lumora::testing::RefusedAndDrewNothing(status, c.expected, canvas));
    }
}

TEST_P(NoticeTickets, PrintThroughThePdfPrinter) {
    ASSERT_TRUE(lumora::testing::ToolInstalled("pdftotext"));
    PrintRequest table = tableNotice("转台通知", "A08转到B12");
    table.printerKey = " pr000001 "; // as queued: the table notice reads it without blanks
    ASSERT_EQ(MakeTableNoticeRenderer()(table).text, db::kOk);
    ASSERT_EQ(MakePrintNoticeRenderer()(printNotice("请备餐具")).text, db::kOk);
    struct Expected {
        QString file;
        QStringList texts;
    };
    for (const Expected &e : {Expected{"dd00000001.pdf", {"转台通知", "19:05:09", "A08", "A08转到B12"}},
                              Expected{"dd00000002.pdf", {"通知", "19:05:09", "王五", "请备餐具"}}}) {
        const QString file = QDir(pdfFolder.path()).filePath(e.file);
        ASSERT_TRUE(QFile::exists(file)) << e.file.toStdString();
        const QString text = lumora::testing::PdfText(file);
        for (const QString &expected : e.texts)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
}

LUMORA_ON_BOTH_ENGINES(NoticeTickets);
