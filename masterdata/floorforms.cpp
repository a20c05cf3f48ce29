#include "masterdata/floorforms.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "masterdata/linkeditor.h"
#include "masterdata/tabledefaultitems.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::masterdata {

using namespace lumora::db;
using lumora::platform::AskQuestion;
using lumora::platform::NamedBox;
using lumora::platform::NamedButton;
using lumora::platform::NamedLabel;
using lumora::platform::ShowMessage;

namespace floor {

namespace {

// One kind of row that names a key, and what the refusal of the key's delete says.
struct Use {
    QString exists; // a statement over the rows; its "?" is the key
    QString refusal;
};

QString FirstUse(const QVector<Use> &uses, const QString &key, QString *status) {
    *status = kOk;
    for (const Use &use : uses) {
        *status = RunSql(use.exists, {key.trimmed()});
        if (!IsOk(*status))
            return {};
        if (GetRecordset()->recordCount() > 0)
            return use.refusal;
    }
    return {};
}

// The delete of one row, only while nothing names it (checked in the same statement).
QString DeleteUnused(const QString &table, const QString &keyColumn, const QVector<Use> &uses,
                     const QString &key) {
    QString sql = QStringLiteral("delete from %1 where %2 = ?").arg(table, keyColumn);
    QVariantList values{key.trimmed()};
    for (const Use &use : uses) {
        sql += QStringLiteral(" and not exists (") + use.exists + QStringLiteral(")");
        values << key.trimmed();
    }
    return RunSql(sql, values);
}

std::shared_ptr<RecordSet> Load(const QString &sql, const QVariantList &values, QString *status) {
    *status = RunSql(sql, values);
    return IsOk(*status) ? GetRecordset() : nullptr;
}

const QVector<Use> &AreaUses() {
    static const QVector<Use> uses = {
        {QStringLiteral("select thrfnbr from kovarin_th where thsynbr = ?"),
         QStringLiteral("请先删除该区域下的台位再删除该区域")},
        {QStringLiteral("select syfsynbr from kovarin_syfrelation where syfsynbr = ?"),
         QStringLiteral("该区域还有已选的部门，请先清空并保存后再删除！")},
        {QStringLiteral("select S2rfnbr from kovarin_sfrelation2 where S2synbr = ?"),
         QStringLiteral("该区域还属于区域分组，请先在区域分组中移出后再删除！")},
    };
    return uses;
}

const QVector<Use> &PassStationUses() {
    static const QVector<Use> uses = {
        {QStringLiteral("select ckccbnbr from kovarin_ckrelation where ckccbnbr = ?"),
         QStringLiteral("该传菜部还有已选的部门，请先清空并保存后再删除！")},
    };
    return uses;
}

const QVector<Use> &GroupUses() {
    static const QVector<Use> uses = {
        {QStringLiteral("select S2rfnbr from kovarin_sfrelation2 where S2sfnbr = ?"),
         QStringLiteral("该组还有已选的区域，请先清空并保存后再删除！")},
    };
    return uses;
}

const QVector<Use> &TableUses() {
    static const QVector<Use> uses = {
        {QStringLiteral("select udtwh from kovarin_dingdan where udtwh = ?"),
         QStringLiteral("该台位已经有帐单，不能删除！")},
        {QStringLiteral("select udtwh from kovarin_dingdan1 where udtwh = ?"),
         QStringLiteral("该台位已经有帐单，不能删除！")},
        {QStringLiteral("select tsrfnbr from kovarin_tsrelation where tsthnbr = ?"),
         QStringLiteral("该台位还有默认商品，请先清空并保存后再删除！")},
        {QStringLiteral("select tdthnbr from kovarin_thdetail where tdthnbr = ?"),
         QStringLiteral("该台位还在台位方案中，请先在台位方案中移出后再删除！")},
        {QStringLiteral("select tdthnbr from kovarin_thdetailPDA where tdthnbr = ?"),
         QStringLiteral("该台位还在台位方案中，请先在台位方案中移出后再删除！")},
    };
    return uses;
}

} // namespace

QVector<LinkRow> LoadPrinters(QString *status) {
    QVector<LinkRow> rows;
    *status = RunSql(QStringLiteral("select prrfnbr, prname from kovarin_printer"));
    if (!IsOk(*status))
        return rows;
    for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext())
        rows.append({rs->value(0).toString().trimmed(), rs->value(1).toString().trimmed()});
    return rows;
}

