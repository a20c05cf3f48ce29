/*
 * Lets the user pick a free table and puts a checked-out bill back on it. RunBillRestore() gives
 * the form its bill, fills the list and runs it modally. The list's selection feeds choose(),
 * which keeps the key and number of the table that Command2_Click() then asks about and passes to
 * dining::RestoreBill(). An empty tableKey_ means that no table is chosen.
 */
#include "frontcounter/billrestoreform.h"

#include "dining/billrecords.h"
#include "dining/billrestore.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/sharingwindow.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::frontcounter {

BillRestoreForm::BillRestoreForm(QWidget *parent)
    : QDialog(parent), tables_(new QListWidget(this)),
      ok_(platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("确认"), this)) {
    setObjectName(QStringLiteral("frmzhangdanhuifu"));
    setWindowTitle(QStringLiteral("帐单恢复"));
    tables_->setObjectName(QStringLiteral("ListView1"));
    tables_->setViewMode(QListView::IconMode);
    tables_->setIconSize(QSize(48, 48));
    tables_->setResizeMode(QListView::Adjust);
    tables_->setMovement(QListView::Static);
    // The division is between whole numbers, so 1300 / 15 gives cells 86 pixels wide.
    tables_->setGridSize(QSize(1300 / 15, 80));
    QPushButton *cancel = platform::NamedButton(QStringLiteral("Command6"), QStringLiteral("取消"), this);
    // Push buttons in a dialog are auto-default and would take over Enter when focused. Switched
    // off here, Enter stays with the confirm button.
    cancel->setAutoDefault(false);
    ok_->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(platform::NamedLabel(QStringLiteral("Label14"), QStringLiteral("请选择台位"), this));
    layout->addWidget(tables_, 1);
    layout->addLayout(buttons);
    resize(520, 360);

    connect(ok_, &QPushButton::clicked, this, &BillRestoreForm::Command2_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The chosen table is the selected one: the list's focus alone marks an item current without
    // choosing it.
    connect(tables_, &QListWidget::itemSelectionChanged, this, [this] {
        const auto selected = tables_->selectedItems();
        choose(selected.isEmpty() ? nullptr : selected.first());
    });
    // Enter in the list reaches the default button "确认".
    connect(tables_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // The item is chosen directly, so the click that follows doesn't depend on the selection
        // signal having run for it.
        choose(item);
        Command2_Click();
    });
}

// Has to come before listtaiwei(), which reads the tables by originalTable_ and compares keys with
// it exactly; the trim removes padding that would spoil that comparison.
void BillRestoreForm::setBill(const QString &billKey, const QString &originalTable) {
    billKey_ = billKey.trimmed();
    originalTable_ = originalTable.trimmed();
}

void BillRestoreForm::listtaiwei() {
    tables_->clear();
    // Dropping the choice before the read means a failure leaves an empty list and no table that
    // could still be confirmed.
    choose(nullptr);
    QVector<dining::RestoreTable> tables;
    if (platform::ShownFailure(ListRestoreTables(originalTable_, &tables), this))
        return;
    for (const dining::RestoreTable &table : tables) {
        auto *item = new QListWidgetItem(TableStatePicture(dining::kTableFree), table.number, tables_);
        item->setData(kTagRole, table.key);
        item->setData(kPictureRole, dining::kTableFree);
        // Making the item current also selects it, and the selection signal then runs choose(), so
        // key and number follow without a call here.
        if (table.key == originalTable_)
            tables_->setCurrentItem(item); // only the bill's own table comes chosen
    }
}

void BillRestoreForm::choose(QListWidgetItem *item) {
    tableKey_ = item ? item->data(kTagRole).toString() : QString();
    tableNumber_ = item ? item->text() : QString();
}

// Without a table, on a refused question or after a failed restore the form stays open, and the
// user can choose again.
void BillRestoreForm::Command2_Click() {
    if (tableKey_.isEmpty()) {
        platform::ShowMessage(dining::kRestoreNeedsTable, QStringLiteral("信息"), this);
        return;
    }
    if (platform::AskQuestion(
            QStringLiteral("您确认将帐单编号为") + billKey_ + QStringLiteral("的帐单恢复到台位号为") +
                tableNumber_ + QStringLiteral("的台位上吗？"),
            QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("信息"), this) != QMessageBox::Ok)
        return;
    if (platform::ShownFailure(dining::RestoreBill(billKey_, tableKey_), this))
        return;
    // Set only once the restore has succeeded, so RunBillRestore() answers false after a cancel.
    restored_ = true;
    RefreshMap();
    platform::ShowMessage(QStringLiteral("帐单恢复成功！"), QStringLiteral("信息"), this);
    accept();
}

bool RunBillRestore(const QString &billKey, const QString &tableKey, QWidget *parent) {
    BillRestoreForm form(parent);
    form.setBill(billKey, tableKey);
    form.listtaiwei();
    form.exec();
    return form.restored();
}

} // namespace lumora::frontcounter
