// The printer profile window driven offscreen on both engines: opening with and without a system printer,
// a profile filling the boxes, a save refused in its box, a save reloading the list.
#include "db/status.h"
#include "platform/messages.h"
#include "print/systemprinters.h"
#include "printhub/printerform.h"
#include "test_database.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

using namespace lumora;
using namespace lumora::printhub;
using lumora::testing::DatabaseTest;

namespace {

const QStringList kPrinters = {"EPSON", "XP-80"};

// The system lists the given printers while it lives, whatever this computer or its CUPS server has.
class ListedPrinters {
public:
    explicit ListedPrinters(const QStringList &printers)
        : previous_(print::SetPrinterLister([printers] { return printers; })) {}
    ~ListedPrinters() { print::SetPrinterLister(previous_); }
    ListedPrinters(const ListedPrinters &) = delete;
    ListedPrinters &operator=(const ListedPrinters &) = delete;

private:
    print::PrinterLister previous_;
};

class ProfileWindow : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        previous_ = platform::SetMessageAnswerer([this](const platform::ShownMessage &m) {
            EXPECT_EQ(m.title, "信息");
            shown_ << m.text;
            return QMessageBox::Ok;
        });
        // A saved profile, and one as masterdata leaves it (key and name only).
        exec("insert into kovarin_printer (prrfnbr, prname, prprinter, prwidth, przidong, prqiezhitype, "
             "prfont_title, prfont_content, prfontsize_title, prfontsize_content, prfonttype_title, "
             "prfonttype_content, prtop1, prleft_title1, prleft_title2, prleft_content, prhjj) values "
             "('pr000001', '厨房', 'XP-80', '80', '否', '单品切纸', '黑体', '楷体', '16', '10', '粗体', "
             "'斜体', "
             "10.5, 4, 2, 5, 4)");
        exec("insert into kovarin_printer (prrfnbr, prname) values ('pr000002', '吧台')");
    }
    void TearDown() override {
        platform::SetMessageAnswerer(previous_);
        DatabaseTest::TearDown();
    }
    static QLineEdit *box(QWidget *form, const char *name) { return form->findChild<QLineEdit *>(name); }
    static QComboBox *list(QWidget *form, const char *name) { return form->findChild<QComboBox *>(name); }
    static void press(QWidget *form, const char *name) { form->findChild<QPushButton *>(name)->click(); }
    static QString label(QWidget *form, const char *name) { return form->findChild<QLabel *>(name)->text(); }
    static void choose(QWidget *form, int row) {
        auto *grid = form->findChild<QTableView *>("DataGrid1");
        grid->setCurrentIndex(grid->model()->index(row, 0));
    }
    // The texts the boxes show: Text11, Combo1, the nine lists, Text1 to Text5.
    static QStringList shownTexts(QWidget *form) {
        QStringList out{box(form, "Text11")->text()};
        for (const char *name : {"Combo1", "Combo8", "Combo2", "Combo3", "Combo4", "Combo5", "Combo6",
                                 "Combo7", "Combo9", "Combo10"})
            out << list(form, name)->currentText();
        for (const char *name : {"Text1", "Text2", "Text3", "Text4", "Text5"})
            out << box(form, name)->text();
        return out;
    }
    static void fillMargins(QWidget *form) {
        for (const char *name : {"Text1", "Text2", "Text3", "Text4", "Text5"})
            box(form, name)->setText("3");
    }

    QStringList shown_;
    platform::MessageAnswerer previous_;
};