std::shared_ptr<RecordSet> LoadAreas(QString *status) {
    return Load(
        QStringLiteral("select syrfnbr, syname, syorder, syprnbr, syprname from kovarin_sy order by syorder"),
        {}, status);
}

QString SaveArea(const FloorRow &row, QString *newKey) {
    const auto order = decimal::ParseWhole(row.second, kOrderDigits);
    if (!order)
        return StatusText(err::InvalidArgument, QStringLiteral("编码不是数字！"));
    const QString key = row.key.trimmed();
    if (!key.isEmpty())
        return RunSql(
            QStringLiteral(
                "update kovarin_sy set syname = ?, syorder = ?, syprnbr = ?, syprname = ? where syrfnbr = ?"),
            {row.name.trimmed(), qlonglong(*order), row.printerKey.trimmed(), row.printerName.trimmed(),
             key});
    return InsertWithNewKey(
               {QStringLiteral("kovarin_sy"), QStringLiteral("syrfnbr"), QStringLiteral("sy"), 6, {}},
               QStringLiteral("insert into kovarin_sy (syrfnbr, syname, syorder, syprnbr, syprname) values "
                              "(?, ?, ?, ?, ?)"),
               {row.name.trimmed(), qlonglong(*order), row.printerKey.trimmed(), row.printerName.trimmed()},
               newKey)
        .status;
}

QString AreaInUse(const QString &key, QString *status) {
    return FirstUse(AreaUses(), key, status);
}
QString DeleteArea(const QString &key) {
    return DeleteUnused(QStringLiteral("kovarin_sy"), QStringLiteral("syrfnbr"), AreaUses(), key);
}

LinkTable AreaDepartments() {
    return {QStringLiteral("kovarin_syfrelation"),
            QStringLiteral("syfsynbr"),
            QStringLiteral("syffknbr"),
            QString(),
            QString(),
            6,
            QStringLiteral("select fkrfnbr, fkname from kovarin_fkf, kovarin_syfrelation where fkrfnbr = "
                           "syffknbr and syfsynbr = ?")};
}

std::shared_ptr<RecordSet> LoadPassStations(QString *status) {
    return Load(QStringLiteral("select ccbrfnbr, ccbname, ccbprname, ccbdesc, ccbprnbr from kovarin_ccb"), {},
                status);
}

QString SavePassStation(const FloorRow &row, QString *newKey) {
    const QString key = row.key.trimmed();
    if (!key.isEmpty())
        return RunSql(QStringLiteral("update kovarin_ccb set ccbname = ?, ccbprnbr = ?, ccbprname = ?, "
                                     "ccbdesc = ? where ccbrfnbr = ?"),
                      {row.name.trimmed(), row.printerKey.trimmed(), row.printerName.trimmed(),
                       row.second.trimmed(), key});
    return InsertWithNewKey(
               {QStringLiteral("kovarin_ccb"), QStringLiteral("ccbrfnbr"), QStringLiteral("ccb"), 5, {}},
               QStringLiteral("insert into kovarin_ccb (ccbrfnbr, ccbname, ccbprnbr, ccbprname, "
                              "ccbdesc) values (?, ?, ?, ?, ?)"),
               {row.name.trimmed(), row.printerKey.trimmed(), row.printerName.trimmed(),
                row.second.trimmed()},
               newKey)
        .status;
}

QString PassStationInUse(const QString &key, QString *status) {
    return FirstUse(PassStationUses(), key, status);
}
QString DeletePassStation(const QString &key) {
    return DeleteUnused(QStringLiteral("kovarin_ccb"), QStringLiteral("ccbrfnbr"), PassStationUses(), key);
}

LinkTable PassStationDepartments() {
    return {QStringLiteral("kovarin_ckrelation"),
            QStringLiteral("ckccbnbr"),
            QStringLiteral("ckfknbr"),
            QString(),
            QString(),
            6,
            QStringLiteral("select fkrfnbr, fkname from kovarin_fkf, kovarin_ckrelation where fkrfnbr = "
                           "ckfknbr and ckccbnbr = ?")};
}

std::shared_ptr<RecordSet> LoadGroups(QString *status) {
    return Load(QStringLiteral("select sfrfnbr, sfname, sforder from kovarin_syfz"), {}, status);
}

