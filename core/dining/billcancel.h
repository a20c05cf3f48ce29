#pragma once
// Cancelling a bill that is still open and unsaved ("进行中") or a reservation ("预定"): the bill
// becomes "取消" and its table "空台" when no other open bill stands on it, in one transaction that
// holds the table's lock, so a bill another station opens on the table meanwhile keeps it "正用".
// No widgets here.
#include <QString>

namespace lumora::dining {

inline const QString kBillAlreadySaved = QStringLiteral("此帐单已经存单，不能取消！");

// "OK"; kBillClosed when the bill is no longer open; kBillAlreadySaved for a saved bill; or the
// status text. *tableFreed, when given, tells whether the table became "空台".
QString CancelBill(const QString &billKey, const QString &tableKey, bool *tableFreed = nullptr);

} // namespace lumora::dining
