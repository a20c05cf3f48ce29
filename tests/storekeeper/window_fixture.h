#pragma once
// What the storeroom's window tests set up alike: the storeroom's floor of tests/stock/storeroom_fixture.h
// (the storekeeper 库管, the three storerooms, rice and oil, two inbounds of rice), the message recorder
// a void's questions need, and the readers of the windows' controls and grids.
#include "../stock/storeroom_fixture.h"
#include "stock/voucherqueries.h"
#include "test_messages.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace lumora::stock::fixture {

// Records every text shown, answers the void's later-vouchers question with Yes and every other
// with OK.
struct VoidAnswers : lumora::testing::MessageRecorder {
    VoidAnswers() { answerTo.insert(stock::kLaterVouchersQuestion, QMessageBox::Yes); }
};

// The readers of the windows' controls and grids.
struct WindowReaders {
    template <class T> static T *child(QWidget *form, const char *name) {
        T *found = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QStringList column(QTableView *grid, int c) {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, c).data().toString().trimmed();
        return out;
    }
    static QStringList row(QTableWidget *grid, int r) {
        QStringList out;
        for (int c = 0; c < grid->columnCount(); ++c)
            out << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        return out;
    }
    static QStringList row(QTreeWidget *list, int i) {
        QStringList out;
        for (int c = 0; c < list->columnCount(); ++c)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
};

class StoreroomTest : public StoreroomFloor, public WindowReaders {};

} // namespace lumora::stock::fixture
