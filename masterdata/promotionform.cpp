#include "masterdata/promotionform.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::masterdata {

using namespace lumora::db;
using lumora::platform::ShowMessage;

namespace promotion {

std::shared_ptr<RecordSet> LoadTypes(QString *status) {
    return QueryRows(QStringLiteral("select cxrfnbr,cxname from kovarin_cxlb order by cxrfnbr"), {}, status);
}

std::shared_ptr<RecordSet> LoadCategories(QString *status) {
    return QueryRows(
        QStringLiteral("select usrfnbr,usname from kovarin_splb where ustype='商品类' order by usorder"), {},
        status);
}

std::shared_ptr<RecordSet> LoadAssignments(const QString &type, QString *status) {
    return QueryRows(
        QStringLiteral("select ucrfnbr,usname,cxname from kovarin_cxspgl, kovarin_cxlb, kovarin_splb "
                       "where uccxnbr = cxrfnbr and ucusnbr = usrfnbr and uccxnbr = ? order by ucrfnbr"),
        {type}, status);
}

QString Assign(const QString &type, const QString &category) {
    return RunTransaction([&] {
        const QString status =
            RunSql(QStringLiteral("select ucrfnbr from kovarin_cxspgl where ucusnbr = ? and uccxnbr = ?"),
                   {category, type});
        if (!IsOk(status) || GetRecordset()->recordCount() > 0)
            return status; // assigned already: nothing is written
        return InsertWithNewKey(
                   {QStringLiteral("kovarin_cxspgl"), QStringLiteral("ucrfnbr"), QStringLiteral("uc"), 8, {}},
                   QStringLiteral("insert into kovarin_cxspgl (ucrfnbr, uccxnbr, ucusnbr) values (?, ?, ?)"),
                   {type, category})
            .status;
    });
}

QString RemoveAssignments(const QStringList &keys) {
    return RunTransaction([&] {
        QString status = kOk;
        for (const QString &key : keys) {
            status = RunSql(QStringLiteral("delete from kovarin_cxspgl where ucrfnbr = ?"), {key});
            if (!IsOk(status))
                break;
        }
        return status;
    });
}

} // namespace promotion

PromotionForm::PromotionForm(QWidget *parent)
    : QWidget(parent), names_(new QComboBox(this)), keys_(new QComboBox(this)), grid_(new QTableView(this)),
      model_(new platform::RecordSetModel(this)), assigned_(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("促销商品管理"));
    setWindowTitle(QStringLiteral("促销管理"));
    names_->setObjectName(QStringLiteral("Combo1"));
    names_->setEditable(false);
    keys_->setObjectName(QStringLiteral("Combo2"));
    keys_->hide();
    grid_->setObjectName(QStringLiteral("DataGrid2"));
    platform::SetUpListGrid(grid_, model_);
    assigned_->setObjectName(QStringLiteral("ListView2"));
    assigned_->setRootIsDecorated(false);
    assigned_->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto *typeLabel = platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("促销类别"), this);
    auto *gridLabel = platform::NamedLabel(QStringLiteral("Label16"), QStringLiteral("所有商品类别"), this);
    auto *listLabel = platform::NamedLabel(QStringLiteral("Label3"), QStringLiteral("促销商品类别"), this);
    auto *add = platform::NamedButton(QStringLiteral("command3"), QStringLiteral(">>"), this);
    auto *remove = platform::NamedButton(QStringLiteral("Command5"), QStringLiteral("<<"), this);
    auto *quit = platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);

    auto *top = new QHBoxLayout;
    top->addWidget(typeLabel);
    top->addWidget(names_, 1);
    top->addStretch(2);
    top->addWidget(quit);
    auto *left = new QVBoxLayout;
    left->addWidget(gridLabel);
    left->addWidget(grid_, 1);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(add);
    middle->addWidget(remove);
    middle->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(listLabel);
    right->addWidget(assigned_, 1);
    auto *lists = new QHBoxLayout;
    lists->addLayout(left, 1);
    lists->addLayout(middle);
    lists->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);

    connect(names_, &QComboBox::currentIndexChanged, this, &PromotionForm::typeChosen);
    connect(add, &QPushButton::clicked, this, &PromotionForm::assignCurrent);
    connect(remove, &QPushButton::clicked, this, &PromotionForm::removeSelected);
    connect(quit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    open();
}

void PromotionForm::open() {
    assigned_->setColumnCount(2);
    assigned_->setHeaderLabels({QStringLiteral("商品类别"), QStringLiteral("促销类别")});
    assigned_->setColumnWidth(0, 3500 / 15);
    assigned_->setColumnWidth(1, 2400 / 15);
    QString status;
    const auto types = promotion::LoadTypes(&status);
    if (!types) {
        ShowMessage(status, QStringLiteral("信息"), this);
        return;
    }
    {
        const QSignalBlocker blocker(names_);
        for (const QVariantList &row : types->rows()) {
            names_->addItem(row.value(1).toString());
            keys_->addItem(row.value(0).toString());
        }
    }
    if (names_->count() == 0) {
        ShowMessage(QStringLiteral("请您先维护促销类别！"), QStringLiteral("信息"), this);
        return;
    }
    typeChosen(0);
    const auto categories = promotion::LoadCategories(&status);
    if (!categories) {
        ShowMessage(status, QStringLiteral("信息"), this);
        return;
    }
    model_->setRecordSet(categories);
    model_->setHeader(1, QStringLiteral("类别名称"));
    grid_->setColumnHidden(0, true);
    grid_->setColumnWidth(1, 5600 / 15);
    setCurrentRow(0);
}

void PromotionForm::typeChosen(int index) {
    if (index < 0 || names_->count() == 0)
        return;
    keys_->setCurrentIndex(index);
    readAssignments();
}

void PromotionForm::readAssignments() {
    assigned_->clear();
    QString status;
    const auto rows = promotion::LoadAssignments(keys_->currentText(), &status);
    if (!rows) {
        ShowMessage(status, QStringLiteral("信息"), this);
        return;
    }
    int position = 0;
    for (const QVariantList &row : rows->rows()) {
        auto *item =
            new QTreeWidgetItem(assigned_, {row.value(1).toString(), row.value(2).toString().trimmed()});
        item->setData(0, Qt::UserRole, row.value(0).toString().trimmed());
        item->setData(0, Qt::UserRole + 1, QStringLiteral("a%1").arg(++position));
    }
}

int PromotionForm::currentRow() const {
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() && current.row() < model_->rowCount() ? current.row() : -1;
}

void PromotionForm::setCurrentRow(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        grid_->setCurrentIndex(QModelIndex()); // before the first or after the last row
        grid_->clearSelection();
        return;
    }
    grid_->setCurrentIndex(model_->index(row, 1));
}

void PromotionForm::assignCurrent() {
    const auto &rows = model_->recordSet();
    if (rows->recordCount() == 0) {
        readAssignments();
        return;
    }
    if (currentRow() < 0)
        setCurrentRow(0);
    const int row = currentRow();
    const QString category = rows->rows()[row].value(0).toString().trimmed();
    const QString status = promotion::Assign(keys_->currentText(), category);
    if (platform::ShownFailure(status, this))
        return;
    setCurrentRow(row + 1);
    readAssignments();
}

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

QWidget *OpenPromotionAssignments() {
    return new PromotionForm;
}

} // namespace lumora::masterdata
