#pragma once
// The failed tickets both desks' windows are tried on: two printer profiles and rows written
// straight into the print queue as printhub leaves them, and the look at a desk's panel of failed
// tickets and at the list its click opens.
#include "db/connection.h"
#include "db/status.h"
#include "platform/listgrid.h"
#include "platform/printfailurelabel.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QVector>
#include <gtest/gtest.h>

namespace lumora::testing {

inline void AddFailurePrinters() {
    ASSERT_EQ(db::RunSql("insert into kovarin_printer (prrfnbr, prname) values ('pr000001', '热菜打印机'), "
                         "('pr000002', '收银打印机')"),
              db::kOk);
}

// One row of the queue; state "" is a ticket still waiting.
inline void QueueTicket(const QString &key, const QString &kind, const QString &printer, const QString &state,
                        const QString &reason, const QString &time) {
    ASSERT_EQ(
        db::RunSql("insert into kovarin_dayinduilie (ddrfnbr, ddtype, ddprnbr, ddstate, ddreason, ddtime) "
                   "values (?, ?, ?, ?, ?, ?)",
                   {key, kind, printer, state, reason, time}),
        db::kOk);
}

// Clicks the panel and answers the rows of the list it opened (kind, printer, reason, time), after
// checking the list's columns.
inline QVector<QStringList> ClickAndListFailures(platform::PrintFailureLabel *label) {
    QTest::mouseClick(label, Qt::LeftButton);
    platform::PrintFailureList *list = label->list();
    if (!list || !list->isVisible()) {
        ADD_FAILURE() << "the click opened no list";
        return {};
    }
    const QAbstractItemModel *model = list->grid()->view()->model();
    QStringList headers;
    for (int c = 0; c < model->columnCount(); ++c)
        headers << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"单据类型", "打印机", "原因", "时间"}));
    QVector<QStringList> rows;
    for (int r = 0; r < list->grid()->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < 4; ++c)
            row << list->grid()->text(r, c);
        rows << row;
    }
    return rows;
}

} // namespace lumora::testing
