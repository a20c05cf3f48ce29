// Opening a printer profile from kovarin_printer on both engines.
#include "print/printerprofile.h"
#include "test_database.h"

#include <QTemporaryDir>

using namespace lumora;
using namespace lumora::print;

namespace {

// Stores printer profiles in kovarin_printer and opens them again with OpenPrinterProfile, which
// yields the profile's fields and the ticket layout worked out from them. Each test adds its rows
// through AddProfile first, then compares the answered status and the two results. A profile that
// opens has its texts trimmed and its margins turned into positions; one that is refused answers a
// reason and leaves the caller's profile as it was.
class PrinterProfileTest : public lumora::testing::DatabaseTest {
protected:
    // The five numbers go in as prtop1, prleft_title1, prleft_title2, prleft_content and prhjj, in
    // that order, after the twelve texts, so they must keep this order and count to match the
    // seventeen placeholders. The title font is stored with blanks around it to show that reading
    // trims it.
    void AddProfile(const QString &key, const QString &device, const QVariantList &numbers,
                    const QString &width = "80") {
        QVariantList values = {key,      "厨房一", device, width, "是",   "整单切纸",
                               " 黑体 ", "宋体",   "14",   "10",  "粗体", "常规"};
        values += numbers;
        exec("INSERT INTO kovarin_printer (prrfnbr, prname, prprinter, prwidth, przidong, prqiezhitype, "
             "prfont_title, prfont_content, prfontsize_title, prfontsize_content, prfonttype_title, "
             "prfonttype_content, prtop1, prleft_title1, prleft_title2, prleft_content, prhjj) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             values);
    }
    QTemporaryDir folder; // outside the program folder
};

} // namespace

TEST_P(PrinterProfileTest, ReadsTrimsAndComputesTheLayout) {
    const QString device = "pdf:tickets/厨房";
    AddProfile("pr000001", device, {"10", "3.5", "2.5", "655", "4"});
    PrinterProfile profile;
    TicketLayout layout;
    ASSERT_EQ(OpenPrinterProfile("pr000001", &profile, &layout), kOk);
    EXPECT_EQ(profile.prprinter, device);
    EXPECT_EQ(profile.prfont_title, QString("黑体"));
    EXPECT_EQ(profile.prqiezhitype, QString("整单切纸"));
    EXPECT_EQ(PaperWidthOf(profile.prwidth), PaperWidth::Roll80);
    EXPECT_EQ(profile.prleft_title1, 4);
    EXPECT_EQ(profile.prleft_title2, 2) << "a half rounds to the even number";
    // A margin unit is 50 in the layout: a top of 10 gives 500, a gap of 4 gives 200, and 3.5,
    // rounded to 4 first, gives 200.
    EXPECT_EQ(layout.top, 500);
    EXPECT_EQ(layout.gap, 200);
    EXPECT_EQ(layout.titleX, 200);
    EXPECT_EQ(layout.subtitleX, 100);
    EXPECT_EQ(layout.contentX, 32750);
}

TEST_P(PrinterProfileTest, RefusesWhatCannotPrint) {
    const QString device = "pdf:tickets";
    AddProfile("pr000002", device, {"10", "0", "0", "656", "4"});
    AddProfile("pr000003", "no such printer", {"10", "0", "0", "0", "4"});
    AddProfile("pr000004", device, {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    // An empty device is answered like an unknown one, as no printer.
    AddProfile("pr000005", "", {"10", "0", "0", "0", "4"});
    AddProfile("pr000006", "pdf:" + folder.path(), {"10", "0", "0", "0", "4"});
    AddProfile("pr000007", "pdf:../tickets", {"10", "0", "0", "0", "4"});
    struct Case {
        QString key;
        QString status; // empty: some reason other than "OK"
    };
    for (const Case &c : {Case{"pr000009", kNoProfileMessage}, Case{"pr000003", kNoPrinterMessage},
                          Case{"pr000005", kNoPrinterMessage}, Case{"pr000002", ""}, Case{"pr000004", ""},
                          Case{"pr000006", PdfFolderOutsideMessage("pdf:" + folder.path())},
                          Case{"pr000007", PdfFolderOutsideMessage("pdf:../tickets")},
                          Case{"'; DROP TABLE kovarin_printer; --", kNoProfileMessage}}) {
        PrinterProfile profile;
        // A value set beforehand shows whether a refused open wrote into the caller's profile.
        profile.prname = "untouched";
        TicketLayout layout;
        const QString status = OpenPrinterProfile(c.key, &profile, &layout);
        if (c.status.isEmpty())
            EXPECT_NE(status, kOk) << c.key.toStdString();
        else
            EXPECT_EQ(status, c.status) << c.key.toStdString();
        EXPECT_EQ(profile.prname, QString("untouched")) << c.key.toStdString();
    }
    // Six rows were added above, so the key with SQL in it was looked up as plain text.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM kovarin_printer"), QString("6"));
}

LUMORA_ON_BOTH_ENGINES(PrinterProfileTest);
