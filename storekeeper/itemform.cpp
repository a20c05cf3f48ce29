// 商品管理: the storeroom's items under its own categories, and the dialog frmglb that moves an
// item to another storeroom category.
#include "db/pinyin.h"
#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"
#include "stock/catalogue.h"
#include "storekeeper/storeforms.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lumora::storekeeper {

using platform::NamedBox;
using platform::NamedButton;
using platform::NamedLabel;
using platform::NamedList;
using platform::ShownFailure;

namespace {

// The columns of the list, in the order of ReadItems.
constexpr int kName = 0, kUnit = 1, kUnit2 = 2, kWarning = 3, kPinyin = 4, kCode = 5, kKey = 6;
// The largest signed 32-bit integer, handed to NextCodeText along with the current code.
constexpr qint64 kMaxItemCode = 2147483647;

// frmglb "更改商品类别".
class MoveDialog : public QDialog {
public:
    // Works on one item, known by itemKey; the name is only displayed. If the categories cannot be
    // read the grid stays empty, and confirm() then does nothing.
    MoveDialog(const QString &itemKey, const QString &itemName, QWidget *parent)
        : QDialog(parent), item_(itemKey) {
        setObjectName(QStringLiteral("frmglb"));
        setWindowTitle(QStringLiteral("更改商品类别"));
        auto *layout = new QVBoxLayout(this);
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("商品名称"), this));
        auto *name = NamedBox(QStringLiteral("Text1"), this);
        name->setText(itemName);
        name->setReadOnly(true);
        row->addWidget(name);
        layout->addLayout(row);
        // No count label goes with this grid, hence the nullptr; ItemForm passes one for its own
        // list.
        grid_ = new platform::ListGrid(QStringLiteral("DataGrid1"), nullptr, this);
        layout->addWidget(grid_->view());
        QPushButton *ok = platform::AddConfirmRow(this, layout);
        connect(ok, &QPushButton::clicked, this, [this] { confirm(); });

        QString status;
        const auto rows = stock::ReadStoreCategories(&status);
        if (ShownFailure(status, this))
            return;
        // usname, usrfnbr, usorder: the name alone is shown.
        grid_->show(rows, {{QStringLiteral("商品类别"), 3600}, {QString(), 0}, {QString(), 0}});
        // Makes the first category current, so that confirm() has a row to work with before the
        // user clicks one.
        if (grid_->rowCount() > 0)
            grid_->setCurrentRow(0);
    }

    // Read by ItemForm::moveItem after exec() to decide whether the list needs reloading.
    bool moved() const { return moved_; }

private:
    void confirm() {
        if (grid_->rowCount() == 0 || grid_->currentRow() < 0)
            return;
        // Column 1 is usrfnbr, the category's key, present in the grid though not shown. A failed
        // move leaves the dialog open, so another category can be tried or the dialog cancelled.
        if (ShownFailure(stock::MoveItem(item_, grid_->currentText(1)).status, this))
            return;
        platform::ShowMessage(QStringLiteral("改类别成功！"), QStringLiteral("信息"), this);
        // Set only once MoveItem has succeeded, so a cancelled dialog reports false.
        moved_ = true;
        accept();
    }

    QString item_;
    platform::ListGrid *grid_;
    bool moved_ = false;
};

