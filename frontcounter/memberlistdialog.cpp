/*
 * Lets the cashier choose one member among those sharing a card number and settles whether that
 * member counts as identified by card. fill() must run before the window is shown: it keeps the
 * cards and the password state that confirm() needs later, and puts the matching members in the
 * grid. confirm() takes the current row, looks through the kept cards for those of that member and
 * opens the password window if they are all locked. The column layout is shared with the member
 * query.
 */
#include "frontcounter/memberlistdialog.h"

#include "frontcounter/membercarddialog.h"
#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableView>

namespace lumora::frontcounter {

namespace {

QRect twips(int left, int top, int width, int height) {
    const int t = platform::kTwipsPerPixel;
    return {left / t, top / t, width / t, height / t};
}

} // namespace

// The last four columns have width 0: their values stay in the record set, out of the cashier's
// sight.
QVector<platform::GridColumn> MemberGridColumns(bool query) {
    return {{QStringLiteral("会员名称"), query ? 1800 : 1000},
            {QStringLiteral("会员类型"), 1000},
            {QStringLiteral("卡类型"), 1000},
            {QStringLiteral("余额"), 800},
            {QStringLiteral("积分"), 800},
            {QStringLiteral("折扣率"), 800},
            {QStringLiteral("积分标准"), 1000},
            {QStringLiteral("挂帐额度"), 1000},
            {QStringLiteral("电话"), query ? 1500 : 1000},
            {QStringLiteral("手机"), query ? 1500 : 1000},
            {QStringLiteral("电子邮件"), 2000},
            {QStringLiteral("联系人"), 1000},
            {QStringLiteral("生日"), 1000},
            {QStringLiteral("建档日期"), 1000},
            {QStringLiteral("地址"), 4000},
            {QStringLiteral("备注"), 4000},
            {QStringLiteral("经手人"), 800},
            {QStringLiteral("经手人电脑编号"), 0},
            {QStringLiteral("会员电脑编号"), 0},
            {QStringLiteral("卡类型电脑编号"), 0},
            {QStringLiteral("会员类型电脑编号"), 0}};
}

MemberListDialog::MemberListDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("会员列表"));
    setWindowTitle(QStringLiteral("会员列表"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(10665 / platform::kTwipsPerPixel, 6375 / platform::kTwipsPerPixel);
    platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("共有记录"), this)
        ->setGeometry(twips(300, 300, 795, 255));
    count_ = platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("0 条："), this);
    count_->setGeometry(twips(1080, 300, 1755, 255));
    grid_ = new platform::ListGrid(QStringLiteral("DataGrid1"), nullptr, this);
    grid_->view()->setGeometry(twips(300, 600, 10005, 5055));
    grid_->view()->setFont(QFont(QStringLiteral("宋体")));
    QPushButton *ok = platform::NamedButton(QStringLiteral("Command5"), QStringLiteral("确认"), this);
    ok->setGeometry(twips(8160, 5760, 1095, 400));
    ok->setDefault(true);
    QPushButton *cancel = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("取消"), this);
    cancel->setGeometry(twips(9240, 5760, 1095, 400));
    connect(ok, &QPushButton::clicked, this, &MemberListDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void MemberListDialog::fill(const QString &cardNumber, const QVector<dining::TillCard> &cards,
                            bool passwordChecked) {
    cardNumber_ = cardNumber;
    cards_ = cards;
    passwordChecked_ = passwordChecked;
    std::shared_ptr<db::RecordSet> found;
    if (platform::ShownFailure(dining::ListCardMembers(cardNumber, &found), this))
        return;
    // Only the members of the cards in hand: the list never offers a member the card window did not find.
    QSet<QString> members;
    // A member with two cards of this number enters the set once.
    for (const dining::TillCard &card : cards)
        members.insert(card.member.key);
    QVector<QVariantList> rows;
    for (const QVariantList &row : found->rows())
        if (members.contains(row.value(dining::kMemberKey).toString().trimmed()))
            rows.append(row);
    grid_->show(std::make_shared<db::RecordSet>(found->columns(), rows), MemberGridColumns(false));
    grid_->setCurrentRow(0);
    // Counts the rows kept by the filter, not those read: with 5 read and 2 kept it shows 2.
    count_->setText(QStringLiteral("%1 条：").arg(rows.size()));
}

void MemberListDialog::confirm() {
    const int row = grid_->currentRow();
    // Without a current row the window stays open but the clearing member is already set, so
    // closing it now hands that over.
    if (row < 0) {
        chosen_ = dining::TillMember{};
        return;
    }
    dining::TillMember member = dining::MemberOfRow(grid_->rows(), row);
    // The member's card of this number identifies the member when it has no password or its
    // password was typed; otherwise its password is asked now. A member without it may collect
    // points and discounts, but not pay by card.
    const dining::TillCard *open = nullptr;
    bool locked = false;
    // One open card is enough, whatever the order: with a locked card first and an open one
    // second, locked is set, then open is found and wins below.
    for (const dining::TillCard &card : cards_) {
        if (card.member.key != member.key)
            continue;
        if (passwordChecked_ || !card.hasPassword) {
            open = &card;
            break;
        }
        locked = true;
    }
    if (open) {
        member = MemberByCard(*open);
    } else if (locked) {
        // The member's key restricts the check to that member's cards, so the password of another
        // holder of the number does not fit here.
        MemberPasswordDialog password(cardNumber_, member.key, this);
        password.exec();
        // A wrong password leaves a value in chosen() too, so byCard has to be tested as well.
        // Failing that, the row's member stands, without identification by card.
        if (password.chosen() && password.chosen()->byCard)
            member = *password.chosen();
    }
    chosen_ = member;
    accept();
}

} // namespace lumora::frontcounter