QString SaveGroup(const FloorRow &row, QString *newKey) {
    const auto order = decimal::ParseWhole(row.second, kOrderDigits);
    if (!order)
        return StatusText(err::InvalidArgument, QStringLiteral("编码不是数字！"));
    const QString key = row.key.trimmed();
    if (!key.isEmpty())
        return RunSql(QStringLiteral("update kovarin_syfz set sfname = ?, sforder = ? where sfrfnbr = ?"),
                      {row.name.trimmed(), qlonglong(*order), key});
    return InsertWithNewKey(
               {QStringLiteral("kovarin_syfz"), QStringLiteral("sfrfnbr"), QStringLiteral("sf"), 6, {}},
               QStringLiteral("insert into kovarin_syfz (sfrfnbr, sfname, sforder) values (?, ?, ?)"),
               {row.name.trimmed(), qlonglong(*order)}, newKey)
        .status;
}

QString GroupInUse(const QString &key, QString *status) {
    return FirstUse(GroupUses(), key, status);
}
QString DeleteGroup(const QString &key) {
    return DeleteUnused(QStringLiteral("kovarin_syfz"), QStringLiteral("sfrfnbr"), GroupUses(), key);
}

LinkTable GroupAreas() {
    return {QStringLiteral("kovarin_sfrelation2"),
            QStringLiteral("S2sfnbr"),
            QStringLiteral("S2synbr"),
            QStringLiteral("S2rfnbr"),
            QStringLiteral("s2"),
            6,
            QStringLiteral("select syrfnbr, syname from kovarin_sy, kovarin_sfrelation2 where syrfnbr = "
                           "S2synbr and S2sfnbr = ?")};
}

std::shared_ptr<RecordSet> LoadTables(const QString &area, QString *status) {
    return Load(
        QStringLiteral(
            "select thtainum, thzjmnum, thwaiter, thrfnbr, thtaiweiflag from kovarin_th where thsynbr = ?"),
        {area.trimmed()}, status);
}

QString TableNumberTaken(const QString &number, const QString &key, QString *status) {
    *status = RunSql(QStringLiteral("select thrfnbr from kovarin_th where thtainum = ?"), {number.trimmed()});
    if (!IsOk(*status))
        return {};
    for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext())
        if (rs->value(0).toString().trimmed() != key.trimmed())
            return QStringLiteral("台号已经存在");
    return {};
}

QString TableHasOpenBill(const QString &key, QString *status) {
    *status = RunSql(QStringLiteral("select udtwh from kovarin_dingdan where udtwh = ? and udflag in (?, ?)"),
                     {key.trimmed(), QStringLiteral("进行中"), QStringLiteral("存单")});
    if (!IsOk(*status))
        return {};
    return GetRecordset()->recordCount() > 0 ? QStringLiteral("该台位有正在进行的帐单，不能保存！")
                                             : QString();
}

QString SaveTable(const TableRow &row, QString *newKey) {
    const QString number = row.number.trimmed(), key = row.key.trimmed();
    if (number.isEmpty())
        return StatusText(err::InvalidArgument, QStringLiteral("台号不可为空"));
    const auto seats = decimal::ParseWhole(row.seats, kSeatDigits);
    if (!seats)
        return StatusText(err::InvalidArgument, QStringLiteral("台位人数不可为空或内容不是数字"));
    const QString taken = QStringLiteral("台号已经存在");
    // The number is written only while no other table holds it (checked in the same statement).
    const QString free = QStringLiteral(" not exists (select t.thrfnbr from (select thrfnbr from kovarin_th "
                                        "where thtainum = ? and thrfnbr <> ?) t)");
    if (!key.isEmpty())
        return GuardedWrite(QStringLiteral("update kovarin_th set thzjmnum = ?, thtainum = ?, thwaiter = ? "
                                           "where thrfnbr = ? and") +
                                free,
                            {QString::number(*seats), number, row.waiter.trimmed(), key, number, key}, taken)
            .status;
    // A new key is no other table's: the number alone decides. A refused insert takes its draw back.
    QString drawn;
    const QString status = RunTransaction([&] {
        const Outcome out = InsertWithNewKey(
            {QStringLiteral("kovarin_th"), QStringLiteral("thrfnbr"), QStringLiteral("th"), 6, {}},
            QStringLiteral(
                "insert into kovarin_th (thrfnbr, thzjmnum, thsynbr, thtainum, thwaiter, thtaiweiflag) "
                "select ?, ?, ?, ?, ?, ? from (select 1 as one) o where not exists (select t.thrfnbr "
                "from (select thrfnbr from kovarin_th where thtainum = ?) t)"),
            {QString::number(*seats), row.area.trimmed(), number, row.waiter.trimmed(),
             QStringLiteral("空台"), number},
            &drawn);
        return out.ok() && out.rows == 0 ? taken : out.status;
    });
    if (newKey)
        *newKey = IsOk(status) ? drawn : QString();
    return status;
}

