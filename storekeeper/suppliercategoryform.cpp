/*
 * Lists the supplier categories and lets the user create, rename and delete them in one window.
 * The hidden key box is the state that everything turns on: empty means that a save makes a new
 * category, filled means that it renames the one with that key. Moving through the grid fills both
 * boxes, "新建" empties them, and each successful save or delete reads the list again through
 * refresh(). The row signal is connected before the first refresh(), so the first category fills
 * the boxes when the window opens.
 */
#include "storekeeper/suppliercategoryform.h"

#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"
#include "stock/suppliers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lumora::storekeeper {

using platform::NamedBox;
using platform::NamedButton;
using platform::NamedLabel;
using platform::ShownFailure;

namespace {

// The columns of the list: ugname, ugrfnbr.
constexpr int kName = 0, kKey = 1;

class SupplierCategoryForm : public QWidget {
public:
    SupplierCategoryForm() {
        setObjectName(QStringLiteral("供应商类别"));
        setWindowTitle(QStringLiteral("供应商类别"));
        auto *layout = new QVBoxLayout(this);
        auto *top = new QHBoxLayout;
        top->addWidget(new QLabel(QStringLiteral("类别名称"), this));
        name_ = NamedBox(QStringLiteral("Text11"), this);
        top->addWidget(name_, 1);
        // Never shown. It carries the key of the row on display to saveCategory().
        key_ = NamedBox(QStringLiteral("Text2"), this);
        key_->hide();
        QPushButton *create = NamedButton(QStringLiteral("Command1"), QStringLiteral("新建"), this);
        QPushButton *save = NamedButton(QStringLiteral("Command2"), QStringLiteral("保存"), this);
        QPushButton *remove = NamedButton(QStringLiteral("Command7"), QStringLiteral("删除"), this);
        QPushButton *exit = NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
        for (QPushButton *b : {create, save, remove, exit})
            top->addWidget(b);
        layout->addLayout(top);
        auto *count = NamedLabel(QStringLiteral("Label5"), QStringLiteral("共 0 条"), this);
        layout->addWidget(count);
        grid_ = new platform::ListGrid(QStringLiteral("DataGrid1"), count, this);
        layout->addWidget(grid_->view(), 1);

        connect(grid_, &platform::ListGrid::rowChanged, this, [this](int row) { showRow(row); });
        // Writes nothing. It only drops the key and the name, and the category comes into being
        // with the next save.
        connect(create, &QPushButton::clicked, this, [this] {
            key_->clear();
            name_->clear();
        });
        connect(save, &QPushButton::clicked, this, [this] { saveCategory(); });
        connect(remove, &QPushButton::clicked, this, [this] { deleteCategory(); });
        connect(exit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });

        refresh(QString());
    }

private:
    // The list again; the row of key (the first when none is given) becomes current.
    bool refresh(const QString &key) {
        QString status;
        const auto rows = stock::ReadSupplierCategoryList(&status);
        if (ShownFailure(status, this))
            return false;
        grid_->show(rows, {{QStringLiteral("类别名称"), 13800}, {QStringLiteral("电脑编号"), 0}});
        // An empty key asks for the first row. A key that the fresh list does not hold gives a
        // negative result from find(), which the next line also turns into row 0.
        const int row = key.isEmpty() ? 0 : grid_->find(kKey, key);
        grid_->setCurrentRow(row < 0 ? 0 : row);
        return true;
    }

    // Keeps the boxes in step with the current row. Both texts are trimmed, so padding in the
    // stored values does not end up in the boxes.
    void showRow(int row) {
        if (row < 0) {
            // The boxes no longer stand for a row of the list: a save makes a new category.
            key_->clear();
            // The name stays in its box here; deleteCategory() clears it itself when the last row
            // has gone.
            return;
        }
        key_->setText(grid_->text(row, kKey).trimmed());
        name_->setText(grid_->text(row, kName).trimmed());
    }

    void saveCategory() {
        // A name of blanks counts as empty. It is refused before anything is written, and the
        // cursor goes back to the box.
        if (name_->text().trimmed().isEmpty()) {
            platform::ShowMessage(stock::kSupplierCategoryNameEmpty, QStringLiteral("信息"), this);
            name_->setFocus();
            return;
        }
        // Receives the key of the saved category, so that refresh() can make its row current
        // again, for a new one as well as for a renamed one. When the save fails, neither the list
        // nor the boxes change and the user can correct the name.
        QString written;
        if (!ShownFailure(stock::SaveSupplierCategory(key_->text(), name_->text(), &written).status, this))
            refresh(written);
    }

    void deleteCategory() {
        if (grid_->currentRow() < 0)
            return;
        if (ShownFailure(stock::DeleteSupplierCategory(grid_->currentText(kKey)).status, this))
            return;
        // The deleted key is of no use for finding a row, so the first one becomes current. If
        // none is left, the boxes would still show the deleted category, hence the clearing. The
        // count is looked at only after a successful refresh, since a failed one leaves the old
        // rows.
        if (refresh(QString()) && grid_->rowCount() == 0) {
            key_->clear();
            name_->clear();
        }
    }

    QLineEdit *name_, *key_;
    platform::ListGrid *grid_;
};

} // namespace

QWidget *MakeSupplierCategoryForm() {
    return new SupplierCategoryForm;
}

} // namespace lumora::storekeeper
