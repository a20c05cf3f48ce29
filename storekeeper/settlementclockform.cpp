// 结算时间设置: the day of the month and the time of day at which the stock months close.
#include "platform/controls.h"
#include "platform/messages.h"
#include "stock/settlementclock.h"
#include "storekeeper/storeforms.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace lumora::storekeeper {

namespace {

// Shows the stored closing day and time when it opens and saves both boxes together. The boxes do
// no checking of their own: the status of the save decides the focus, the message and whether the
// values are read again.
class SettlementClockForm : public QWidget {
public:
    SettlementClockForm() {
        setObjectName(QStringLiteral("结算时间设置"));
        setWindowTitle(QStringLiteral("结算时间设置"));
        auto *layout = new QGridLayout(this);
        layout->addWidget(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("结算日期"), this), 0,
                          0);
        day_ = platform::NamedBox(QStringLiteral("Text1"), this);
        // Only a hint: text() stays empty while it shows, so an untouched box is saved as an empty
        // string, not as this text.
        day_->setPlaceholderText(QStringLiteral("01-31"));
        layout->addWidget(day_, 0, 1);
        layout->addWidget(platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("结算时间"), this), 1,
                          0);
        time_ = platform::NamedBox(QStringLiteral("Text2"), this);
        time_->setPlaceholderText(QStringLiteral("23:59:59"));
        layout->addWidget(time_, 1, 1);
        auto *set = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("设置"), this);
        auto *exit = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("退出"), this);
        layout->addWidget(set, 2, 0);
        layout->addWidget(exit, 2, 1);
        layout->setRowStretch(3, 1);
        layout->setColumnStretch(2, 1);
        connect(set, &QPushButton::clicked, this, [this] { save(); });
        connect(exit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });

        stock::SettlementClock clock;
        // ReadSettlementClock needs no stock:: because the type of its argument leads the compiler
        // to that namespace. A failed read leaves the boxes empty, but the window is already built
        // and connected.
        if (platform::ShownFailure(ReadSettlementClock(&clock), this))
            return;
        day_->setText(clock.day);
        time_->setText(clock.time);
    }

private:
    void save() {
        const QString status = stock::SaveSettlementClock(day_->text(), time_->text());
        // The focus moves before the message, so the user returns to the box at fault once it is
        // closed. Any other failure leaves the focus where it was.
        if (status == stock::kNoSettlementDay || status == stock::kBadSettlementDay)
            day_->setFocus();
        else if (status == stock::kNoSettlementTime || status == stock::kBadSettlementTime)
            time_->setFocus();
        if (platform::ShownFailure(status, this))
            return;
        // As stored: the day with two digits, the time with seconds.
        stock::SettlementClock clock;
        // A failure of this second read is shown but does not end the method: the save has
        // succeeded, so the typed text stays and the success message still follows.
        if (!platform::ShownFailure(ReadSettlementClock(&clock), this)) {
            day_->setText(clock.day);
            time_->setText(clock.time);
        }
        platform::ShowMessage(QStringLiteral("设置成功！"), QStringLiteral("信息"), this);
    }

    QLineEdit *day_, *time_;
};

} // namespace

QWidget *MakeSettlementClockForm() {
    return new SettlementClockForm;
}

} // namespace lumora::storekeeper