QString TableInUse(const QString &key, QString *status) {
    return FirstUse(TableUses(), key, status);
}
QString DeleteTable(const QString &key) {
    return DeleteUnused(QStringLiteral("kovarin_th"), QStringLiteral("thrfnbr"), TableUses(), key);
}

} // namespace floor

namespace {

const QString kInfo = QStringLiteral("信息");

QTableView *Grid(platform::RecordSetModel *model, QWidget *parent) {
    auto *grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("DataGrid1"));
    platform::SetUpListGrid(grid, model);
    return grid;
}

QString Trimmed(const QVariant &value) {
    return value.toString().trimmed();
}

} // namespace

FloorListForm::FloorListForm(Kind kind, QWidget *parent)
    : QWidget(parent), kind_(kind), model_(new platform::RecordSetModel(this)) {
    const bool areas = kind == Kind::Areas, stations = kind == Kind::PassStations;
    const QString caption = areas      ? QStringLiteral("区域管理")
                            : stations ? QStringLiteral("传菜部")
                                       : QStringLiteral("区域分组");
    setObjectName(caption);
    setWindowTitle(caption);
    grid_ = Grid(model_, this);
    count_ = NamedLabel(stations ? QStringLiteral("Label4") : QStringLiteral("Label5"),
                        QStringLiteral("共 0 条"), this);
    name_ = NamedBox(QStringLiteral("Text11"), this);
    second_ = NamedBox(QStringLiteral("Text1"), this);
    key_ = NamedBox(QStringLiteral("Text2"), this);
    key_->hide();

    auto *top = new QHBoxLayout;
    auto *nameLabel = NamedLabel(QStringLiteral("Label12"),
                                 areas      ? QStringLiteral("区域名称")
                                 : stations ? QStringLiteral("传菜部名称")
                                            : QStringLiteral("分组名称"),
                                 this);
    nameLabel->setBuddy(name_);
    top->addWidget(nameLabel);
    top->addWidget(name_);
    auto *secondLabel = NamedLabel(stations ? QStringLiteral("Label3") : QStringLiteral("Label2"),
                                   stations ? QStringLiteral("备注") : QStringLiteral("编码"), this);
    secondLabel->setBuddy(second_);
    if (!stations) {
        top->addWidget(secondLabel);
        top->addWidget(second_);
    }
    if (areas || stations) {
        printers_ = new QComboBox(this);
        printers_->setObjectName(QStringLiteral("Combo1"));
        printerKeys_ = new QComboBox(this);
        printerKeys_->setObjectName(QStringLiteral("Combo2"));
        printerKeys_->hide();
        auto *printerLabel =
            NamedLabel(QStringLiteral("Label6"),
                       areas ? QStringLiteral("打印机") : QStringLiteral("传菜部打印机"), this);
        printerLabel->setBuddy(printers_);
        top->addWidget(printerLabel);
        top->addWidget(printers_);
        connect(printers_, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (printerKeys_->currentIndex() != index)
                printerKeys_->setCurrentIndex(index);
        });
    }
    if (stations) {
        top->addWidget(secondLabel);
        top->addWidget(second_);
    }
    top->addStretch();
    QPushButton *newButton = NamedButton(QStringLiteral("Command1"), QStringLiteral("新建"), this);
    QPushButton *saveButton = NamedButton(QStringLiteral("Command2"), QStringLiteral("保存"), this);
    QPushButton *deleteButton = NamedButton(QStringLiteral("Command7"), QStringLiteral("删除"), this);
    QPushButton *exitButton = NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
    for (QPushButton *b : {newButton, saveButton, deleteButton, exitButton})
        top->addWidget(b);

    // The link editor right of the grid: the chosen list, the move buttons, the candidates.
    const QString header = kind == Kind::Groups ? QStringLiteral("区域名称") : QStringLiteral("部门名称");
    const QString what = kind == Kind::Groups ? QStringLiteral("区域") : QStringLiteral("部门");
    chosen_ = MakeLinkList(QStringLiteral("ListView2"), header, 2300, this);
    candidates_ = MakeLinkList(QStringLiteral("ListView3"), header, 2300, this);
    QPushButton *add = NamedButton(QStringLiteral("Command6"), QStringLiteral("<<"), this);
    QPushButton *removeButton = NamedButton(QStringLiteral("Command5"), QStringLiteral(">>"), this);
    QPushButton *linkSave = NamedButton(QStringLiteral("command3"), QStringLiteral("保存"), this);
    // The editor's own save stays unseen: this form's save answers with its own texts.
    auto *editorSave = new QPushButton(this);
    editorSave->hide();
    QGridLayout *links =
        LinkEditor::Layout({chosen_, candidates_, add, removeButton, linkSave},
                           NamedLabel(QStringLiteral("Label1"), QStringLiteral("已选的") + what, this),
                           new QLabel(QStringLiteral("待选的") + what, this));

    auto *left = new QVBoxLayout;
    left->addWidget(count_);
    left->addWidget(grid_, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(links);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);

    linkTable_ = areas      ? floor::AreaDepartments()
                 : stations ? floor::PassStationDepartments()
                            : floor::GroupAreas();
    links_ = new LinkEditor(
        linkTable_, {chosen_, candidates_, add, removeButton, editorSave}, [this] { return currentKey(); },
        QString(), this);
    connect(linkSave, &QPushButton::clicked, this, &FloorListForm::saveLinks);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { copyRow(current.row()); });
    connect(newButton, &QPushButton::clicked, this, &FloorListForm::newRow);
    connect(saveButton, &QPushButton::clicked, this, &FloorListForm::save);
    connect(deleteButton, &QPushButton::clicked, this, &FloorListForm::remove);
    connect(exitButton, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });

    // Opening: the printers (areas and stations need one), the link lists, the list.
    if (printers_) {
        QString status;
        const QVector<LinkRow> rows = floor::LoadPrinters(&status);
        if (!IsOk(status)) {
            ShowMessage(status, kInfo, this);
            MakeColumns2();
            MakeColumns3();
            return;
        }
        if (rows.isEmpty()) {
            ShowMessage(QStringLiteral("请先维护打印机"), kInfo, this);
            opened_ = false;
            QTimer::singleShot(0, this, [this] { platform::CloseForm(this); });
            return;
        }
        if (areas) {
            printers_->addItem(floor::kNoPrinter);
            printerKeys_->addItem(floor::kNoPrinter);
        }
        for (const LinkRow &row : rows) {
            printers_->addItem(row.name);
            printerKeys_->addItem(row.key);
        }
        fixedPrinters_ = printers_->count();
        printers_->setCurrentIndex(0);
        printerKeys_->setCurrentIndex(0);
    }
    MakeColumns2();
    MakeColumns3();
    QString status;
    const QVector<LinkRow> candidates =
        LoadLinkRows(kind == Kind::Groups ? QStringLiteral("select syrfnbr, syname from kovarin_sy")
                                          : QStringLiteral("select fkrfnbr, fkname from kovarin_fkf"),
                     {}, &status);
    if (IsOk(status))
        FillLinkList(candidates_, candidates);
    else
        ShowMessage(status, kInfo, this);
    RefreshList();
}

