#include "memberdesk/listmasterform.h"

#include "db/status.h"
#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lumora::memberdesk {

using platform::NamedBox;
using platform::NamedButton;
using platform::NamedLabel;

namespace {

const QString kNameBox = QStringLiteral("Text11");
const QString kNumberBoxes[] = {QStringLiteral("Text3"), QStringLiteral("Text4"), QStringLiteral("Text5")};

// What the window shows of a list: its object name and title, the name's label, the number boxes'
// labels (beside ListMaster::numbers) and the grid's columns in twips, one per
// ListMaster::listColumns (0 hides).
struct ListWindow {
    QString formName, caption, nameLabel;
    QStringList numberLabels;
    QVector<platform::GridColumn> columns;
};

const ListWindow &WindowOf(members::MemberList list) {
    static const ListWindow categories{QStringLiteral("frmhyfl"),
                                       QStringLiteral("会员类型管理"),
                                       QStringLiteral("会员类型"),
                                       {},
                                       {{QStringLiteral("会员类型"), 4000},
                                        {QStringLiteral("备注"), 10000},
                                        {QStringLiteral("电脑编号"), 0}}};
    static const ListWindow cardTypes{QStringLiteral("frmhyktype"),
                                      QStringLiteral("会员卡类型管理"),
                                      QStringLiteral("会员卡类型"),
                                      {QStringLiteral("积分标准（多少元一分）"),
                                       QStringLiteral("折扣率（%）"),
                                       QStringLiteral("挂帐最大额度（人民币元）")},
                                      {{QStringLiteral("会员卡类型"), 3000},
                                       {QStringLiteral("积分标准"), 2000},
                                       {QStringLiteral("挂帐最大额度"), 2000},
                                       {QStringLiteral("折扣率"), 2000},
                                       {QStringLiteral("备注"), 5000},
                                       {QStringLiteral("电脑编号"), 0}}};
    static const ListWindow exchangeTypes{QStringLiteral("frmjfdhtype"),
                                          QStringLiteral("积分兑换类型管理"),
                                          QStringLiteral("兑换类型"),
                                          {QStringLiteral("扣减积分")},
                                          {{QStringLiteral("兑换类型"), 4000},
                                           {QStringLiteral("扣减积分"), 2000},
                                           {QStringLiteral("备注"), 8000},
                                           {QStringLiteral("电脑编号"), 0}}};
    switch (list) {
    case members::MemberList::Categories:
        return categories;
    case members::MemberList::CardTypes:
        return cardTypes;
    case members::MemberList::ExchangeTypes:
        break;
    }
    return exchangeTypes;
}

} // namespace

QString ListMasterBox(members::MemberList list, const QString &column) {
    const members::ListMaster &m = ListMasterOf(list);
    if (column == m.nameColumn)
        return kNameBox;
    for (int i = 0; i < m.numbers.size(); ++i)
        if (m.numbers.at(i).column == column)
            return kNumberBoxes[i];
    return QString();
}