// Opened with a system printer, the window lists it and then the profile's own "pdf:" folder, and
// saving that stores it; opening again replaces the window. Without a system printer it says so and
// closes, the one open before with it.
TEST_P(ProfileWindow, OpensWithASystemPrinterOfferingThePdfFolderAndClosesWithoutOne) {
    QPointer<PrinterForm> first;
    {
        const ListedPrinters one({"EPSON"});
        first = OpenPrinterForm(nullptr);
    }
    ASSERT_TRUE(first);
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join(' ').toStdString();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->objectName(), "frmprinter");
    EXPECT_EQ(first->windowTitle(), "打印机管理");
    EXPECT_EQ(label(first, "Label5"), "共 2 条");
    QComboBox *printers = list(first, "Combo1");
    EXPECT_TRUE(printers->isEditable());
    ASSERT_EQ(printers->count(), 2);
    EXPECT_EQ(printers->itemText(1), print::DefaultPdfPrinter("pr000001"));
    printers->setCurrentIndex(1);
    fillMargins(first);
    press(first, "Command2");
    EXPECT_EQ(scalar("select prprinter from kovarin_printer where prrfnbr = 'pr000001'"),
              print::DefaultPdfPrinter("pr000001"));
    QPointer<PrinterForm> second;
    {
        const ListedPrinters one({"EPSON"});
        second = OpenPrinterForm(nullptr);
    }
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);

    const ListedPrinters none({});
    EXPECT_EQ(OpenPrinterForm(nullptr), nullptr);
    EXPECT_EQ(shown_, QStringList{"本机没有安装打印机，请先安装本机的打印机！"});
    EXPECT_FALSE(second) << "the window open before goes too";
}

TEST_P(ProfileWindow, AnEmptyListKeepsTheOpeningChoicesAndSavesNothing) {
    exec("delete from kovarin_printer");
    PrinterForm form(kPrinters);
    EXPECT_EQ(label(&form, "Label5"), "共 0 条");
    EXPECT_EQ(shownTexts(&form), (QStringList{"", "EPSON", "58", "是", "整单切纸", "宋体", "宋体", "12", "9",
                                              "常规", "常规", "", "", "", "", ""}));
    EXPECT_EQ(label(&form, "Label17"), "注：边距单位为毫米");
    EXPECT_TRUE(box(&form, "Text11")->isReadOnly());
    press(&form, "Command2");
    EXPECT_TRUE(shown_.isEmpty());
}

TEST_P(ProfileWindow, ARowFillsTheBoxesAndAValueNoEntryHasKeepsTheChoice) {
    PrinterForm form(kPrinters);
    EXPECT_TRUE(shown_.isEmpty());
    EXPECT_EQ(label(&form, "Label5"), "共 2 条");
    auto *grid = form.findChild<QTableView *>("DataGrid1");
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "打印机名称");
    EXPECT_EQ(grid->model()->headerData(16, Qt::Horizontal).toString(), "内容行间距");
    EXPECT_TRUE(grid->isColumnHidden(kColKey));
    EXPECT_EQ(grid->columnWidth(kColPrinter), 3000 / 15);
    EXPECT_EQ(list(&form, "Combo1")->count(), 3); // the printers, then the profile's pdf folder

    EXPECT_EQ(shownTexts(&form), (QStringList{"厨房", "XP-80", "80", "否", "单品切纸", "黑体", "楷体", "16",
                                              "10", "粗体", "斜体", "10.5", "4", "2", "5", "4"}));

    // The second profile holds no values: the numbers empty, every list as it was.
    choose(&form, 1);
    EXPECT_EQ(shownTexts(&form), (QStringList{"吧台", "XP-80", "80", "否", "单品切纸", "黑体", "楷体", "16",
                                              "10", "粗体", "斜体", "", "", "", "", ""}));
    EXPECT_EQ(list(&form, "Combo1")->itemText(2), print::DefaultPdfPrinter("pr000002"));

    // Values no entry has (a printer not installed, a typed font, a case that differs) keep the choice.
    exec("update kovarin_printer set prprinter = 'epson', prfont_title = '微软雅黑', prwidth = '58', "
         "prfontsize_title = '12 ' where prrfnbr = 'pr000002'");
    form.loadProfiles();
    choose(&form, 1);
    const QStringList texts = shownTexts(&form);
    EXPECT_EQ(texts.mid(1, 6), (QStringList{"XP-80", "58", "否", "单品切纸", "黑体", "楷体"}));
    EXPECT_EQ(texts[7], "16");
}