void FloorListForm::MakeColumns2() {
    chosen_->setHeaderLabels(
        {kind_ == Kind::Groups ? QStringLiteral("区域名称") : QStringLiteral("部门名称")});
    chosen_->setColumnWidth(0, 2300 / 15);
}

void FloorListForm::MakeColumns3() {
    candidates_->setHeaderLabels(
        {kind_ == Kind::Groups ? QStringLiteral("区域名称") : QStringLiteral("部门名称")});
    candidates_->setColumnWidth(0, 2300 / 15);
}

void FloorListForm::RefreshList() {
    QString status;
    const auto rows = kind_ == Kind::Areas          ? floor::LoadAreas(&status)
                      : kind_ == Kind::PassStations ? floor::LoadPassStations(&status)
                                                    : floor::LoadGroups(&status);
    if (!rows) {
        ShowMessage(status, kInfo, this);
        return;
    }
    model_->setRecordSet(rows);
    if (kind_ == Kind::Areas)
        platform::SetGridColumns(
            grid_, model_, {{"电脑编号", 0}, {"区域名称", 3800}, {"编码", 2000}, {"", 0}, {"打印机", 2000}});
    else if (kind_ == Kind::PassStations)
        platform::SetGridColumns(grid_, model_,
                                 {{"编号", 0},
                                  {"传菜部名称", 1500},
                                  {"传菜部打印机", 3900},
                                  {"备注", 2500},
                                  {"打印机电脑编号", 0}});
    else
        platform::SetGridColumns(grid_, model_, {{"电脑编号", 0}, {"组名称", 6000}, {"编码", 2000}});
    count_->setText(QStringLiteral("共 %1 条").arg(rows->recordCount()));
    if (rows->recordCount() == 0)
        return;
    grid_->setCurrentIndex(model_->index(0, 1));
    copyRow(0);
}