// The window keeps its state in its controls: names_ and the hidden keys_ run in parallel and give
// the category, grid_ holds that category's items, and the boxes hold the item being edited, with
// its key in the hidden key_. Changing the category reloads the grid, a row change fills the boxes
// through showRow, and saving, deleting or moving ends in a reload.
class ItemForm : public QWidget {
public:
    ItemForm() {
        setObjectName(QStringLiteral("商品管理"));
        setWindowTitle(QStringLiteral("商品管理"));
        auto *layout = new QVBoxLayout(this);
        auto *top = new QHBoxLayout;
        top->addWidget(new QLabel(QStringLiteral("商品类别"), this));
        names_ = NamedList(QStringLiteral("Combo2"), this);
        top->addWidget(names_, 1);
        // Holds the category keys at the same indexes as the names in names_. The two must be
        // filled and moved together, or items would be listed and saved under the wrong category.
        keys_ = NamedList(QStringLiteral("Combo1"), this);
        keys_->hide();
        kind_ = NamedList(QStringLiteral("Combo3"), this);
        kind_->hide();
        top->addWidget(new QLabel(QStringLiteral("查询"), this));
        search_ = NamedBox(QStringLiteral("Text4"), this);
        top->addWidget(search_, 1);
        layout->addLayout(top);

        auto *count = NamedLabel(QStringLiteral("Label19"), QStringLiteral("共 0 条"), this);
        grid_ = new platform::ListGrid(QStringLiteral("DataGrid1"), count, this);
        layout->addWidget(grid_->view(), 1);
        layout->addWidget(count);

        auto *boxes = new QGridLayout;
        // Each caption and box pair takes two grid columns: logical column 2 puts its caption in
        // column 4 and its box in column 5.
        auto addBox = [&](int row, int column, const QString &caption, QWidget *box) {
            boxes->addWidget(new QLabel(caption, this), row, column * 2);
            boxes->addWidget(box, row, column * 2 + 1);
        };
        name_ = NamedBox(QStringLiteral("Text10"), this);
        unit_ = NamedList(QStringLiteral("Combo4"), this);
        unit2_ = NamedList(QStringLiteral("Combo5"), this);
        // Editable, so a unit missing from the list can be typed, and showRow can display an
        // item's unit even when ReadUnits did not return it.
        for (QComboBox *c : {unit_, unit2_})
            c->setEditable(true);
        pinyin_ = NamedBox(QStringLiteral("Text11"), this);
        code_ = NamedBox(QStringLiteral("Text9"), this);
        warning_ = NamedBox(QStringLiteral("Text1"), this);
        // Key of the item in the boxes. saveItem passes it to SaveItem, and it is empty after 新建
        // or when no row is current.
        key_ = NamedBox(QStringLiteral("Text2"), this);
        key_->hide();
        addBox(0, 0, QStringLiteral("商品名称"), name_);
        addBox(0, 1, QStringLiteral("单位"), unit_);
        addBox(0, 2, QStringLiteral("辅助单位"), unit2_);
        addBox(1, 0, QStringLiteral("拼音码"), pinyin_);
        addBox(1, 1, QStringLiteral("编码"), code_);
        addBox(1, 2, QStringLiteral("库存预警值"), warning_);
        layout->addLayout(boxes);

        auto *buttons = new QHBoxLayout;
        QPushButton *create = NamedButton(QStringLiteral("Command1"), QStringLiteral("新建"), this);
        QPushButton *save = NamedButton(QStringLiteral("Command2"), QStringLiteral("保存"), this);
        QPushButton *next = NamedButton(QStringLiteral("Command3"), QStringLiteral("生成编码"), this);
        QPushButton *remove = NamedButton(QStringLiteral("Command7"), QStringLiteral("删除"), this);
        QPushButton *move = NamedButton(QStringLiteral("Command6"), QStringLiteral("改类别"), this);
        QPushButton *exit = NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
        buttons->addStretch();
        for (QPushButton *b : {create, save, next, remove, move, exit})
            buttons->addWidget(b);
        layout->addLayout(buttons);

        // Any change of the name, by typing or by code, rewrites the pinyin box. Code that sets
        // both has to set the pinyin after the name, as showRow does.
        connect(name_, &QLineEdit::textChanged, this,
                [this](const QString &text) { pinyin_->setText(db::PinyinInitials(text)); });
        connect(grid_, &platform::ListGrid::rowChanged, this, [this](int row) { showRow(row); });
        // Moves keys_ to the same index first, since the reload takes the key from its current
        // text. An index of -1, meaning no category, reloads nothing.
        connect(names_, &QComboBox::currentIndexChanged, this, [this](int index) {
            keys_->setCurrentIndex(index);
            if (keys_->count() > 0 && index >= 0)
                refreshrecord(keys_->currentText());
        });
        connect(search_, &QLineEdit::returnPressed, this, [this] { find(); });
        // Prepares the boxes for a new item. The units keep their text, and so does the code,
        // because nextCode() works from what the code box holds.
        connect(create, &QPushButton::clicked, this, [this] {
            warning_->clear();
            key_->clear();
            // Cleared on its own because an already empty name box emits no textChanged, and a
            // pinyin typed by hand would otherwise remain.
            pinyin_->clear();
            name_->clear();
            name_->setFocus();
            nextCode();
        });
        connect(next, &QPushButton::clicked, this, [this] { nextCode(); });
        connect(save, &QPushButton::clicked, this, [this] { saveItem(); });
        connect(remove, &QPushButton::clicked, this, [this] { deleteItem(); });
        connect(move, &QPushButton::clicked, this, [this] { moveItem(); });
        connect(exit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });

