// 更改数量与单价 and 更改数量.
#include "storekeeper/voucherdialog.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "storekeeper/stockfigures.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::storekeeper {

using platform::NamedBox;
using platform::NamedLabel;

// One class serves both dialogs: withPrice decides the caption, the number of boxes and their
// object names. Without it price_ stays nullptr, and the other methods test that pointer before
// they touch the price.
LineChangeDialog::LineChangeDialog(bool withPrice, const stock::StagingOwner &owner, QWidget *parent)
    : QDialog(parent), withPrice_(withPrice), owner_(owner) {
    const QString caption = withPrice ? QStringLiteral("更改数量与单价") : QStringLiteral("更改数量");
    setObjectName(caption);
    setWindowTitle(caption);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    int row = 0;
    // Puts a label and its box on the same grid row; the row advances with the box, so the order
    // of the calls is the order on screen.
    auto add = [&](const QString &labelName, const QString &label, const QString &boxName) {
        grid->addWidget(NamedLabel(labelName, label, this), row, 0);
        QLineEdit *box = NamedBox(boxName, this);
        grid->addWidget(box, row++, 1);
        return box;
    };
    name_ = add(QStringLiteral("Label1"), QStringLiteral("商品名称"), QStringLiteral("Text2"));
    // The name is for reading alone. It takes no focus and gets no event filter, so it keeps its
    // text while the entry boxes empty themselves.
    name_->setReadOnly(true);
    name_->setFocusPolicy(Qt::NoFocus);
    QPalette grey = name_->palette();
    grey.setColor(QPalette::Base, palette().color(QPalette::Button));
    name_->setPalette(grey);
    if (withPrice) {
        quantity_ = add(QStringLiteral("Label5"), QStringLiteral("数量"), QStringLiteral("Text5"));
        price_ = add(QStringLiteral("Label2"), QStringLiteral("单价"), QStringLiteral("Text1"));
        quantity2_ = add(QStringLiteral("Label3"), QStringLiteral("辅助数量"), QStringLiteral("Text3"));
    } else {
        // Text1 is the quantity here but the unit price in the other dialog, so a lookup by object
        // name has to know which of the two is open.
        quantity_ = add(QStringLiteral("Label5"), QStringLiteral("数量"), QStringLiteral("Text1"));
        quantity2_ = add(QStringLiteral("Label2"), QStringLiteral("辅助数量"), QStringLiteral("Text3"));
    }
    for (QLineEdit *box : {quantity_, price_, quantity2_})
        if (box)
            box->installEventFilter(this);
    QPushButton *ok = platform::AddConfirmRow(this, layout);
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    if (price_)
        setTabOrder(quantity_, price_), setTabOrder(price_, quantity2_);
    else
        setTabOrder(quantity_, quantity2_);
    // This focus takes effect once the dialog is shown, after fill(), so the filter empties the
    // quantity that fill() wrote and the user types a new one.
    quantity_->setFocus();
}

// Must run before the dialog is shown: text set later would overwrite what the user typed. A price
// passed to the dialog without a price box is ignored.
void LineChangeDialog::fill(const QString &name, const QString &quantity, const QString &quantity2,
                            const QString &price) {
    name_->setText(name);
    quantity_->setText(quantity);
    quantity2_->setText(quantity2);
    if (price_)
        price_->setText(price);
}

// Clears an entry box as focus arrives and then passes the event on, so the box still handles its
// focus as usual.
bool LineChangeDialog::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusIn)
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            box->clear();
    return QDialog::eventFilter(watched, event);
}

// Setting the focus back also empties the refused box through eventFilter(), so the user retypes
// the value instead of correcting it. The result is false in every case.
bool LineChangeDialog::refuse(const QString &message, QLineEdit *box) {
    platform::ShowMessage(message, QStringLiteral("信息"), this);
    box->setFocus();
    return false;
}

void LineChangeDialog::confirm() {
    struct Check {
        QLineEdit *box;
        QString empty, notNumber, outOfRange;
        bool positive; // above 0; otherwise not below 0
    };
    // A count may be 0: only a negative one is refused.
    const bool count = stock::QuantityRuleOf(owner_.type) == stock::QuantityRule::Count;
    // The order here fixes the meaning of values[] below: 0 is the quantity, 1 the second
    // quantity, 2 the price. It differs from the tab order, where the price comes second. With the
    // Count rule a quantity of 0 passes and -1 is refused; under another rule 0 is refused too.
    QVector<Check> checks{{quantity_, QStringLiteral("请输入数量！"), QStringLiteral("数量不是数字！"),
                           count ? stock::kCountNegative : stock::kQuantityNotPositive, !count},
                          {quantity2_, QStringLiteral("请输入辅助数量！"),
                           QStringLiteral("辅助数量不是数字！"), stock::kQuantity2Negative, false}};
    if (price_)
        checks.append({price_, QStringLiteral("请输入单价！"), QStringLiteral("单价不是数字！"),
                       stock::kPriceNegative, false});
    QVector<db::UnitCost> values;
    // Stops at the first box that fails, so the user sees one message at a time and nothing is
    // written until all the boxes have passed.
    for (const Check &c : checks) {
        const QString text = c.box->text().trimmed();
        if (text.isEmpty())
            return void(refuse(c.empty, c.box));
        const auto value = db::UnitCost::ParseTyped(text);
        if (!value)
            return void(refuse(c.notNumber, c.box));
        if (c.positive ? value->units() <= 0 : value->units() < 0)
            return void(refuse(c.outOfRange, c.box));
        values << *value;
    }
    // Without a price box nullopt is passed, which keeps "no price entered" apart from a price of
    // 0.
    const db::Outcome out = ChangeStagedLine(owner_, linekey, values[0], values[1],
                                             price_ ? std::optional<db::UnitCost>(values[2]) : std::nullopt);
    // A failed write leaves the dialog open with its values, so the user can try again or cancel.
    if (!out.ok()) {
        platform::ShowMessage(out.status, QStringLiteral("信息"), this);
        return;
    }
    accept();
}

void ChangeLines(const QVector<stock::StagedLine> &selected, const stock::StagingOwner &owner, bool withPrice,
                 QWidget *parent) {
    // The result of exec() is not looked at: cancelling one line leaves that line alone, and the
    // dialog for the next one still opens.
    for (const stock::StagedLine &line : selected) {
        // A fresh dialog for every line, as it was designed.
        LineChangeDialog dialog(withPrice, owner, parent);
        dialog.linekey = line.key;
        if (withPrice)
            dialog.fill(line.name, stock::ShownQuantity(line.quantity),
                        line.hasQuantity2 ? stock::ShownQuantity(line.quantity2) : QString(),
                        ShownNumber(line.price));
        else
            dialog.fill(line.name, QString(), QStringLiteral("0"));
        dialog.exec();
        QApplication::processEvents();
    }
}

} // namespace lumora::storekeeper
