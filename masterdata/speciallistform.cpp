#include "masterdata/speciallistform.h"

#include "db/connection.h"
#include "db/status.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::masterdata {

using namespace lumora::db;
using lumora::platform::ShowMessage;

namespace speciallist {

std::shared_ptr<RecordSet> LoadMenuCategories(QString *status) {
    return QueryRows(
        QStringLiteral("select usrfnbr,usname from kovarin_splb where ustype='商品类' order by usorder"), {},
        status);
}

std::shared_ptr<RecordSet> LoadCategoryItems(const QString &category, QString *status) {
    return QueryRows(
        QStringLiteral("select spname_cn,spunit,spprice,spunit2,spyxnum,spzjnum,sprfnbr,sptype,spkjflag,"
                       "spname_en from kovarin_sp where spusnbr = ? "
                       "order by sptype desc,spkjflag desc,spzjnum"),
        {category}, status);
}

std::shared_ptr<RecordSet> LoadEntries(const QString &kind, QString *status) {
    return QueryRows(
        QStringLiteral("select spname_cn,spyxnum,spzjnum,dttype,dtnbr from kovarin_dict, kovarin_sp "
                       "where dtnbr = sprfnbr and dttype = ? order by spzjnum"),
        {kind}, status);
}

QString AddEntry(const QString &kind, const QString &item) {
    return RunTransaction([&] {
        const QString status = RunSql(
            QStringLiteral("select dtnbr from kovarin_dict where dtnbr = ? and dttype = ?"), {item, kind});
        if (!IsOk(status) || GetRecordset()->recordCount() > 0)
            return status; // listed already: nothing is written
        return RunSql(QStringLiteral("insert into kovarin_dict (dttype, dtnbr) values (?, ?)"), {kind, item});
    });
}

QString RemoveEntries(const QString &kind, const QStringList &items) {
    return RunTransaction([&] {
        QString status = kOk;
        for (const QString &item : items) {
            status = RunSql(QStringLiteral("delete from kovarin_dict where dtnbr = ? and dttype = ?"),
                            {item, kind});
            if (!IsOk(status))
                break;
        }
        return status;
    });
}

} // namespace speciallist

namespace {
// Captions and widths in twips (0: hidden), in the order of the item statement.
const QVector<platform::GridColumn> kItemColumns = {
    {"商品中文名称", 2000}, {"单位", 600},   {"价格", 800},     {"辅助单位", 800}, {"拼音码", 800},
    {"编码", 800},          {"电脑编号", 0}, {"商品类型", 800}, {"状态", 600},     {"商品英文名称", 3500}};
} // namespace

SpecialListForm::SpecialListForm(const QString &kind, QWidget *parent)
    : QWidget(parent), kind_(kind), names_(new QComboBox(this)), keys_(new QComboBox(this)),
      grid_(new QTableView(this)), model_(new platform::RecordSetModel(this)),
      gridCount_(platform::NamedLabel(QStringLiteral("Label19"), QStringLiteral("共 0 条"), this)),
      search_(platform::NamedBox(QStringLiteral("Text3"), this)), entries_(new QTreeWidget(this)),
      entryCount_(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("共 0 条"), this)) {
    setObjectName(QStringLiteral("特殊商品"));
    setWindowTitle(kind_);
    names_->setObjectName(QStringLiteral("Combo2"));
    names_->setEditable(false);
    keys_->setObjectName(QStringLiteral("Combo1"));
    keys_->hide();
    grid_->setObjectName(QStringLiteral("DataGrid1"));
    platform::SetUpListGrid(grid_, model_);
    entries_->setObjectName(QStringLiteral("ListView2"));
    entries_->setRootIsDecorated(false);
    entries_->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto *categoryLabel = platform::NamedLabel(QStringLiteral("Label16"), QStringLiteral("商品类别"), this);
    auto *searchLabel = platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("查询"), this);
    auto *entriesLabel = platform::NamedLabel(QStringLiteral("Label3"), QStringLiteral("已选的商品"), this);
    auto *add = platform::NamedButton(QStringLiteral("command3"), QStringLiteral(">>"), this);
    auto *remove = platform::NamedButton(QStringLiteral("Command5"), QStringLiteral("<<"), this);
    auto *quit = platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);

    auto *top = new QHBoxLayout;
    top->addWidget(categoryLabel);
    top->addWidget(names_, 1);
    top->addStretch(2);
    top->addWidget(quit);
    auto *left = new QVBoxLayout;
    left->addWidget(gridCount_);
    left->addWidget(grid_, 1);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(search_);
    left->addLayout(searchRow);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(add);
    middle->addWidget(remove);
    middle->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(entriesLabel);
    right->addWidget(entryCount_);
    right->addWidget(entries_, 1);
    auto *lists = new QHBoxLayout;
    lists->addLayout(left, 3);
    lists->addLayout(middle);
    lists->addLayout(right, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);

    connect(names_, &QComboBox::currentIndexChanged, this, &SpecialListForm::categoryChosen);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    readList();
            });
    connect(search_, &QLineEdit::returnPressed, this, &SpecialListForm::search);
    connect(add, &QPushButton::clicked, this, &SpecialListForm::addCurrent);
    connect(remove, &QPushButton::clicked, this, &SpecialListForm::removeSelected);
    connect(quit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    MakeColumns2();
    open();
}