        // The units first, so that the boxes show the current item's own units.
        QStringList units;
        // A failure to read the units is shown but does not stop the window: the unit boxes have
        // no choices, and the categories and items still load.
        if (!ShownFailure(stock::ReadUnits(&units), this)) {
            unit_->addItems(units);
            unit2_->addItems(units);
        }
        kind_->addItem(stock::kStoreCategoryKind);
        // Comes after the connections, because it selects a row and the boxes are filled by the
        // slot of rowChanged.
        loadCategories();
    }

    // Reloads the list with the items of a category; the last one becomes current.
    void refreshrecord(const QString &categoryKey) {
        QString status;
        // The read comes before the grid is touched, so a failure leaves the earlier rows in
        // place.
        const auto rows = stock::ReadItems(categoryKey, &status);
        if (ShownFailure(status, this))
            return;
        // The captions follow the order of kName to kKey, which the other methods use to pick
        // cells. The last column, the item's key, has width 0: it is hidden from the user but
        // still read by showRow, deleteItem and moveItem.
        grid_->show(rows, {{QStringLiteral("商品名称"), 6500},
                           {QStringLiteral("单位"), 1500},
                           {QStringLiteral("辅助单位"), 1500},
                           {QStringLiteral("库存预警值"), 1500},
                           {QStringLiteral("拼音码"), 1500},
                           {QStringLiteral("编码"), 1500},
                           {QStringLiteral("电脑编号"), 0}});
        if (grid_->rowCount() > 0)
            grid_->setCurrentRow(grid_->rowCount() - 1);
    }