void FloorListForm::choosePrinter(const QVariant &key, const QVariant &name) {
    // A printer no longer listed stays the row's choice as one more entry, so that a save writes
    // back the key and the name the row holds.
    while (printers_->count() > fixedPrinters_) {
        printers_->removeItem(printers_->count() - 1);
        printerKeys_->removeItem(printerKeys_->count() - 1);
    }
    if (key.isNull() || name.isNull()) {
        printers_->setCurrentIndex(0);
        return;
    }
    for (int i = 0; i < printerKeys_->count(); ++i)
        if (printerKeys_->itemText(i) == Trimmed(key) && printers_->itemText(i) == Trimmed(name)) {
            printers_->setCurrentIndex(i);
            printerKeys_->setCurrentIndex(i);
            return;
        }
    printers_->addItem(Trimmed(name));
    printerKeys_->addItem(Trimmed(key));
    printers_->setCurrentIndex(printers_->count() - 1);
    printerKeys_->setCurrentIndex(printers_->count() - 1);
}

void FloorListForm::copyRow(int row) {
    const auto &rows = model_->recordSet();
    if (!rows || row < 0 || row >= rows->recordCount())
        return;
    const QVariantList &v = rows->rows()[row];
    key_->setText(Trimmed(v.value(0)));
    name_->setText(Trimmed(v.value(1)));
    if (kind_ == Kind::Areas) {
        second_->setText(Trimmed(v.value(2)));
        choosePrinter(v.value(3), v.value(4));
    } else if (kind_ == Kind::PassStations) {
        second_->setText(Trimmed(v.value(3)));
        choosePrinter(v.value(4), v.value(2));
    } else {
        second_->setText(Trimmed(v.value(2)));
    }
    links_->loadChosen();
}

QString FloorListForm::currentKey() const {
    const QModelIndex current = grid_->currentIndex();
    const auto &rows = model_->recordSet();
    if (!rows || !current.isValid() || current.row() >= rows->recordCount())
        return {};
    return Trimmed(rows->rows()[current.row()].value(0));
}

void FloorListForm::newRow() {
    key_->clear();
    name_->clear();
    second_->clear();
}

void FloorListForm::save() {
    const auto refuse = [this](const QString &message, QLineEdit *box) {
        ShowMessage(message, kInfo, this);
        box->setFocus();
    };
    if (name_->text().trimmed().isEmpty())
        return refuse(kind_ == Kind::PassStations ? QStringLiteral("名称不可为空")
                                                  : QStringLiteral("名称不可为空！"),
                      name_);
    if (kind_ != Kind::PassStations && !decimal::ParseWhole(second_->text(), floor::kOrderDigits))
        return refuse(QStringLiteral("编码不是数字！"), second_);
    if (printers_ && printers_->currentIndex() < 0)
        return; // no printer list (its reading failed): nothing can be saved
    floor::FloorRow row{key_->text(), name_->text(), second_->text(),
                        printers_ ? printerKeys_->itemText(printers_->currentIndex()) : QString(),
                        printers_ ? printers_->currentText() : QString()};
    const QString status = kind_ == Kind::Areas          ? floor::SaveArea(row)
                           : kind_ == Kind::PassStations ? floor::SavePassStation(row)
                                                         : floor::SaveGroup(row);
    if (platform::ShownFailure(status, this))
        return;
    RefreshList();
}

void FloorListForm::remove() {
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    QString status;
    const QString refusal = kind_ == Kind::Areas          ? floor::AreaInUse(key, &status)
                            : kind_ == Kind::PassStations ? floor::PassStationInUse(key, &status)
                                                          : floor::GroupInUse(key, &status);
    if (!IsOk(status) || !refusal.isEmpty()) {
        ShowMessage(IsOk(status) ? refusal : status, kInfo, this);
        return;
    }
    if (kind_ == Kind::Groups &&
        AskQuestion(QStringLiteral("您确认要删除该组吗？"), QMessageBox::Yes | QMessageBox::No, kInfo,
                    this) != QMessageBox::Yes)
        return;
    status = kind_ == Kind::Areas          ? floor::DeleteArea(key)
             : kind_ == Kind::PassStations ? floor::DeletePassStation(key)
                                           : floor::DeleteGroup(key);
    if (platform::ShownFailure(status, this))
        return;
    RefreshList();
}

