#include "masterdata/categorygroupform.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "masterdata/categoryform.h"
#include "masterdata/linkeditor.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::masterdata {

using namespace lumora::db;
using lumora::platform::AskQuestion;
using lumora::platform::NamedBox;
using lumora::platform::NamedButton;
using lumora::platform::NamedLabel;
using lumora::platform::ShowMessage;

namespace categorygroup {

namespace {
const QString kMembers = QStringLiteral("select ssrfnbr from kovarin_ssrelation where sssznbr = ?");
}

std::shared_ptr<RecordSet> LoadGroups(QString *status) {
    *status = RunSql(QStringLiteral("select szrfnbr,szname,szorder from kovarin_splbfz order by szorder"));
    return IsOk(*status) ? GetRecordset() : nullptr;
}

QString SaveGroup(const QString &key, const QString &name, const QString &code, QString *newKey) {
    const auto number = OrderNumber::Parse(code);
    if (!number)
        return StatusText(err::InvalidArgument, QStringLiteral("编码不是数字！"));
    const QString trimmedKey = key.trimmed();
    if (!trimmedKey.isEmpty())
        return RunSql(QStringLiteral("update kovarin_splbfz set szname = ?, szorder = ? where szrfnbr = ?"),
                      {name.trimmed(), number->bound(), trimmedKey});
    QString drawn;
    const Outcome inserted = InsertWithNewKey(
        {QStringLiteral("kovarin_splbfz"), QStringLiteral("szrfnbr"), QStringLiteral("sz"), 6, {}},
        QStringLiteral("insert into kovarin_splbfz (szrfnbr, szname, szorder) values (?, ?, ?)"),
        {name.trimmed(), number->bound()}, &drawn);
    if (inserted.ok() && newKey)
        *newKey = drawn;
    return inserted.status;
}

QString InUse(const QString &key, QString *status) {
    *status = RunSql(kMembers, {key.trimmed()});
    if (!IsOk(*status) || GetRecordset()->recordCount() == 0)
        return {};
    return QStringLiteral("该组下还有商品类别，请先移出全部商品类别并保存后再删除！");
}

QString DeleteGroup(const QString &key) {
    return RunSql(QStringLiteral("delete from kovarin_splbfz where szrfnbr = ? and not exists (") + kMembers +
                      QStringLiteral(")"),
                  {key.trimmed(), key.trimmed()});
}

LinkTable Members() {
    return {QStringLiteral("kovarin_ssrelation"),
            QStringLiteral("sssznbr"),
            QStringLiteral("ssusnbr"),
            QStringLiteral("ssrfnbr"),
            QStringLiteral("ss"),
            6,
            QStringLiteral("select usrfnbr, usname from kovarin_splb, kovarin_ssrelation where usrfnbr = "
                           "ssusnbr and sssznbr = ?")};
}

} // namespace categorygroup

CategoryGroupForm::CategoryGroupForm(QWidget *parent)
    : QWidget(parent), grid_(new QTableView(this)), model_(new platform::RecordSetModel(this)),
      count_(NamedLabel(QStringLiteral("Label5"), QStringLiteral("共 0 条"), this)),
      name_(NamedBox(QStringLiteral("Text11"), this)), code_(NamedBox(QStringLiteral("Text1"), this)),
      key_(NamedBox(QStringLiteral("Text2"), this)) {
    setObjectName(QStringLiteral("类别分组"));
    setWindowTitle(QStringLiteral("类别分组"));
    key_->hide();
    grid_->setObjectName(QStringLiteral("DataGrid1"));
    platform::SetUpListGrid(grid_, model_);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { copyRow(current.row()); });

    auto *top = new QHBoxLayout;
    auto *nameLabel = new QLabel(QStringLiteral("分组名称"), this);
    auto *codeLabel = new QLabel(QStringLiteral("编码"), this);
    nameLabel->setBuddy(name_);
    codeLabel->setBuddy(code_);
    top->addWidget(nameLabel);
    top->addWidget(name_);
    top->addWidget(codeLabel);
    top->addWidget(code_);
    top->addStretch();
    QPushButton *newButton = NamedButton(QStringLiteral("Command1"), QStringLiteral("新建"), this);
    QPushButton *saveButton = NamedButton(QStringLiteral("Command2"), QStringLiteral("保存"), this);
    QPushButton *deleteButton = NamedButton(QStringLiteral("Command7"), QStringLiteral("删除"), this);
    QPushButton *exitButton = NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
    for (QPushButton *b : {newButton, saveButton, deleteButton, exitButton})
        top->addWidget(b);

    chosen_ = MakeLinkList(QStringLiteral("ListView1"), QStringLiteral("商品类别"), 2300, this);
    candidates_ = MakeLinkList(QStringLiteral("ListView3"), QStringLiteral("商品类别"), 2300, this);
    QPushButton *add = NamedButton(QStringLiteral("Command9"), QStringLiteral("<<"), this);
    QPushButton *removeButton = NamedButton(QStringLiteral("Command8"), QStringLiteral(">>"), this);
    QPushButton *saveMembers = NamedButton(QStringLiteral("Command10"), QStringLiteral("保存"), this);
    QGridLayout *links = LinkEditor::Layout({chosen_, candidates_, add, removeButton, saveMembers},
                                            new QLabel(QStringLiteral("已选的商品类别"), this),
                                            new QLabel(QStringLiteral("待选的商品类别"), this));

    auto *left = new QVBoxLayout;
    left->addWidget(count_);
    left->addWidget(grid_, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(links);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);

    // The owner is the list's current row, never the boxes; without a group the save says nothing.
    members_ = new LinkEditor(
        categorygroup::Members(), {chosen_, candidates_, add, removeButton, saveMembers},
        [this] { return currentKey(); }, QString(), this);

    connect(newButton, &QPushButton::clicked, this, &CategoryGroupForm::newRow);
    connect(saveButton, &QPushButton::clicked, this, &CategoryGroupForm::save);
    connect(deleteButton, &QPushButton::clicked, this, &CategoryGroupForm::remove);
    connect(exitButton, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });

    // Opening: the columns, the candidates (every menu category, once per opening), the list.
    MakeColumns3();
    MakeColumns1();
    QString status;
    const QVector<LinkRow> rows =
        LoadLinkRows(QStringLiteral("select usrfnbr, usname from kovarin_splb where ustype = ?"),
                     {category::kMenuKind}, &status);
    if (IsOk(status))
        FillLinkList(candidates_, rows);
    else
        ShowMessage(status, QStringLiteral("信息"), this);
    LoadList();
}