private:
    void loadCategories() {
        QString status;
        const auto rows = stock::ReadStoreCategories(&status);
        if (ShownFailure(status, this))
            return;
        // Filling names_ changes its current index, and the slot would then read keys_ while the
        // two lists are out of step. The block lasts until the method returns, so the first
        // category has to be loaded by the explicit call at the end.
        const QSignalBlocker block(names_);
        names_->clear();
        keys_->clear();
        for (; !rows->eof(); rows->moveNext()) {
            names_->addItem(rows->text(QStringLiteral("usname")).trimmed());
            keys_->addItem(rows->text(QStringLiteral("usrfnbr")).trimmed());
        }
        names_->setCurrentIndex(-1);
        if (names_->count() > 0) {
            names_->setCurrentIndex(0);
            keys_->setCurrentIndex(0);
            refreshrecord(keys_->currentText());
        }
    }

    // The key that goes with the name chosen in names_, or an empty string while no categories are
    // loaded.
    QString currentCategory() const { return keys_->count() > 0 ? keys_->currentText() : QString(); }

    void showRow(int row) {
        // No current row, as after a search without a match: only the key is dropped, and the
        // other boxes keep their text.
        if (row < 0) {
            key_->clear();
            return;
        }
        warning_->setText(grid_->text(row, kWarning).trimmed());
        key_->setText(grid_->text(row, kKey).trimmed());
        code_->setText(grid_->text(row, kCode).trimmed());
        // This fires the textChanged slot, which fills the pinyin box with initials worked out
        // from the name. The stored pinyin may differ, so it is written last and replaces them.
        name_->setText(grid_->text(row, kName).trimmed());
        unit_->setCurrentText(grid_->text(row, kUnit).trimmed());
        unit2_->setCurrentText(grid_->text(row, kUnit2).trimmed());
        pinyin_->setText(grid_->text(row, kPinyin).trimmed());
    }

    // The result depends on the text now in the code box, so pressing 生成编码 again goes on from the
    // code just produced.
    void nextCode() { code_->setText(stock::NextCodeText(code_->text(), kMaxItemCode)); }

    // Searches only the rows loaded for the current category. It starts from the top each time, so
    // repeating the same search finds the same row.
    void find() {
        const QString text = search_->text().trimmed();
        if (text.isEmpty())
            return;
        // The column is the outer loop, so a code match anywhere beats a pinyin match, and that
        // beats a name match. For the text 12, row 5 with code 0012 is chosen before row 0 whose
        // name contains 12.
        for (int column : {kCode, kPinyin, kName})
            for (int row = 0; row < grid_->rowCount(); ++row)
                if (grid_->text(row, column).contains(text, Qt::CaseInsensitive)) {
                    grid_->setCurrentRow(row);
                    return;
                }
        grid_->setCurrentRow(-1);
    }

    void saveItem() {
        // An item is filed under a category, so without one nothing is sent to SaveItem.
        if (names_->count() == 0) {
            platform::ShowMessage(stock::kNoStoreCategory, QStringLiteral("信息"), this);
            return;
        }
        // SaveItem reports here which box its complaint is about. None, the starting value, leaves
        // the focus where it is.
        stock::ItemBox box = stock::ItemBox::None;
        const db::Outcome out = SaveItem(key_->text(), currentCategory(),
                                         {name_->text(), unit_->currentText(), unit2_->currentText(),
                                          pinyin_->text(), code_->text(), warning_->text()},
                                         nullptr, &box);
        QWidget *focus = nullptr;
        switch (box) {
        case stock::ItemBox::Name:
            focus = name_;
            break;
        case stock::ItemBox::Unit:
            focus = unit_;
            break;
        case stock::ItemBox::Unit2:
            focus = unit2_;
            break;
        case stock::ItemBox::Pinyin:
            focus = pinyin_;
            break;
        case stock::ItemBox::Code:
            focus = code_;
            break;
        case stock::ItemBox::Warning:
            focus = warning_;
            break;
        case stock::ItemBox::None:
            break;
        }
        // The message is shown first and the focus set afterwards, so the cursor is in the box
        // concerned when the user returns to the form. The typed values stay, as nothing is
        // reloaded.
        if (ShownFailure(out.status, this)) {
            if (focus)
                focus->setFocus();
            return;
        }
        // Reading the list again shows the item as stored, and fills key_ from the row that
        // becomes current.
        refreshrecord(currentCategory());
    }

    // Acts on the grid's current row, not on the key held in key_, and does nothing without one.
    void deleteItem() {
        if (grid_->currentRow() < 0)
            return;
        if (ShownFailure(stock::DeleteItem(grid_->currentText(kKey)).status, this))
            return;
        if (names_->count() > 0)
            refreshrecord(currentCategory());
    }

    void moveItem() {
        if (grid_->currentRow() < 0)
            return;
        // The dialog gets copies of the key and name and lives on the stack, so exec() must return
        // before moved() is asked.
        MoveDialog dialog(grid_->currentText(kKey).trimmed(), grid_->currentText(kName).trimmed(), this);
        dialog.exec();
        // A moved item no longer belongs to the category shown, so the list is read again. After a
        // cancel the current row and the boxes stay as they are.
        if (dialog.moved())
            refreshrecord(currentCategory());
    }

    QComboBox *names_, *keys_, *kind_, *unit_, *unit2_;
    QLineEdit *search_, *name_, *pinyin_, *code_, *warning_, *key_;
    platform::ListGrid *grid_;
};

} // namespace

// The widget has no parent yet, so the caller owns it until it is given one.
QWidget *MakeItemForm() {
    return new ItemForm;
}

} // namespace lumora::storekeeper
