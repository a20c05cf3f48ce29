/*
 * Gathers one reservation, for one table and one member, and writes it through SaveReservation.
 * The opener must fill the public fields first; loadtaiwei then reads the table by tableKey and
 * loadhuiyuan copies the member fields into their boxes. The member boxes are display only: the
 * request carries memberKey, while guests, waiter, remark and arrival come from the editable
 * boxes. Both confirm buttons pass through write(), which keeps the returned key and closes the
 * picker. Loaded() remembers the form made last by NewReservationForm, so that a new one replaces
 * it.
 */
#include "hostdesk/reservationform.h"

#include "db/status.h"
#include "dining/billrecords.h"
#include "dining/tillmembers.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/memberquerydialog.h"
#include "hostdesk/receptionbill.h"
#include "hostdesk/reservationpicker.h"
#include "hostdesk/reservationrecords.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "session/menuguard.h"
#include "session/session.h"

#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace lumora::hostdesk {

using platform::ShowMessage;
using platform::ShownFailure;

namespace {

const QString kInfo = QStringLiteral("信息");
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QPointer<ReservationForm> &Loaded() {
    static QPointer<ReservationForm> loaded;
    return loaded;
}

} // namespace

ReservationForm::ReservationForm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("预订单"));
    setWindowTitle(QStringLiteral("预订单"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    int row = 0;
    // row is captured by reference, so each ++row between the calls moves the following pair down.
    // Column 0 puts label and box in grid columns 0 and 1, column 1 in 2 and 3.
    const auto box = [&](const char *name, const QString &label, int column, bool readOnly) {
        QLineEdit *edit = platform::NamedBox(QString::fromLatin1(name), this);
        edit->setReadOnly(readOnly);
        grid->addWidget(
            platform::NamedLabel(QString::fromLatin1(name) + QStringLiteral("Label"), label, this), row,
            column * 2);
        grid->addWidget(edit, row, column * 2 + 1);
        return edit;
    };
    number_ = box("Text1", QStringLiteral("台位"), 0, true);
    seats_ = box("Text2", QStringLiteral("座位数"), 1, true);
    ++row;
    name_ = box("Text3", QStringLiteral("会员名称"), 0, true);
    contact_ = box("Text7", QStringLiteral("联系人"), 1, true);
    ++row;
    mobile_ = box("Text4", QStringLiteral("手机"), 0, true);
    telephone_ = box("Text5", QStringLiteral("电话"), 1, true);
    ++row;
    address_ = box("Text6", QStringLiteral("地址"), 0, true);
    note_ = box("Text12", QStringLiteral("会员备注"), 1, true);
    ++row;
    guests_ = box("Text8", QStringLiteral("人数"), 0, false);
    waiter_ = box("Text9", QStringLiteral("服务员"), 1, false);
    ++row;
    grid->addWidget(platform::NamedLabel(QStringLiteral("Label11"), QStringLiteral("预定时间"), this), row,
                    0);
    auto *when = new QHBoxLayout;
    date_ = new QDateEdit(this);
    date_->setObjectName(QStringLiteral("DTPicker1"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    time_ = new QTimeEdit(this);
    time_->setObjectName(QStringLiteral("DTPicker2"));
    time_->setDisplayFormat(QStringLiteral("HH:mm"));
    when->addWidget(date_);
    when->addWidget(time_);
    grid->addLayout(when, row, 1);
    remark_ = box("Text10", QStringLiteral("备注"), 1, false);

    // The next full hour of this desk's clock, a start the receptionist changes as the guest says.
    const QDateTime next = QDateTime::currentDateTime().addSecs(3600);
    // Date and hour come from the same moment, so midnight is handled: 14:20 gives 15:00 today,
    // 23:40 gives 00:00 on the next day.
    date_->setDate(next.date());
    time_->setTime(QTime(next.time().hour(), 0));

    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    QPushButton *member = platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("会员查询"), this);
    QPushButton *ok = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("确认"), this);
    QPushButton *order =
        platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("确认并点菜"), this);
    QPushButton *cancel = platform::NamedButton(QStringLiteral("Command3"), QStringLiteral("取消"), this);
    buttons->addWidget(member);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(order);
    buttons->addWidget(cancel);
    connect(member, &QPushButton::clicked, this, &ReservationForm::chooseMember);
    connect(ok, &QPushButton::clicked, this, [this] { save(); });
    connect(order, &QPushButton::clicked, this, &ReservationForm::saveAndOrder);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void ReservationForm::loadtaiwei() {
    ReservationTable table;
    if (ShownFailure(LoadReservationTable(tableKey, &table), this))
        return;
    number_->setText(table.found ? table.number : tableNumber.trimmed());
    seats_->setText(table.seats);
    // Waiter and guests are defaults: they are set only into an empty box, so calling this again
    // keeps what was typed.
    if (waiter_->text().trimmed().isEmpty())
        waiter_->setText(table.waiter);
    if (guests_->text().trimmed().isEmpty() && ReservationGuests(table.seats) > 0)
        guests_->setText(table.seats);
}

void ReservationForm::loadhuiyuan() {
    name_->setText(memberName.trimmed());
    mobile_->setText(mobile.trimmed());
    address_->setText(address.trimmed());
    telephone_->setText(telephone.trimmed());
    contact_->setText(contact.trimmed());
    note_->setText(note.trimmed());
}

void ReservationForm::chooseMember() {
    const std::optional<dining::TillMember> chosen = frontcounter::RunMemberQuery(this);
    if (!chosen || chosen->clears())
        return;
    ReservationMember member;
    // Only the key is taken from the query; the member is read anew by it. The fields change only
    // after that succeeded, so a failure or a member that is gone leaves the earlier choice whole.
    if (ShownFailure(LoadReservationMember(chosen->key, &member), this))
        return;
    if (!member.found) {
        ShowMessage(kReservationMemberGone, kInfo, this);
        return;
    }
    memberKey = member.key;
    memberName = member.name;
    mobile = member.mobile;
    address = member.address;
    telephone = member.telephone;
    contact = member.contact;
    note = member.note;
    loadhuiyuan();
}

// Rebuilds the time from hour and minute alone, so the seconds are 00: a box at 18:30 gives a text
// ending in 18:30:00.
QString ReservationForm::arrival() const {
    return QDateTime(date_->date(), QTime(time_->time().hour(), time_->time().minute()))
        .toString(kTimeFormat);
}

bool ReservationForm::write(QString *billKey) {
    ReservationRequest request;
    request.reservationKey = reservationKey;
    request.tableKey = tableKey;
    // The box is blank when loadtaiwei failed, as it returns before filling it; the opener's
    // tableNumber then stands in.
    request.tableNumber = number_->text().trimmed().isEmpty() ? tableNumber : number_->text();
    request.memberKey = memberKey;
    request.guests = guests_->text();
    request.arrival = arrival();
    request.waiter = waiter_->text();
    request.remark = remark_->text();
    request.booker = session::CurrentUser();
    const QString status = SaveReservation(request, billKey);
    if (!db::IsOk(status)) {
        ShowMessage(status, kInfo, this);
        return false;
    }
    // From here the form stands for a saved reservation: another write would send this key in
    // place of the empty one that marks a new reservation.
    reservationKey = *billKey;
    ShowMessage(QStringLiteral("预定成功！"), kInfo, this);
    CloseReservationPicker();
    return true;
}

bool ReservationForm::save() {
    QString billKey;
    if (!write(&billKey))
        return false;
    close();
    return true;
}

void ReservationForm::saveAndOrder() {
    // The right is asked for before write, so a refusal leaves no reservation behind.
    if (!session::Allowed(QStringLiteral("rt000126"), QStringLiteral("预定点菜"), this))
        return;
    QString billKey;
    if (!write(&billKey))
        return;
    const QString number =
        number_->text().trimmed().isEmpty() ? tableNumber.trimmed() : number_->text().trimmed();
    // The key that write returned is the bill to order on. This call comes back only when the bill
    // window has closed; the form is its parent and must live until then, so close() comes last.
    RunReceptionBillWindow({frontcounter::kBillModeReservation, tableKey.trimmed(), number, billKey}, this);
    close();
}

ReservationForm *NewReservationForm(QWidget *parent) {
    if (ReservationForm *open = Loaded().data()) {
        // Cleared before close(), so anything run by closing finds no loaded form. The old form is
        // deleted later, which does not touch the pointer to the new one.
        Loaded() = nullptr;
        open->close();
    }
    auto *form = new ReservationForm(parent);
    Loaded() = form;
    return form;
}

ReservationForm *LoadedReservationForm() {
    return Loaded().data();
}

} // namespace lumora::hostdesk