void FloorListForm::saveLinks() {
    const QString owner = currentKey();
    const bool stations = kind_ == Kind::PassStations;
    if (owner.isEmpty()) {
        ShowMessage(stations ? QStringLiteral("请选择传菜部") : QStringLiteral("请选择区域！"), kInfo, this);
        return;
    }
    const QString status = SaveLinks(linkTable_, owner, links_->chosenKeys());
    ShowMessage(IsOk(status) ? (stations ? QStringLiteral("保存成功") : QStringLiteral("保存成功！"))
                             : status,
                kInfo, this);
}

TableForm::TableForm(QWidget *parent) : QWidget(parent), model_(new platform::RecordSetModel(this)) {
    setObjectName(QStringLiteral("台位管理"));
    setWindowTitle(QStringLiteral("台位管理"));
    areas_ = new QComboBox(this);
    areas_->setObjectName(QStringLiteral("Combo4"));
    areaKeys_ = new QComboBox(this);
    areaKeys_->setObjectName(QStringLiteral("Combo1"));
    areaKeys_->hide();
    grid_ = Grid(model_, this);
    count_ = NamedLabel(QStringLiteral("Label1"), QStringLiteral("共 0 条"), this);
    number_ = NamedBox(QStringLiteral("Text9"), this);
    seats_ = NamedBox(QStringLiteral("Text11"), this);
    waiter_ = NamedBox(QStringLiteral("Text10"), this);
    waiter_->hide();
    key_ = NamedBox(QStringLiteral("Text2"), this);
    key_->hide();
    auto *waiterLabel = NamedLabel(QStringLiteral("Label11"), QStringLiteral("服务员"), this);
    waiterLabel->hide();

    auto *top = new QHBoxLayout;
    auto *areaLabel = NamedLabel(QStringLiteral("Label3"), QStringLiteral("区域"), this);
    areaLabel->setBuddy(areas_);
    auto *numberLabel = NamedLabel(QStringLiteral("Label10"), QStringLiteral("台位号"), this);
    numberLabel->setBuddy(number_);
    auto *seatsLabel = NamedLabel(QStringLiteral("Label12"), QStringLiteral("台位人数"), this);
    seatsLabel->setBuddy(seats_);
    for (QWidget *w : {static_cast<QWidget *>(areaLabel), static_cast<QWidget *>(areas_),
                       static_cast<QWidget *>(numberLabel), static_cast<QWidget *>(number_),
                       static_cast<QWidget *>(seatsLabel), static_cast<QWidget *>(seats_)})
        top->addWidget(w);
    top->addStretch();
    QPushButton *newButton = NamedButton(QStringLiteral("Command1"), QStringLiteral("新建"), this);
    QPushButton *saveButton = NamedButton(QStringLiteral("Command2"), QStringLiteral("保存"), this);
    QPushButton *deleteButton = NamedButton(QStringLiteral("command3"), QStringLiteral("删除"), this);
    QPushButton *exitButton = NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
    for (QPushButton *b : {newButton, saveButton, deleteButton, exitButton})
        top->addWidget(b);

    auto *left = new QVBoxLayout;
    left->addWidget(count_);
    left->addWidget(grid_, 1);
    items_ = new DefaultItemPanel([this] { return key_->text().trimmed(); }, this);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(items_, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);

    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { copyRow(current.row()); });
    connect(newButton, &QPushButton::clicked, this, &TableForm::newRow);
    connect(saveButton, &QPushButton::clicked, this, &TableForm::save);
    connect(deleteButton, &QPushButton::clicked, this, &TableForm::remove);
    connect(exitButton, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });

    // The area chooser: its hidden key list follows it, and each area chosen lists its tables.
    const QString status = RunSql(QStringLiteral("select syrfnbr, syname from kovarin_sy"));
    if (platform::ShownFailure(status, this))
        return;
    for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext()) {
        areas_->addItem(Trimmed(rs->value(1)));
        areaKeys_->addItem(Trimmed(rs->value(0)));
    }
    connect(areas_, &QComboBox::currentIndexChanged, this,
            [this](int index) { areaKeys_->setCurrentIndex(index); });
    connect(areaKeys_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            RefreshList(areaKeys_->itemText(index));
    });
    if (areas_->count() > 0) {
        areas_->setCurrentIndex(0);
        areaKeys_->setCurrentIndex(0);
        RefreshList(areaKeys_->itemText(0));
    }
    itemsLoaded_ = items_->load();
}

