#include "insightdesk/billreportform.h"

#include "db/connection.h"
#include "db/masterlists.h"
#include "insightdesk/salesfilter.h"
#include "platform/messages.h"

#include <QComboBox>

namespace lumora::insightdesk {

namespace {

const QString kState = QStringLiteral("Combo4");
const QString kType = QStringLiteral("Combo5");
const QString kRange = QStringLiteral("Combo10");
const QString kBill = QStringLiteral("Text1");
const QString kWaiter = QStringLiteral("Text2");
const QString kCashier = QStringLiteral("Text3");
const QString kTaker = QStringLiteral("Text4");
const QString kAreas = QStringLiteral("ListView1");
const QString kDepartments = QStringLiteral("ListView4");
const QString kTables = QStringLiteral("ListView2");

} // namespace

BillTickLists AddBillFilters(report::ReportForm *form, bool withType) {
    QComboBox *state = form->addFilterCombo(kState, QStringLiteral("状态"));
    state->addItems(kBillStates);
    state->setCurrentText(kBillStates.first());
    if (withType)
        form->addTypeCombo(kType);
    form->addRangeCombo(kRange);
    form->addTextBox(kBill, QStringLiteral("帐单号"));
    form->addStaffBox(kWaiter, QStringLiteral("服务员"));
    form->addStaffBox(kTaker, QStringLiteral("开单人"));
    form->addStaffBox(kCashier, QStringLiteral("收银员"));
    BillTickLists lists;
    lists.areas = form->addTickList(QStringLiteral("区域"), kAreas, QStringLiteral("Check2"),
                                    QStringLiteral("区域名称"));
    lists.departments = form->addTickList(QStringLiteral("部门"), kDepartments, QStringLiteral("Check3"),
                                          QStringLiteral("部门名称"));
    lists.tables = form->addTickList(QStringLiteral("台位"), kTables, QStringLiteral("Check1"),
                                     QStringLiteral("台位名称"));
    return lists;
}

void LoadBillFilters(report::ReportForm *form, const BillTickLists &lists) {
    form->loadWindow(QDateTime::currentDateTime());
    // The lists the sales reports read, from their statements module.
    struct List {
        report::TickList *list;
        std::shared_ptr<db::RecordSet> (*read)(QString *);
        const char *name, *key;
    };
    const List reads[] = {
        {lists.areas, db::ReadAreaList, "syname", "syrfnbr"},
        {lists.departments, ReadSalesDepartments, "fkname", "fkrfnbr"},
        {lists.tables, ReadSalesTables, "thtainum", "thrfnbr"},
    };
    for (const List &read : reads) {
        QString status;
        const auto rows = read.read(&status);
        if (platform::ShownFailure(status, form))
            return;
        read.list->setRows(*rows, QString::fromLatin1(read.name), QString::fromLatin1(read.key));
    }
    for (report::TickList *list : {lists.areas, lists.departments, lists.tables})
        list->tickAll(true);
}

BillFilter BillFilterOf(const report::ReportFilters &f) {
    BillFilter filter;
    filter.window = f.window;
    filter.history = f.history;
    filter.detail = f.detail;
    filter.state = f.text(kState);
    filter.bill = f.text(kBill);
    filter.waiter = f.text(kWaiter);
    filter.taker = f.text(kTaker);
    filter.cashier = f.text(kCashier);
    filter.areas = f.tick(kAreas);
    filter.departments = f.tick(kDepartments);
    filter.tables = f.tick(kTables);
    filter.stateText = f.text(kState);
    filter.rangeText = f.text(kRange);
    filter.typeText = f.text(kType);
    return filter;
}

} // namespace lumora::insightdesk
