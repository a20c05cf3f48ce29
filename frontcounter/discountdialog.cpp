/*
 * Runs a modal dialog that edits the discount rate of one bill line. It starts from the line's
 * present rate, lets two arrows move it by one, and on confirmation sends it to the dining layer
 * with the current user's key. The rate is held only as the text of its box, so stepping and
 * confirming each parse that text afresh.
 */
#include "frontcounter/discountdialog.h"

#include "db/status.h"
#include "dining/billheader.h"
#include "dining/checkoutamounts.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "session/session.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumora::frontcounter {

namespace {

// The class adds no signals and connects through lambdas and member pointers, so it works without
// Q_OBJECT.
class LineDiscountDialog : public QDialog {
public:
    LineDiscountDialog(const QString &billKey, const QString &lineKey, const QString &itemName,
                       QWidget *parent)
        : QDialog(parent), billKey_(billKey), lineKey_(lineKey),
          name_(platform::NamedBox(QStringLiteral("Text2"), this)),
          rate_(platform::NamedBox(QStringLiteral("Text5"), this)) {
        setObjectName(QStringLiteral("打折"));
        setWindowTitle(QStringLiteral("打折"));
        auto *layout = new QVBoxLayout(this);
        auto *grid = new QGridLayout;
        grid->addWidget(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("商品名称"), this), 0,
                        0);
        grid->addWidget(name_, 0, 1, 1, 2);
        grid->addWidget(platform::NamedLabel(QStringLiteral("Label5"), QStringLiteral("折扣率%"), this), 1,
                        0);
        grid->addWidget(rate_, 1, 1);
        auto *spinner = new QWidget(this);
        spinner->setObjectName(QStringLiteral("UpDown1"));
        auto *spin = new QVBoxLayout(spinner);
        spin->setContentsMargins(0, 0, 0, 0);
        spin->setSpacing(0);
        QToolButton *up = platform::NamedArrow(QStringLiteral("UpDown1Up"), Qt::UpArrow, spinner);
        QToolButton *down = platform::NamedArrow(QStringLiteral("UpDown1Down"), Qt::DownArrow, spinner);
        spin->addWidget(up);
        spin->addWidget(down);
        grid->addWidget(spinner, 1, 2);
        layout->addLayout(grid);
        QPushButton *ok =
            platform::AddConfirmRow(this, layout, QStringLiteral("Command1"), QStringLiteral("Command2"));
        name_->setReadOnly(true);
        name_->setText(itemName);
        QString shown;
        // When the rate cannot be read the box is left unset, but the dialog still opens and a
        // rate can be typed.
        if (!platform::ShownFailure(dining::LineRateText(lineKey_, &shown), this))
            rate_->setText(shown);
        connect(up, &QToolButton::clicked, this, [this] { step(+1); });
        connect(down, &QToolButton::clicked, this, [this] { step(-1); });
        connect(ok, &QPushButton::clicked, this, &LineDiscountDialog::confirm);
    }

private:
    // Going by whole rates, 100 steps down to 99 but not up, and 1 steps up to 2 but not down. A
    // typed rate below 1 or above 100, such as 150, is moved by neither arrow. Text that does not
    // parse is reported and left in the box.
    void step(int direction) {
        const auto rate = dining::ReadRate(rate_->text());
        if (!rate) {
            platform::ShowMessage(dining::kStepNotNumber, QStringLiteral("信息"), this);
            rate_->setFocus();
            return;
        }
        const db::Rate one = db::Rate::Whole(1), hundred = db::Rate::Whole(100);
        if (direction < 0 && *rate > one && *rate <= hundred)
            rate_->setText((*rate - one).text());
        else if (direction > 0 && *rate >= one && *rate < hundred)
            rate_->setText((*rate + one).text());
    }

    // Only the parse is checked here; the limits are judged by ApplyLineRate. Any failure keeps
    // the dialog open with the typed text, and focus returns to the box when the rate itself was
    // at fault.
    void confirm() {
        const auto rate = dining::ReadRate(rate_->text());
        if (!rate) {
            platform::ShowMessage(dining::kStepNotNumber, QStringLiteral("信息"), this);
            rate_->setFocus();
            return;
        }
        const QString status = dining::ApplyLineRate(billKey_, lineKey_, *rate, session::CurrentUser().key);
        if (!db::IsOk(status)) {
            platform::ShowMessage(status, QStringLiteral("信息"), this);
            if (status == dining::kDiscountOutOfRange)
                rate_->setFocus();
            return;
        }
        // Reached only after an OK status, so acceptance tells RunLineDiscount that the rate was
        // applied.
        accept();
    }

    QString billKey_, lineKey_;
    QLineEdit *name_;
    QLineEdit *rate_;
};

} // namespace

bool RunLineDiscount(const QString &billKey, const QString &lineKey, const QString &itemName,
                     QWidget *parent) {
    LineDiscountDialog dialog(billKey, lineKey, itemName, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace lumora::frontcounter