void SpecialListForm::open() {
    const QSignalBlocker blocker(names_);
    names_->clear();
    keys_->clear();
    QString status;
    const auto categories = speciallist::LoadMenuCategories(&status);
    if (!categories) {
        ShowMessage(status, QStringLiteral("信息"), this);
        return;
    }
    for (const QVariantList &row : categories->rows()) {
        keys_->addItem(row.value(0).toString().trimmed());
        names_->addItem(row.value(1).toString().trimmed());
    }
    if (keys_->count() > 0) {
        names_->setCurrentIndex(0);
        keys_->setCurrentIndex(0);
        refreshrecord(keys_->currentText());
    }
    readList();
}

void SpecialListForm::categoryChosen(int index) {
    keys_->setCurrentIndex(index);
    if (index < 0 || keys_->count() == 0)
        return;
    refreshrecord(keys_->currentText());
    readList();
}

void SpecialListForm::MakeColumns2() {
    entries_->clear();
    entries_->setColumnCount(3);
    entries_->setHeaderLabels({QStringLiteral("商品"), QStringLiteral("拼音码"), QStringLiteral("编码")});
    entries_->setColumnWidth(0, 2300 / 15);
    entries_->setColumnWidth(1, 1000 / 15);
    entries_->setColumnWidth(2, 800 / 15);
}

void SpecialListForm::refreshrecord(const QString &rfnbr) {
    QString status;
    const auto rows = speciallist::LoadCategoryItems(rfnbr, &status);
    if (!rows) {
        ShowMessage(status, QStringLiteral("信息"), this);
        return;
    }
    {
        // The load itself reads the list once, after the last row is current.
        const QSignalBlocker blocker(grid_->selectionModel());
        model_->setRecordSet(rows);
    }
    platform::SetGridColumns(grid_, model_, kItemColumns);
    setCurrentRow(rows->recordCount() - 1);
    gridCount_->setText(QStringLiteral("共 %1 条").arg(rows->recordCount()));
}

void SpecialListForm::readList() {
    entries_->clear();
    QString status;
    const auto rows = speciallist::LoadEntries(kind_, &status);
    if (!rows) {
        ShowMessage(status, QStringLiteral("信息"), this);
        return;
    }
    int position = 0;
    for (const QVariantList &row : rows->rows()) {
        auto *item =
            new QTreeWidgetItem(entries_, {row.value(0).toString(), row.value(1).toString().trimmed(),
                                           row.value(2).toString().trimmed()});
        item->setData(0, Qt::UserRole, row.value(4).toString().trimmed());
        item->setData(0, Qt::UserRole + 1, QStringLiteral("a%1").arg(++position));
    }
    entryCount_->setText(QStringLiteral("共 %1 条").arg(entries_->topLevelItemCount()));
}

int SpecialListForm::currentRow() const {
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() && current.row() < model_->rowCount() ? current.row() : -1;
}

void SpecialListForm::setCurrentRow(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        grid_->setCurrentIndex(QModelIndex()); // before the first or after the last row
        grid_->clearSelection();
        return;
    }
    grid_->setCurrentIndex(model_->index(row, 0));
}

void SpecialListForm::search() {
    const QString text = search_->text().trimmed();
    if (text.isEmpty())
        return;
    const auto &rows = model_->recordSet();
    for (const char *column : {"spzjnum", "spyxnum", "spname_cn"}) {
        const int c = rows->fieldIndex(QString::fromLatin1(column));
        for (int r = 0; c >= 0 && r < rows->recordCount(); ++r) {
            if (rows->rows()[r].value(c).toString().contains(text, Qt::CaseInsensitive)) {
                setCurrentRow(r);
                return;
            }
        }
    }
    setCurrentRow(-1);
}

void SpecialListForm::addCurrent() {
    const auto &rows = model_->recordSet();
    if (rows->recordCount() == 0) {
        readList();
        return;
    }
    if (currentRow() < 0)
        setCurrentRow(0);
    const int row = currentRow();
    const QString item =
        rows->rows()[row].value(rows->fieldIndex(QStringLiteral("sprfnbr"))).toString().trimmed();
    const QString status = speciallist::AddEntry(kind_, item);
    if (platform::ShownFailure(status, this))
        return;
    setCurrentRow(row + 1);
    readList();
}

void SpecialListForm::removeSelected() {
    QStringList items;
    for (int i = 0; i < entries_->topLevelItemCount(); ++i)
        if (entries_->topLevelItem(i)->isSelected())
            items << entries_->topLevelItem(i)->data(0, Qt::UserRole).toString();
    const QString status = speciallist::RemoveEntries(kind_, items);
    if (platform::ShownFailure(status, this))
        return;
    readList();
}

QWidget *OpenSpecialList(const QString &kind) {
    return new SpecialListForm(kind);
}

} // namespace lumora::masterdata
