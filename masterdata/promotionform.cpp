/*
 * Shows the item categories assigned to one promotion type and lets the user add or remove them.
 * names_ and keys_ are filled in step, so one index gives both the shown name and the key of a
 * type. Choosing a type moves keys_ and rereads its assignments, and each successful change does
 * the same reread, so the right-hand list comes from the database rather than from edits made on
 * screen.
 */
#include "masterdata/promotionform.h"

#include "db/status.h"
#include "masterdata/categorytable.h"
#include "masterdata/listform.h"
#include "masterdata/pickerframe.h"
#include "masterdata/promotiontable.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::masterdata {

using lumora::platform::ShowMessage;

PromotionForm::PromotionForm(QWidget *parent)
    : QWidget(parent), names_(new QComboBox(this)), keys_(new QComboBox(this)),
      grid_(new ListGrid(QStringLiteral("DataGrid2"), nullptr, this)), assigned_(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("促销商品管理"));
    setWindowTitle(QStringLiteral("促销管理"));
    SetUpPickerControls(names_, QStringLiteral("Combo1"), keys_, QStringLiteral("Combo2"), assigned_);

    auto *typeLabel = platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("促销类别"), this);
    auto *gridLabel = platform::NamedLabel(QStringLiteral("Label16"), QStringLiteral("所有商品类别"), this);
    auto *listLabel = platform::NamedLabel(QStringLiteral("Label3"), QStringLiteral("促销商品类别"), this);
    const PickerButtons buttons = MakePickerButtons(this);

    auto *left = new QVBoxLayout;
    left->addWidget(gridLabel);
    left->addWidget(grid_->view(), 1);
    auto *right = new QVBoxLayout;
    right->addWidget(listLabel);
    right->addWidget(assigned_, 1);
    LayOutPicker(this, typeLabel, names_, buttons, left, 1, right, 1);

    // These connections exist before load() runs, which is why load() has to block the signals of
    // names_ while it fills it.
    connect(names_, &QComboBox::currentIndexChanged, this, &PromotionForm::typeChosen);
    connect(buttons.add, &QPushButton::clicked, this, &PromotionForm::assignCurrent);
    connect(buttons.remove, &QPushButton::clicked, this, &PromotionForm::removeSelected);
    assigned_->setColumnCount(2);
    assigned_->setHeaderLabels({QStringLiteral("商品类别"), QStringLiteral("促销类别")});
    assigned_->setColumnWidth(0, 3500 / 15);
    assigned_->setColumnWidth(1, 2400 / 15);
    load();
}

void PromotionForm::load() {
    QString status;
    const auto types = promotion::LoadTypes(&status);
    if (platform::ShownFailure(status, this))
        return;
    {
        // The first addItem on an empty combo box makes it current and emits currentIndexChanged.
        // Unblocked, typeChosen would run before keys_ had its matching entry and would read the
        // assignments of an empty key.
        const QSignalBlocker blocker(names_);
        names_->clear();
        keys_->clear();
        for (const QVariantList &row : types->rows()) {
            names_->addItem(row.value(1).toString());
            keys_->addItem(row.value(0).toString());
        }
    }
    // Without a type there is nothing to assign to, so the category grid is not loaded either and
    // assignCurrent finds no rows.
    if (names_->count() == 0) {
        ShowMessage(QStringLiteral("请您先维护促销类别！"), QStringLiteral("信息"), this);
        return;
    }
    // Called by hand because the blocked signal never announced the first type.
    typeChosen(0);
    const auto categories = category::LoadMenuCategories(true, &status);
    if (platform::ShownFailure(status, this))
        return;
    // Column 0 has width 0: the key stays out of sight, yet assignCurrent reads it from there.
    grid_->show(categories, {{QStringLiteral("编号"), 0}, {QStringLiteral("类别名称"), 5600}});
    grid_->setCurrentRow(0);
}

// A combo box reports index -1 when it has no current entry; that must not reach keys_.
void PromotionForm::typeChosen(int index) {
    if (index < 0 || names_->count() == 0)
        return;
    keys_->setCurrentIndex(index);
    readAssignments();
}

// The list is cleared before the query, so a failed read leaves it empty instead of showing
// another type's rows. Each item carries its assignment key in UserRole for removeSelected, and a
// running tag (a1, a2 and so on) in the next role.
void PromotionForm::readAssignments() {
    assigned_->clear();
    QString status;
    const auto rows = promotion::LoadAssignments(keys_->currentText(), &status);
    if (platform::ShownFailure(status, this))
        return;
    int position = 0;
    for (const QVariantList &row : rows->rows()) {
        auto *item =
            new QTreeWidgetItem(assigned_, {row.value(1).toString(), row.value(2).toString().trimmed()});
        item->setData(0, Qt::UserRole, row.value(0).toString().trimmed());
        item->setData(0, Qt::UserRole + 1, QStringLiteral("a%1").arg(++position));
    }
}

void PromotionForm::assignCurrent() {
    if (grid_->rowCount() == 0) {
        readAssignments();
        return;
    }
    if (grid_->currentRow() < 0)
        grid_->setCurrentRow(0);
    const int row = grid_->currentRow();
    // A pair that is assigned already also answers OK, so the grid moves on in that case too and
    // repeated clicks walk down the categories.
    const QString status = promotion::Assign(keys_->currentText(), grid_->text(row, 0));
    if (platform::ShownFailure(status, this))
        return;
    grid_->setCurrentRow(row + 1); // after the last row the grid stands after its end
    readAssignments();
}

// The keys go to one transaction, so either all the selected assignments disappear or none do.
// With nothing selected no delete runs and the list is just read again.
void PromotionForm::removeSelected() {
    QStringList keys;
    for (int i = 0; i < assigned_->topLevelItemCount(); ++i)
        if (assigned_->topLevelItem(i)->isSelected())
            keys << assigned_->topLevelItem(i)->data(0, Qt::UserRole).toString();
    const QString status = promotion::RemoveAssignments(keys);
    if (platform::ShownFailure(status, this))
        return;
    readAssignments();
}

// The form has no parent, so whoever calls this must take ownership of it.
QWidget *OpenPromotionAssignments() {
    return new PromotionForm;
}

} // namespace lumora::masterdata
