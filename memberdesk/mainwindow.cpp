/*
 * Keeps the desk's menus as one static table and hands it to the session's menu builder. A row
 * names a menu and an item and, where the item opens a window, carries a factory that makes the
 * form only when called. The constructor sets up the frame's buttons and status line, then the
 * menus, then the hidden buttons, which reach their menu item by object name.
 */
#include "memberdesk/mainwindow.h"

#include "memberdesk/listmasterform.h"
#include "memberdesk/memberform.h"
#include "memberdesk/memberreportform.h"

#include "session/menutable.h"

#include <QAction>
#include <QMenuBar>

#include <QAction>
#include <QPushButton>
#include <functional>

namespace lumora::memberdesk {

namespace {

// The lambda keeps a copy of the enum value, so no form exists until the factory runs. Each call
// makes a new form and passes no parent, which leaves placing it to the caller.
std::function<QWidget *()> list(members::MemberList which) {
    return [which] { return new ListMasterForm(which); };
}

std::function<QWidget *()> report(members::MemberReport which) {
    return [which] { return new MemberReportForm(which); };
}

// Rows of one menu repeat its first two texts. The separator and "exit" rows have an empty
// factory. The fourth field is the name the hidden buttons search for, so renaming "hygl1" here
// means renaming it there too.
const QVector<session::MenuTableItem> &items() {
    static const QVector<session::MenuTableItem> all = {
        {"会员管理", "hygl", "会员管理", "hygl1", "rt000021", "进入会员管理", [] { return new MemberForm; }},
        {"会员管理", "hygl", nullptr, "hyglsep", nullptr, nullptr, {}},
        {"会员管理", "hygl", "退出系统", "exit", nullptr, nullptr, {}},
        {"会员类型", "hytype", "会员类型", "hytype1", "rt000022", "进入会员类型",
         list(members::MemberList::Categories)},
        {"会员卡类型", "hyktype", "会员卡类型", "hyktype1", "rt000023", "进入会员卡类型",
         list(members::MemberList::CardTypes)},
        {"积分兑换类型", "jfdhtype", "积分兑换类型", "jfdhtype1", "rt000032", "进入积分兑换类型",
         list(members::MemberList::ExchangeTypes)},
        {"会员报表", "hybb1", "积分报表", "jfbb", nullptr, nullptr, report(members::MemberReport::Points)},
        {"会员报表", "hybb1", "充值报表", "czbb", nullptr, nullptr, report(members::MemberReport::TopUps)},
        {"会员报表", "hybb1", "积分兑换报表", "jfdhbb", nullptr, nullptr,
         report(members::MemberReport::Exchanges)},
        {"会员报表", "hybb1", "会员消费记录", "hyxfjl", nullptr, nullptr,
         report(members::MemberReport::Consumption)},
    };
    return all;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : ProgramFrame(QStringLiteral("memberdesk"), QStringLiteral("MDIForm1"), parent) {
    addPasswordButton(QStringLiteral("Command5"), QStringLiteral("修改密码"));
    QPushButton *quit = addFrameButton(QStringLiteral("Command18"), QStringLiteral("退出系统"));
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    addStatusPanels(QStringLiteral("Lumora餐饮管理软件 会员管理 版本 ") + session::SuiteVersion());
    buildMenus();
    // The hidden buttons run their menu items, rights check included.
    const struct {
        const char *button, *caption, *item;
    } hidden[] = {{"Command3", "会员管理", "hygl1"},
                  {"Command1", "会员类型", "hytype1"},
                  {"Command2", "卡类型", "hyktype1"},
                  {"Command4", "兑换类型", "jfdhtype1"}};
    // The item is looked up at the click, not here; if the name is not found, the click does
    // nothing.
    for (const auto &h : hidden) {
        QPushButton *button = addFrameButton(QString::fromLatin1(h.button), QString::fromUtf8(h.caption));
        setFrameButtonVisible(button, false);
        const QString item = QString::fromLatin1(h.item);
        connect(button, &QPushButton::clicked, this, [this, item] {
            if (QAction *action = menuBar()->findChild<QAction *>(item))
                action->trigger();
        });
    }
}

void MainWindow::buildMenus() {
    session::MenuTableRules rules;
    // Has to equal the fourth field of the 退出系统 row, which has no factory of its own.
    rules.exitControl = QStringLiteral("exit");
    rules.notBuiltMessage = kNotBuiltYet;
    session::BuildMenuTable(this, items(), rules);
}

} // namespace lumora::memberdesk