void TableForm::RefreshList(const QString &area) {
    QString status;
    const auto rows = floor::LoadTables(area, &status);
    if (!rows) {
        ShowMessage(status, kInfo, this);
        return;
    }
    model_->setRecordSet(rows);
    platform::SetGridColumns(
        grid_, model_,
        {{"台位号", 2800}, {"台位人数", 2000}, {"服务员", 0}, {"电脑编号", 0}, {"台位状态", 0}});
    count_->setText(QStringLiteral("共 %1 条").arg(rows->recordCount()));
    if (rows->recordCount() == 0) {
        if (itemsLoaded_)
            items_->RefreshDefaultItems(); // for the table the boxes still show
        return;
    }
    grid_->setCurrentIndex(model_->index(0, 0));
    copyRow(0);
}

void TableForm::copyRow(int row) {
    const auto &rows = model_->recordSet();
    if (!rows || row < 0 || row >= rows->recordCount())
        return;
    const QVariantList &v = rows->rows()[row];
    number_->setText(Trimmed(v.value(0)));
    seats_->setText(Trimmed(v.value(1)));
    waiter_->setText(Trimmed(v.value(2)));
    key_->setText(Trimmed(v.value(3)));
    if (itemsLoaded_)
        items_->RefreshDefaultItems();
}

QString TableForm::currentKey() const {
    const QModelIndex current = grid_->currentIndex();
    const auto &rows = model_->recordSet();
    if (!rows || !current.isValid() || current.row() >= rows->recordCount())
        return {};
    return Trimmed(rows->rows()[current.row()].value(3));
}

void TableForm::newRow() {
    key_->clear();
    seats_->clear();
    number_->clear();
    waiter_->clear();
}

void TableForm::save() {
    const auto refuse = [this](const QString &message, QLineEdit *box) {
        ShowMessage(message, kInfo, this);
        if (box)
            box->setFocus();
    };
    if (areaKeys_->count() == 0 || areaKeys_->currentIndex() < 0)
        return refuse(QStringLiteral("请先维护区域后再维护台号！"), nullptr);
    const QString number = number_->text().trimmed(), key = key_->text().trimmed();
    if (number.isEmpty())
        return refuse(QStringLiteral("台号不可为空"), number_);
    QString status;
    QString refusal = floor::TableNumberTaken(number, key, &status);
    if (!IsOk(status) || !refusal.isEmpty())
        return refuse(IsOk(status) ? refusal : status, IsOk(status) ? number_ : nullptr);
    if (!decimal::ParseWhole(seats_->text(), floor::kSeatDigits))
        return refuse(QStringLiteral("台位人数不可为空或内容不是数字"), seats_);
    if (!key.isEmpty()) {
        refusal = floor::TableHasOpenBill(key, &status);
        if (!IsOk(status) || !refusal.isEmpty())
            return refuse(IsOk(status) ? refusal : status, nullptr);
    }
    const QString area = areaKeys_->itemText(areaKeys_->currentIndex());
    status = floor::SaveTable({key, number, seats_->text(), waiter_->text(), area});
    if (platform::ShownFailure(status, this))
        return;
    RefreshList(area);
}

void TableForm::remove() {
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    QString status;
    const QString refusal = floor::TableInUse(key, &status);
    if (!IsOk(status) || !refusal.isEmpty()) {
        ShowMessage(IsOk(status) ? refusal : status, kInfo, this);
        return;
    }
    if (AskQuestion(QStringLiteral("您确认要删除该记录吗？"), QMessageBox::Ok | QMessageBox::Cancel, kInfo,
                    this) != QMessageBox::Ok)
        return;
    status = floor::DeleteTable(key);
    if (platform::ShownFailure(status, this))
        return;
    if (areaKeys_->count() > 0 && areaKeys_->currentIndex() >= 0)
        RefreshList(areaKeys_->itemText(areaKeys_->currentIndex()));
}

QWidget *OpenAreaForm() {
    return new FloorListForm(FloorListForm::Kind::Areas);
}
QWidget *OpenPassStationForm() {
    return new FloorListForm(FloorListForm::Kind::PassStations);
}
QWidget *OpenAreaGroupForm() {
    return new FloorListForm(FloorListForm::Kind::Groups);
}
QWidget *OpenTableForm() {
    return new TableForm;
}

} // namespace lumora::masterdata