ListMasterForm::ListMasterForm(members::MemberList list, QWidget *parent)
    : QWidget(parent), list_(list), master_(ListMasterOf(list)) {
    const ListWindow &window = WindowOf(list);
    setObjectName(window.formName);
    setWindowTitle(window.caption);
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    auto *boxes = new QGridLayout;
    key_ = NamedBox(QStringLiteral("Text2"), this);
    key_->setVisible(false);
    name_ = NamedBox(kNameBox, this);
    remark_ = NamedBox(QStringLiteral("Text1"), this);
    boxes->addWidget(NamedLabel(QStringLiteral("Label12"), window.nameLabel, this), 0, 0);
    boxes->addWidget(name_, 0, 1);
    int row = 1;
    for (int i = 0; i < master_.numbers.size(); ++i) {
        auto *box = NamedBox(kNumberBoxes[i], this);
        box->setText(master_.numbers.at(i).newValue);
        numbers_ << box;
        boxes->addWidget(new QLabel(window.numberLabels.at(i), this), row, 0);
        boxes->addWidget(box, row, 1);
        ++row;
    }
    boxes->addWidget(NamedLabel(QStringLiteral("Label1"), QStringLiteral("备注"), this), row, 0);
    boxes->addWidget(remark_, row, 1);
    auto *buttons = new QHBoxLayout;
    auto *create = NamedButton(QStringLiteral("Command1"), QStringLiteral("新建"), this);
    auto *saveButton = NamedButton(QStringLiteral("Command2"), QStringLiteral("保存"), this);
    auto *removeButton = NamedButton(QStringLiteral("Command7"), QStringLiteral("删除"), this);
    auto *quit = NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
    for (QPushButton *b : {create, saveButton, removeButton, quit})
        buttons->addWidget(b);
    buttons->addStretch();
    boxes->addLayout(buttons, row + 1, 0, 1, 2);
    layout->addLayout(boxes);
    count_ = NamedLabel(QStringLiteral("Label5"), QStringLiteral("共 0 条"), this);
    layout->addWidget(count_);
    grid_ = new platform::ListGrid(QStringLiteral("DataGrid1"), count_, this);
    layout->addWidget(grid_->view(), 1);

    connect(grid_, &platform::ListGrid::rowChanged, this, &ListMasterForm::copyRow);
    connect(create, &QPushButton::clicked, this, &ListMasterForm::newRow);
    connect(saveButton, &QPushButton::clicked, this, &ListMasterForm::save);
    connect(removeButton, &QPushButton::clicked, this, &ListMasterForm::remove);
    connect(quit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    loadList();
}

void ListMasterForm::loadList() {
    std::shared_ptr<db::RecordSet> rows;
    if (platform::ShownFailure(ReadListMaster(list_, &rows), this))
        return;
    grid_->show(rows, WindowOf(list_).columns);
    if (grid_->rowCount() > 0)
        grid_->setCurrentRow(0);
    else
        key_->clear(); // nothing stored is shown: "保存" adds a row
}

void ListMasterForm::copyRow(int row) {
    if (row < 0) {
        key_->clear();
        return;
    }
    // The list's columns: name, then the number columns in the list's own order, remark, key last.
    const int keyColumn = master_.listColumns.size() - 1;
    key_->setText(grid_->text(row, keyColumn));
    name_->setText(grid_->text(row, 0));
    remark_->setText(grid_->text(row, master_.listColumns.indexOf(master_.remarkColumn)));
    for (int i = 0; i < master_.numbers.size(); ++i)
        numbers_.at(i)->setText(grid_->text(row, master_.listColumns.indexOf(master_.numbers.at(i).column)));
}

void ListMasterForm::newRow() {
    key_->clear();
    name_->clear();
    remark_->clear();
    for (int i = 0; i < master_.numbers.size(); ++i)
        numbers_.at(i)->setText(master_.numbers.at(i).newValue);
}

void ListMasterForm::save() {
    members::ListRow row{key_->text(), name_->text(), remark_->text(), {}};
    for (QLineEdit *box : numbers_)
        row.numbers << box->text();
    QString badColumn;
    if (const QString refusal = CheckListRow(list_, row, &badColumn); !refusal.isEmpty()) {
        platform::ShowMessage(refusal, QStringLiteral("信息"), this);
        if (auto *box = findChild<QLineEdit *>(ListMasterBox(list_, badColumn)))
            box->setFocus();
        return;
    }
    const db::Outcome out = SaveListRow(list_, row);
    if (platform::ShownFailure(out.status, this))
        return;
    loadList();
}

void ListMasterForm::remove() {
    const int row = grid_->currentRow();
    if (row < 0)
        return;
    const db::Outcome out = DeleteListRow(list_, grid_->text(row, master_.listColumns.size() - 1));
    if (platform::ShownFailure(out.status, this))
        return;
    loadList();
}

} // namespace lumora::memberdesk