TEST_P(ProfileWindow, ARefusedSaveFocusesItsBoxAndWritesNothing) {
    PrinterForm form(kPrinters);
    choose(&form, 1);
    // As masterdata left it: the margins are missing.
    press(&form, "Command2");
    EXPECT_EQ(shown_, QStringList{"单据上边距内容不是数字！"});
    EXPECT_EQ(form.focusWidget(), box(&form, "Text1"));

    struct Case {
        const char *control;
        QString text;
        QString message;
    };
    const std::vector<Case> cases = {
        {"Text5", "四", "内容行间距内容不是数字！"},
        {"Text1", "-1", "单据上边距不能小于0！"},
        {"Text5", "0", "内容行间距必须大于0！"},
        {"Text3", "700", "小标题左边距超出范围（-655 到 655）！"},
        {"Combo8", "76", "纸宽只能是58或80！"},
        {"Combo6", "大", "标题字号不是有效的字号！"},
        {"Combo7", "100", "内容字号不是有效的字号！"},
        {"Combo1", "", "请选择实际打印机！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        choose(&form, 0);
        choose(&form, 1);
        fillMargins(&form);
        QWidget *control = form.findChild<QWidget *>(c.control);
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->setText(c.text);
        else
            qobject_cast<QComboBox *>(control)->setEditText(c.text);
        shown_.clear();
        press(&form, "Command2");
        EXPECT_EQ(shown_, QStringList{c.message});
        EXPECT_EQ(form.focusWidget(), control);
        EXPECT_EQ(qobject_cast<QLineEdit *>(control) ? qobject_cast<QLineEdit *>(control)->text()
                                                     : qobject_cast<QComboBox *>(control)->currentText(),
                  c.text); // the boxes keep what was typed
    }
    EXPECT_EQ(scalar("select count(*) from kovarin_printer where prrfnbr = 'pr000002' and prprinter is null "
                     "and prtop1 is null"),
              "1");
}

TEST_P(ProfileWindow, ASaveWritesTheBoxesAndReloadsWithTheFirstRowCurrent) {
    PrinterForm form(kPrinters);
    choose(&form, 1);
    fillMargins(&form);
    box(&form, "Text2")->setText(" 2.5 ");
    list(&form, "Combo4")->setEditText("微软雅黑"); // typed, stored as typed
    list(&form, "Combo8")->setCurrentIndex(0);
    exec("insert into kovarin_printer (prrfnbr, prname) values ('pr000003', '新加')"); // by masterdata
    press(&form, "Command2");
    EXPECT_TRUE(shown_.isEmpty());
    EXPECT_EQ(
        scalar("select concat(prname, '|', prprinter, '|', prwidth, '|', przidong, '|', prqiezhitype, '|', "
               "prfont_title, '|', prfont_content, '|', prfontsize_title, '|', prfontsize_content, '|', "
               "prfonttype_title, '|', prfonttype_content) from kovarin_printer where prrfnbr = 'pr000002'"),
        "吧台|XP-80|58|否|单品切纸|微软雅黑|楷体|16|10|粗体|斜体");
    EXPECT_EQ(scalar("select round(prleft_title1 * 100) from kovarin_printer where prrfnbr = 'pr000002'"),
              "250");
    EXPECT_EQ(label(&form, "Label5"), "共 3 条");
    EXPECT_EQ(box(&form, "Text11")->text(), "厨房"); // the first profile is current again
    EXPECT_EQ(box(&form, "Text1")->text(), "10.5");

    // A profile deleted meanwhile: nothing written, nothing said, the list read again.
    choose(&form, 2);
    exec("delete from kovarin_printer where prrfnbr = 'pr000003'");
    fillMargins(&form);
    press(&form, "Command2");
    EXPECT_TRUE(shown_.isEmpty());
    EXPECT_EQ(scalar("select count(*) from kovarin_printer"), "2");
    EXPECT_EQ(label(&form, "Label5"), "共 2 条");
}

} // namespace

LUMORA_ON_BOTH_ENGINES(ProfileWindow);
