// The bar's storeroom of the demo house over the demo's days, through cellarkeeper's saves as its
// windows make them: for each month the days touch, one 酒水入库 on the month's first morning of what
// the month's bills sell of each drink (less what the storeroom still holds) and a few bottles over,
// one 酒水退库 of a few of those, and a book stocktake (酒水盘点) over the month's business days, up to
// the end of the last day for the month the days end in. The windows follow one another a second
// apart, so each month opens from the one before and no closing stock is below nothing; with the
// demo's last day the business day before the current one (DemoLastDay), the current business day
// stays open for vouchers.
#include "demo.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "db/timewindow.h"
#include "stock/barrecords.h"
#include "stock/barstocktake.h"

#include <QHash>
#include <algorithm>

namespace lumora::setup::demo {

using namespace lumora::db;

namespace {

// What the bar pays for a drink: half its price on the menu.
const Rate kCostRate = Rate::Whole(50);

// Stages lines of the type and saves them as one voucher dated at.
QString saveVoucher(const QString &type, const QDateTime &at, const QString &room, const QString &remark,
                    const QVector<std::pair<stock::BarPickItem, Quantity>> &lines, const QString &userKey,
                    const QString &userName) {
    const stock::StagingOwner owner = stock::BarStagingOwner(type, userKey, room);
    for (const auto &[item, quantity] : lines) {
        const Money cost = Discounted(item.price.value_or(Money()), kCostRate);
        const Outcome staged = stock::StageLine(owner, {item.key, item.name, item.unit, item.unit},
                                                quantity.as<UnitCost>(), cost.as<UnitCost>(), UnitCost());
        if (!staged.ok())
            return staged.status;
    }
    QVector<stock::StagedLine> staged;
    if (const QString status = stock::ReadStagedLines(owner, &staged); !IsOk(status))
        return status;
    stock::BarVoucherDraft draft;
    draft.type = type;
    draft.date = at;
    draft.storeroom = room;
    draft.user = userKey;
    draft.operatorName = userName;
    draft.remark = remark;
    return stock::SaveBarVoucher(draft, staged).status;
}

} // namespace

QString WriteBar(const DemoOptions &options, const QString &userKey, const QString &userName,
                 std::mt19937 &random) {
    if (options.days <= 0)
        return kOk;
    QVector<stock::BarKeyedName> rooms, categories;
    if (const QString status = stock::ReadBarStorerooms(&rooms); !IsOk(status))
        return status;
    if (const QString status = stock::ReadBarCategories(&categories); !IsOk(status))
        return status;
    QStringList categoryKeys;
    QHash<QString, stock::BarPickItem> items;
    for (const stock::BarKeyedName &category : std::as_const(categories)) {
        categoryKeys << category.key;
        QVector<stock::BarPickItem> of;
        if (const QString status = stock::ReadBarCategoryItems(category.key, &of); !IsOk(status))
            return status;
        for (const stock::BarPickItem &item : std::as_const(of))
            items.insert(item.key, item);
    }
    if (rooms.isEmpty() || categoryKeys.isEmpty())
        return kOk;
    const QString room = rooms.first().key;
    const QDate firstDay = options.lastDay.addDays(1 - options.days);
    for (QDate from = firstDay; from <= options.lastDay;) {
        const QDate monthEnd(from.year(), from.month(), from.daysInMonth());
        const QDate to = std::min(monthEnd, options.lastDay);
        const QDateTime start = BusinessDayWindow(from).start, end = BusinessDayWindow(to).end;
        stock::BarStocktakeSheet sheet;
        if (const Outcome computed = stock::ComputeBarStocktake(room, categoryKeys, start, end, &sheet);
            !computed.ok())
            return computed.status;
        // Each drink's inbound: what the month sells beyond what is left, in whole units, and a
        // dozen to three dozen over; a few of those go back to the supplier.
        QVector<std::pair<stock::BarPickItem, Quantity>> inbound, returned;
        for (const stock::BarStocktakeLine &line : std::as_const(sheet.lines)) {
            const Quantity missing = line.sold - line.opening;
            Quantity quantity = Quantity::Whole(std::uniform_int_distribution<int>(12, 36)(random));
            if (missing > Quantity())
                quantity += Quantity::Whole((missing.units() + Quantity::kUnit - 1) / Quantity::kUnit);
            inbound.append({items.value(line.item), quantity});
        }
        if (inbound.isEmpty())
            return kOk;
        std::shuffle(inbound.begin(), inbound.end(), random);
        for (int i = 0; i < std::min<qsizetype>(2, inbound.size()); ++i)
            returned.append(
                {inbound[i].first, Quantity::Whole(std::uniform_int_distribution<int>(2, 6)(random))});
        QString status = saveVoucher(stock::kBarInbound, QDateTime(from, QTime(9, 0)), room,
                                     QStringLiteral("月初进货"), inbound, userKey, userName);
        if (IsOk(status))
            status =
                saveVoucher(stock::kBarReturn, QDateTime(from.addDays(from.daysTo(to) / 2), QTime(15, 0)),
                            room, QStringLiteral("退回供应商"), returned, userKey, userName);
        if (!IsOk(status))
            return status;
        // The sheet with the two vouchers, as the save computes it again (and refuses it if it differs).
        QHash<QString, stock::BarMovement> moved;
        for (const auto &[item, quantity] : std::as_const(inbound))
            moved[item.key].inbound += quantity;
        for (const auto &[item, quantity] : std::as_const(returned))
            moved[item.key].returned += quantity;
        for (stock::BarStocktakeLine &line : sheet.lines) {
            line.inbound += moved.value(line.item).inbound;
            line.returned += moved.value(line.item).returned;
        }
        if (const Outcome saved = stock::SaveBarStocktake(sheet, categoryKeys, end, userName); !saved.ok())
            return saved.status;
        from = to.addDays(1);
    }
    return kOk;
}

} // namespace lumora::setup::demo