void CategoryGroupForm::MakeColumns1() {
    chosen_->setHeaderLabels({QStringLiteral("商品类别")});
    chosen_->setColumnWidth(0, 2300 / 15);
}

void CategoryGroupForm::MakeColumns3() {
    candidates_->setHeaderLabels({QStringLiteral("商品类别")});
    candidates_->setColumnWidth(0, 2300 / 15);
}

void CategoryGroupForm::LoadList(const QString &keep) {
    QString status;
    const auto rows = categorygroup::LoadGroups(&status);
    if (!rows) {
        ShowMessage(status, QStringLiteral("信息"), this);
        return;
    }
    model_->setRecordSet(rows);
    platform::SetGridColumns(
        grid_, model_,
        {{QStringLiteral("电脑编号"), 0}, {QStringLiteral("组名称"), 4000}, {QStringLiteral("编码"), 4000}});
    count_->setText(QStringLiteral("共 %1 条").arg(rows->recordCount()));
    if (rows->recordCount() == 0)
        return;
    int row = 0;
    for (int r = 0; !keep.isEmpty() && r < rows->recordCount(); ++r)
        if (rows->rows()[r].value(0).toString().trimmed() == keep)
            row = r;
    grid_->setCurrentIndex(model_->index(row, 1));
    copyRow(row);
}

void CategoryGroupForm::copyRow(int row) {
    const auto &rows = model_->recordSet();
    if (row < 0 || row >= rows->recordCount())
        return;
    const QVariantList &values = rows->rows()[row];
    code_->setText(CodeText(values.value(2)));
    key_->setText(values.value(0).toString().trimmed());
    name_->setText(values.value(1).toString().trimmed());
    members_->loadChosen();
}

QString CategoryGroupForm::currentKey() const {
    const QModelIndex current = grid_->currentIndex();
    const auto &rows = model_->recordSet();
    if (!current.isValid() || current.row() >= rows->recordCount())
        return {};
    return rows->rows()[current.row()].value(0).toString().trimmed();
}

void CategoryGroupForm::newRow() {
    key_->clear();
    name_->clear();
    code_->setText(QStringLiteral("1"));
}

void CategoryGroupForm::save() {
    const auto refuse = [this](const QString &message, QLineEdit *box) {
        ShowMessage(message, QStringLiteral("信息"), this);
        box->setFocus();
    };
    if (name_->text().trimmed().isEmpty())
        return refuse(QStringLiteral("分组名称不可为空！"), name_);
    if (code_->text().trimmed().isEmpty())
        return refuse(QStringLiteral("编码不可为空！"), code_);
    if (!OrderNumber::Parse(code_->text()))
        return refuse(QStringLiteral("编码不是数字！"), code_);
    QString newKey;
    const QString status = categorygroup::SaveGroup(key_->text(), name_->text(), code_->text(), &newKey);
    if (platform::ShownFailure(status, this))
        return;
    LoadList(newKey.isEmpty() ? key_->text().trimmed() : newKey);
}

void CategoryGroupForm::remove() {
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    // Refused before the question: the question's promise holds only for a group without members.
    QString status;
    const QString refusal = categorygroup::InUse(key, &status);
    if (!IsOk(status) || !refusal.isEmpty()) {
        ShowMessage(IsOk(status) ? refusal : status, QStringLiteral("信息"), this);
        return;
    }
    if (AskQuestion(QStringLiteral("删除该组将直接删除该组下的商品类别，您确认要删除该组吗？"),
                    QMessageBox::Yes | QMessageBox::No, QStringLiteral("信息"), this) != QMessageBox::Yes)
        return;
    status = categorygroup::DeleteGroup(key);
    if (platform::ShownFailure(status, this))
        return;
    LoadList();
}

} // namespace lumora::masterdata
