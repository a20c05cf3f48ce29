/*
 * Two modal dialogs for dishes: one moves an item to another category, the other changes the two
 * quantities of a set menu row. Each takes its row's key and a callback at construction, and its
 * confirm() checks the input, writes, runs the callback and only then accepts. A refused value or
 * a failed write leaves the dialog open, so the user can correct it or cancel. RunModal shows a
 * dialog either through exec() or through a runner installed with SetDialogRunner.
 */
#include "masterdata/itemdialogs.h"

#include "db/status.h"
#include "masterdata/categorytable.h"
#include "masterdata/itemtable.h"
#include "masterdata/listform.h"
#include "masterdata/setmenutable.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace lumora::masterdata {

using lumora::platform::ShowMessage;

namespace {
// A function-local static, created at first use and empty until SetDialogRunner fills it; RunModal
// takes an empty runner to mean exec().
DialogRunner &runner() {
    static DialogRunner r;
    return r;
}

QLineEdit *greyNameBox(const QString &name, QWidget *parent) {
    auto *box = new QLineEdit(name, parent);
    box->setReadOnly(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    box->setPalette(p);
    return box;
}
} // namespace

void FitToDishName(QLineEdit *box) {
    // Ten of the widest characters a name has, those of the menu's own script.
    platform::FitBoxToText(box, QString(kDishNameCharacters, QChar(0x56FD)));
}

// The swap leaves the former runner in r, so the caller gets it back and can restore it later.
DialogRunner SetDialogRunner(DialogRunner r) {
    std::swap(runner(), r);
    return r;
}

void RunModal(QDialog *dialog) {
    if (runner())
        runner()(dialog);
    else
        dialog->exec();
}

CategoryChangeDialog::CategoryChangeDialog(const QString &itemKey, const QString &itemName,
                                           std::function<void()> moved, QWidget *parent)
    : QDialog(parent), itemKey_(itemKey), moved_(std::move(moved)),
      grid_(new ListGrid(QStringLiteral("DataGrid1"), nullptr, this)) {
    setObjectName(QStringLiteral("frmglb"));
    setWindowTitle(QStringLiteral("更改商品类别"));
    auto *name = greyNameBox(itemName, this);
    name->setObjectName(QStringLiteral("Text1"));
    FitToDishName(name);
    auto *ok = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("确认"), this);
    auto *cancel = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("取消"), this);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("商品名称"), this));
    top->addWidget(name, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("商品类别"), this));
    layout->addWidget(grid_->view(), 1);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CategoryChangeDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    load();
}

void CategoryChangeDialog::load() {
    QString status;
    const auto rows = category::LoadMenuCategories(true, &status);
    // A failed load leaves the grid without rows, and confirm() then does nothing.
    if (platform::ShownFailure(status, this))
        return;
    // Width 0 hides the category key, but it stays in column 0, where confirm() reads it.
    grid_->show(rows, {{QStringLiteral("编号"), 0}, {QStringLiteral("商品类别"), 3600}});
    grid_->setCurrentRow(0);
}

void CategoryChangeDialog::confirm() {
    if (grid_->rowCount() == 0)
        return;
    // Without a current row the index is -1, and max() turns it into 0, the first category. The
    // row count test above guarantees that this row exists.
    const QString category = grid_->text(std::max(grid_->currentRow(), 0), 0);
    const QString status = MoveItemToCategory(itemKey_, category);
    if (platform::ShownFailure(status, this))
        return;
    ShowMessage(QStringLiteral("改类别成功！"), QStringLiteral("信息"), this);
    // The callback runs after the move is stored and while the dialog is still open, so the caller
    // can refresh its list before accept() closes it.
    if (moved_)
        moved_();
    accept();
}

QuantityDialog::QuantityDialog(const QString &rowKey, const QString &name, const QString &quantity,
                               const QString &quantity2, std::function<void()> saved, QWidget *parent)
    : QDialog(parent), rowKey_(rowKey), saved_(std::move(saved)), quantity_(new QLineEdit(quantity, this)),
      quantity2_(new QLineEdit(quantity2, this)) {
    setObjectName(QStringLiteral("更改数量"));
    setWindowTitle(QStringLiteral("更改数量"));
    auto *nameBox = greyNameBox(name, this);
    nameBox->setObjectName(QStringLiteral("Text2"));
    FitToDishName(nameBox);
    quantity_->setObjectName(QStringLiteral("Text5"));
    quantity2_->setObjectName(QStringLiteral("Text1"));
    auto *ok = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("确认"), this);
    ok->setDefault(true);
    auto *cancel = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("取消"), this);
    // Without this, "取消" would become the default button while it has the focus; now Enter in the
    // dialog still means "确认".
    cancel->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("商品名称"), this), 0, 0);
    grid->addWidget(nameBox, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("数量"), this), 1, 0);
    grid->addWidget(quantity_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("辅助数量"), this), 2, 0);
    grid->addWidget(quantity2_, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    setTabOrder(nameBox, quantity_);
    setTabOrder(quantity_, quantity2_);
    setTabOrder(quantity2_, ok);
    setTabOrder(ok, cancel);
    nameBox->setFocus(); // the quantities keep their values until the user enters them
    // Installed only after the focus went to the name box, and needed for eventFilter() to see the
    // focus events of these two boxes.
    quantity_->installEventFilter(this);
    quantity2_->installEventFilter(this);
    connect(ok, &QPushButton::clicked, this, &QuantityDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool QuantityDialog::eventFilter(QObject *watched, QEvent *event) {
    // Entering a quantity box empties it, so the user types the new value.
    if (event->type() == QEvent::FocusIn && (watched == quantity_ || watched == quantity2_))
        static_cast<QLineEdit *>(watched)->clear();
    // The event is passed on after clearing, so the box still handles its own focus change and
    // shows the cursor.
    return QDialog::eventFilter(watched, event);
}

void QuantityDialog::keyPressEvent(QKeyEvent *event) {
    // The key must be dropped before the base class sees it, since QDialog rejects on Escape.
    // Other keys pass on, so Enter still reaches the default button.
    if (event->key() == Qt::Key_Escape)
        return; // only "取消" closes it
    QDialog::keyPressEvent(event);
}

void QuantityDialog::confirm() {
    const auto quantity = NonZeroQuantity(quantity_->text());
    // Two cases share this branch: no usable value gives kQuantityRefused, while one that reads as
    // negative, such as -2, gives kSetQuantityNegative. The null test comes first, so isNegative()
    // is called only on a real value.
    if (!quantity || quantity->isNegative()) {
        ShowMessage(quantity ? kSetQuantityNegative : kQuantityRefused, QStringLiteral("信息"), this);
        quantity_->setFocus();
        return;
    }
    const auto quantity2 = NonZeroQuantity(quantity2_->text());
    if (!quantity2) {
        ShowMessage(kQuantity2Refused, QStringLiteral("信息"), this);
        quantity2_->setFocus();
        return;
    }
    // Both quantities go out in one call, after both have passed, so a bad second value never
    // leaves the first one stored alone.
    const QString status = ChangeSetQuantities(rowKey_, *quantity, *quantity2);
    if (platform::ShownFailure(status, this))
        return;
    if (saved_)
        saved_();
    accept();
}

} // namespace lumora::masterdata
