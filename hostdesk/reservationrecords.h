#pragma once
// The reservations the reception desk takes: the table and the member the reservation form shows,
// and the save of a reservation with its "预定单" ticket. No widgets here.
//
// A reservation is a bill in the state "预定" on its table; it is no open bill, so it leaves the
// table's state as it is (the table is marked "正用" only when the reservation is taken to it as an
// open bill). A save runs in one transaction that holds the table's write lock, so two desks
// booking one table for one time run one after the other and the second is refused: a table takes
// no second reservation whose arrival lies less than kReservationWindowHours before or after the
// arrival of one it has. The ticket is queued in the same transaction: a refused or failed save
// leaves neither the reservation nor its ticket.
#include "dining/tablemap.h"
#include "session/session.h"

#include <QString>

namespace lumora::hostdesk {

// Two reservations of one table must lie at least this far apart.
inline constexpr int kReservationWindowHours = 2;

// The refusals of a save, each before anything is written.
inline const QString kReservationNoTable = QStringLiteral("请先选择预定的台位！");
inline const QString kReservationNoMember = QStringLiteral("请先选择预定的会员！");
inline const QString kReservationGuestsRefused = QStringLiteral("人数不可为空，且必须是大于0的数字！");
inline const QString kReservationArrivalRefused = QStringLiteral("预定时间不正确！");
inline const QString kReservationInPast = QStringLiteral("预定时间不能早于当前时间！");
inline const QString kReservationTaken = QStringLiteral("该台位在此预定时间前后两小时内已经被预定！");
inline const QString kReservationTableGone = QStringLiteral("该台位已经不存在，请刷新台位！");
inline const QString kReservationMemberGone = QStringLiteral("没有该会员的资料！");
// An existing reservation that is no longer "预定" (taken to its table or cancelled meanwhile).
inline const QString kReservationNotOpen = QStringLiteral("该预定已经开台或取消，请重新查询！");

// The table as the form shows it (kovarin_th), texts trimmed.
struct ReservationTable {
    bool found = false;
    QString key;    // thrfnbr
    QString number; // thtainum
    QString waiter; // thwaiter
    QString seats;  // thzjmnum
};
QString LoadReservationTable(const QString &tableKey, ReservationTable *table);

// The member as the picker hands it to the form (kovarin_hygl), texts trimmed.
struct ReservationMember {
    bool found = false;
    QString key;       // hgrfnbr
    QString name;      // hgname
    QString mobile;    // hgmobile
    QString address;   // hgaddress
    QString telephone; // hgtel
    QString contact;   // hglink
    QString note;      // hgdesc
};
QString LoadReservationMember(const QString &memberKey, ReservationMember *member);

struct ReservationRequest {
    QString reservationKey; // empty: a new reservation; else the reservation to change
    QString tableKey;
    QString tableNumber; // udthtainum, as the cash desk's bills carry it
    QString memberKey;
    QString guests;  // as typed
    QString arrival; // "yyyy-MM-dd HH:mm:ss"
    QString waiter;
    QString remark;
    session::User booker; // the signed-in user: stamped on the reservation, named on its ticket
};

// The guests as typed: a whole number above 0 (blanks around it allowed); 0 otherwise.
int ReservationGuests(const QString &typed);

// Saves the reservation and queues its "预定单" ticket (table number, member name, guests, arrival,
// waiter) to the local 菜单 printer, in one transaction. A new reservation gets a bill key from the
// key drawer and the server's time as its time of booking (udday); an existing one is changed only
// while it is still "预定" (kReservationNotOpen otherwise), its time of booking and key kept.
// *billKey receives the reservation's key ("" unless "OK"). Answers "OK", one of the refusals above,
// or the status of a failed statement (the server's time that could not be read among them).
QString SaveReservation(const ReservationRequest &request, QString *billKey);

} // namespace lumora::hostdesk
