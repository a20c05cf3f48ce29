// 商品类别: the storeroom's own item categories, and the menu categories whose items the storeroom
// also stocks.
#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"
#include "stock/catalogue.h"
#include "storekeeper/choicelist.h"
#include "storekeeper/storeforms.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::storekeeper {

using platform::NamedBox;
using platform::NamedButton;
using platform::NamedLabel;
using platform::ShownFailure;

namespace {

// The columns of the list: usname, usrfnbr, usorder.
constexpr int kName = 0, kKey = 1, kCode = 2;
constexpr qint64 kMaxCategoryCode = 32767;

const QString kDeleteQuestion =
    QStringLiteral("删除商品类别将直接删除该类别下的商品，您确认要删除该类别吗？");

// The two halves work independently. On the left, the list's current row fills the boxes, and
// saving or deleting writes one category at once and reads the list again. On the right, the
// arrows change only the chosen list on screen, which is written as a whole by its own save
// button.
class CategoryForm : public QWidget {
public:
    CategoryForm() {
        setObjectName(QStringLiteral("商品类别"));
        setWindowTitle(QStringLiteral("商品类别"));
        auto *layout = new QHBoxLayout(this);

        auto *left = new QVBoxLayout;
        auto *count = NamedLabel(QStringLiteral("Label5"), QStringLiteral("共 0 条"), this);
        grid_ = new platform::ListGrid(QStringLiteral("DataGrid1"), count, this);
        left->addWidget(grid_->view());
        left->addWidget(count);
        auto *boxes = new QGridLayout;
        boxes->addWidget(new QLabel(QStringLiteral("类别名称"), this), 0, 0);
        name_ = NamedBox(QStringLiteral("Text11"), this);
        boxes->addWidget(name_, 0, 1);
        boxes->addWidget(new QLabel(QStringLiteral("编码"), this), 1, 0);
        code_ = NamedBox(QStringLiteral("Text9"), this);
        boxes->addWidget(code_, 1, 1);
        // This hidden box carries the identity of the category being edited. It is filled from the
        // current row and emptied for a new category, so whatever changes the visible boxes to
        // stand for something else must keep it in step.
        key_ = NamedBox(QStringLiteral("Text2"), this);
        key_->hide();
        left->addLayout(boxes);
        auto *buttons = new QHBoxLayout;
        QPushButton *create = NamedButton(QStringLiteral("Command1"), QStringLiteral("新建"), this);
        QPushButton *save = NamedButton(QStringLiteral("Command2"), QStringLiteral("保存"), this);
        QPushButton *next = NamedButton(QStringLiteral("Command3"), QStringLiteral("生成编码"), this);
        QPushButton *remove = NamedButton(QStringLiteral("Command7"), QStringLiteral("删除"), this);
        QPushButton *exit = NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
        for (QPushButton *b : {create, save, next, remove, exit})
            buttons->addWidget(b);
        left->addLayout(buttons);
        layout->addLayout(left, 1);

        auto *frame = new QGroupBox(QStringLiteral("与前台系统共用的商品类别（主要是酒水类）"), this);
        frame->setObjectName(QStringLiteral("Frame1"));
        auto *shared = new QGridLayout(frame);
        shared->addWidget(new QLabel(QStringLiteral("已选的类别"), frame), 0, 0);
        shared->addWidget(new QLabel(QStringLiteral("待选的类别"), frame), 0, 2);
        chosen_ = MakeChoiceList(QStringLiteral("ListView2"), QStringLiteral("类别名称"), 2700, frame);
        candidates_ = MakeChoiceList(QStringLiteral("ListView3"), QStringLiteral("类别名称"), 2700, frame);
        shared->addWidget(chosen_, 1, 0);
        shared->addWidget(candidates_, 1, 2);
        auto *arrows = new QVBoxLayout;
        QPushButton *add = NamedButton(QStringLiteral("Command6"), QStringLiteral("<<"), frame);
        QPushButton *drop = NamedButton(QStringLiteral("Command8"), QStringLiteral(">>"), frame);
        arrows->addStretch();
        arrows->addWidget(add);
        arrows->addWidget(drop);
        arrows->addStretch();
        shared->addLayout(arrows, 1, 1);
        QPushButton *saveShared = NamedButton(QStringLiteral("Command5"), QStringLiteral("保存"), frame);
        shared->addWidget(saveShared, 2, 2, Qt::AlignRight);
        layout->addWidget(frame);

        // Connected before the first reload(), so that the row selected there can already reach
        // the boxes.
        connect(grid_, &platform::ListGrid::rowChanged, this, [this](int row) { showRow(row); });
        // Emptying the key is what turns the next save into a new category. The code box is not
        // emptied first, because nextCode() works from the text it holds.
        connect(create, &QPushButton::clicked, this, [this] {
            key_->clear();
            name_->clear();
            nextCode();
        });
        connect(next, &QPushButton::clicked, this, [this] { nextCode(); });
        connect(save, &QPushButton::clicked, this, [this] { saveCategory(); });
        connect(remove, &QPushButton::clicked, this, [this] { deleteCategory(); });
        connect(exit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
        connect(add, &QPushButton::clicked, this, [this] { AddSelected(candidates_, chosen_); });
        // Adding copies entries and leaves the candidates as they are, so dropping one only has to
        // take it off the chosen list.
        connect(drop, &QPushButton::clicked, this, [this] { RemoveSelected(chosen_); });
        // The complete chosen list is sent, in its order on screen, not just what changed since it
        // was loaded. An empty list is sent too.
        connect(saveShared, &QPushButton::clicked, this, [this] {
            if (!ShownFailure(stock::SaveSharedCategories(ChoiceKeys(chosen_)), this))
                platform::ShowMessage(QStringLiteral("保存成功"), QStringLiteral("信息"), this);
        });

        reload();
        // One vector serves both reads, since FillChoices copies each name and key into the list's
        // entries. A failed read is shown and leaves only its own list empty.
        QVector<stock::Choice> categories;
        if (!ShownFailure(ReadMenuCategories(&categories), this))
            FillChoices(candidates_, categories);
        if (!ShownFailure(ReadSharedCategories(&categories), this))
            FillChoices(chosen_, categories);
    }

private:
    // A failed read leaves the grid and the boxes as they were.
    void reload() {
        QString status;
        const auto rows = stock::ReadStoreCategories(&status);
        if (ShownFailure(status, this))
            return;
        // The order of these columns must agree with kName, kKey and kCode. The key column has
        // width 0, yet showRow() and deleteCategory() read the key from it.
        grid_->show(rows, {{QStringLiteral("类别名称"), 4200},
                           {QStringLiteral("电脑编号"), 0},
                           {QStringLiteral("编码"), 2000}});
        // Goes to the last row: with 5 rows that is row 4, and with none it is -1, which showRow()
        // takes as no row.
        grid_->setCurrentRow(grid_->rowCount() - 1);
    }

    // With no current row only the key goes; the name and code stay in their boxes.
    void showRow(int row) {
        if (row < 0) {
            // The boxes no longer stand for a row of the list: a save makes a new category.
            key_->clear();
            return;
        }
        key_->setText(grid_->text(row, kKey).trimmed());
        name_->setText(grid_->text(row, kName).trimmed());
        code_->setText(grid_->text(row, kCode).trimmed());
    }

    // The new code is only put into the box, replacing what was there; it is stored when the
    // category is saved.
    void nextCode() { code_->setText(stock::NextCodeText(code_->text(), kMaxCategoryCode)); }

    // Each check that fails returns before anything is written and leaves the typed text in place,
    // so the operator can correct it and save again.
    void saveCategory() {
        const QString name = name_->text().trimmed();
        if (name.isEmpty()) {
            platform::ShowMessage(stock::kCategoryNameEmpty, QStringLiteral("信息"), this);
            name_->setFocus();
            return;
        }
        bool inUse = false;
        if (ShownFailure(stock::CategoryNameInUse(name, &inUse), this))
            return;
        // A name already in use is a question, not a refusal: OK goes on with the save, and any
        // other answer drops it.
        if (inUse && platform::AskQuestion(QStringLiteral("已经存在相同的商品类别名称，是否继续？"),
                                           QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("信息"),
                                           this) != QMessageBox::Ok)
            return;
        // The key decides between the two kinds of save: empty makes a new category, otherwise the
        // one with that key is saved. The code goes over as typed, and whether it is a number is
        // judged from the returned status.
        const db::Outcome out = stock::SaveStoreCategory(key_->text(), name, code_->text());
        // This only moves the focus; the same status is then shown as a failure below.
        if (out.status == stock::kCodeNotNumber)
            code_->setFocus();
        // Reloading only after success matters, because selecting a row overwrites the boxes with
        // stored values.
        if (!ShownFailure(out.status, this))
            reload();
    }

    // Works on the grid's current row, not on the key box, so it does not depend on what has been
    // typed or cleared in the boxes.
    void deleteCategory() {
        if (grid_->currentRow() < 0)
            return;
        if (platform::AskQuestion(kDeleteQuestion, QMessageBox::Yes | QMessageBox::No, QStringLiteral("信息"),
                                  this) != QMessageBox::Yes)
            return;
        if (ShownFailure(stock::DeleteStoreCategory(grid_->currentText(kKey)).status, this))
            return;
        reload();
        // After the last category is gone no row is left to refill the boxes, so the deleted one's
        // key and name are removed here. The code box keeps its text.
        if (grid_->rowCount() == 0) {
            key_->clear();
            name_->clear();
        }
    }

    platform::ListGrid *grid_;
    QLineEdit *name_, *code_, *key_;
    // Only chosen_ is ever saved; candidates_ is just the source to copy from. Both are children
    // of the group box, which deletes them.
    QTreeWidget *chosen_, *candidates_;
};

} // namespace

// The form has no parent, so the caller takes charge of it. Its lists are already read by then,
// and a failed read has already been reported.
QWidget *MakeCategoryForm() {
    return new CategoryForm;
}

} // namespace lumora::storekeeper
