#include "masterdata/printerforms.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/keycodes.h"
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
#include <QTimer>
#include <QVBoxLayout>

namespace lumora::masterdata {

using lumora::platform::ShowMessage;

namespace {

const QString kInfo = QStringLiteral("信息");

// The digits of a display number "编码": whole numbers of the int column.
constexpr int kOrderDigits = 9;

// The first of the looks that finds a row: its refusal; a failed look: its status text; none: "".
struct UseCheck {
    QString statement;
    int binds;
    QString refusal;
};

QString FirstRefusal(const QVector<UseCheck> &checks, const QString &key) {
    for (const UseCheck &c : checks) {
        QVariantList values;
        for (int i = 0; i < c.binds; ++i)
            values << key;
        QString status;
        const auto rows = db::QueryRows(c.statement, values, &status);
        if (!rows)
            return status;
        if (rows->recordCount() > 0)
            return c.refusal;
    }
    return {};
}

QTableView *MakeGrid(QWidget *form, platform::RecordSetModel *model) {
    auto *grid = new QTableView(form);
    grid->setObjectName(QStringLiteral("DataGrid1"));
    platform::SetUpListGrid(grid, model);
    return grid;
}

QLineEdit *MakeBox(QWidget *form, QGridLayout *fields, int column, const char *name, const char *labelName,
                   const QString &caption) {
    auto *label = platform::NamedLabel(QString::fromLatin1(labelName), caption, form);
    auto *box = platform::NamedBox(QString::fromLatin1(name), form);
    label->setBuddy(box);
    fields->addWidget(label, 0, column * 2);
    fields->addWidget(box, 0, column * 2 + 1);
    return box;
}

QPushButton *MakeButton(QWidget *form, QHBoxLayout *row, const char *name, const QString &caption) {
    auto *button = platform::NamedButton(QString::fromLatin1(name), caption, form);
    row->addWidget(button);
    return button;
}

// Binds the rows to the grid with their captions and widths, shows the count, and makes the
// first row current (its fields go into the boxes through the grid's row change).
void ShowRows(QTableView *grid, platform::RecordSetModel *model, QLabel *count,
              const std::shared_ptr<db::RecordSet> &rows, const QVector<platform::GridColumn> &columns) {
    grid->selectionModel()->blockSignals(true);
    model->setRecordSet(rows);
    grid->selectionModel()->blockSignals(false);
    platform::SetGridColumns(grid, model, columns);
    count->setText(QStringLiteral("共 %1 条").arg(rows->recordCount()));
}

// The key of the grid's current row, trimmed; "" with no current row.
QString CurrentField(QTableView *grid, platform::RecordSetModel *model, int column) {
    const QModelIndex current = grid->currentIndex();
    const auto &rows = model->recordSet();
    if (!rows || !current.isValid() || current.row() >= rows->recordCount())
        return {};
    return rows->rows()[current.row()].value(column).toString().trimmed();
}

void SelectFirst(QTableView *grid, platform::RecordSetModel *model, const std::function<void(int)> &copy) {
    if (model->recordSet() && model->recordSet()->recordCount() > 0) {
        grid->selectionModel()->blockSignals(true);
        grid->setCurrentIndex(model->index(0, 0));
        grid->selectionModel()->blockSignals(false);
        copy(0);
    }
}

} // namespace

// ---- Statements -------------------------------------------------------------------------------

namespace routing {

std::shared_ptr<db::RecordSet> LoadPrinters(QString *status) {
    return db::QueryRows(QStringLiteral("select prname, prrfnbr from kovarin_printer"), {}, status);
}

QString SavePrinter(const QString &key, const QString &name, QString *newKey) {
    const QString k = key.trimmed();
    if (!k.isEmpty())
        return db::RunSql(QStringLiteral("update kovarin_printer set prname = ? where prrfnbr = ?"),
                          {name.trimmed(), k});
    return db::InsertWithNewKey(
               {QStringLiteral("kovarin_printer"), QStringLiteral("prrfnbr"), QStringLiteral("pr"), 6, {}},
               QStringLiteral("insert into kovarin_printer (prrfnbr, prname) values (?, ?)"),
               {name.trimmed()}, newKey)
        .status;
}

QString RefusePrinterDelete(const QString &key) {
    return FirstRefusal({{QStringLiteral("select fkrfnbr from kovarin_fkf where fkprnbr = ?"), 1,
                          QStringLiteral("该打印机已被部门使用，不能删除！")},
                         {QStringLiteral("select syrfnbr from kovarin_sy where syprnbr = ?"), 1,
                          QStringLiteral("该打印机已被区域使用，不能删除！")},
                         {QStringLiteral("select ccbrfnbr from kovarin_ccb where ccbprnbr = ?"), 1,
                          QStringLiteral("该打印机已被传菜部使用，不能删除！")}},
                        key.trimmed());
}

QString DeletePrinter(const QString &key) {
    return db::RunSql(QStringLiteral("delete from kovarin_printer where prrfnbr = ?"), {key.trimmed()});
}

std::shared_ptr<db::RecordSet> LoadDepartments(QString *status) {
    return db::QueryRows(
        QStringLiteral("select fkrfnbr, fkname, fkorder, fkprname, fkdesc, fkprnbr from kovarin_fkf"), {},
        status);
}

QString SaveDepartment(const QString &key, const DepartmentValues &v, QString *newKey) {
    const QVariantList values{v.name.trimmed(), v.printerKey.trimmed(), v.printerName.trimmed(), v.order,
                              v.remark.trimmed()};
    const QString k = key.trimmed();
    if (!k.isEmpty())
        return db::RunSql(
            QStringLiteral("update kovarin_fkf set fkname = ?, fkprnbr = ?, fkprname = ?, fkorder = ?, "
                           "fkdesc = ? where fkrfnbr = ?"),
            values + QVariantList{k});
    return db::InsertWithNewKey(
               {QStringLiteral("kovarin_fkf"), QStringLiteral("fkrfnbr"), QStringLiteral("fk"), 6, {}},
               QStringLiteral("insert into kovarin_fkf (fkrfnbr, fkname, fkprnbr, fkprname, "
                              "fkorder, fkdesc) values (?, ?, ?, ?, ?, ?)"),
               values, newKey)
        .status;
}

QString RefuseDepartmentDelete(const QString &key) {
    return FirstRefusal({{QStringLiteral("select ylmarfnbr from kovarin_ylmaster where (ylmastart = ? or "
                                         "ylmato = ?) and ylmaflag = '正常'"),
                          2, QStringLiteral("请先将该部门的所有库房业务单据作废后再删除该部门！")},
                         {QStringLiteral("select sfusnbr from kovarin_sfrelation where sffknbr = ? "
                                         "union select sfusnbr from kovarin_sfrelation1 where sffknbr = ?"),
                          2, QStringLiteral("该部门已被商品类别使用，不能删除！")},
                         {QStringLiteral("select syfsynbr from kovarin_syfrelation where syffknbr = ?"), 1,
                          QStringLiteral("该部门已被区域使用，不能删除！")},
                         {QStringLiteral("select ckccbnbr from kovarin_ckrelation where ckfknbr = ?"), 1,
                          QStringLiteral("该部门已被传菜部使用，不能删除！")}},
                        key.trimmed());
}

QString DeleteDepartment(const QString &key) {
    return db::RunSql(QStringLiteral("delete from kovarin_fkf where fkrfnbr = ?"), {key.trimmed()});
}

std::shared_ptr<db::RecordSet> LoadTicketSettings(QString *status) {
    return db::QueryRows(
        QStringLiteral("select dfcrfnbr, dfcdjname, %1 from kovarin_dfcrelation order by dfcrfnbr")
            .arg(kTicketSettingColumns.join(QStringLiteral(", "))),
        {}, status);
}

QString SaveTicketSettings(const QString &key, const QStringList &settings) {
    if (settings.size() != kTicketSettingColumns.size())
        return db::StatusText(db::err::InvalidArgument, QStringLiteral("内部错误：字段数不符"));
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < settings.size(); ++i) {
        sets << kTicketSettingColumns[i] + QStringLiteral(" = ?");
        values << settings[i];
    }
    return db::RunSql(QStringLiteral("update kovarin_dfcrelation set %1 where dfcrfnbr = ?")
                          .arg(sets.join(QStringLiteral(", "))),
                      values << key.trimmed());
}

} // namespace routing

using namespace routing;

// ---- 打印机 -----------------------------------------------------------------------------------

PrinterForm::PrinterForm(QWidget *parent)
    : QWidget(parent), model_(new platform::RecordSetModel(this)),
      count_(platform::NamedLabel(QStringLiteral("Label5"), QStringLiteral("共 0 条"), this)) {
    setObjectName(QStringLiteral("打印机"));
    setWindowTitle(QStringLiteral("打印机"));
    grid_ = MakeGrid(this, model_);
    auto *fields = new QGridLayout;
    name_ = MakeBox(this, fields, 0, "Text11", "Label12", QStringLiteral("打印机名称"));
    key_ = platform::NamedBox(QStringLiteral("Text2"), this);
    key_->hide();
    auto *top = new QHBoxLayout;
    top->addLayout(fields);
    top->addStretch();
    auto *create = MakeButton(this, top, "Command1", QStringLiteral("新建"));
    auto *save = MakeButton(this, top, "Command2", QStringLiteral("保存"));
    auto *remove = MakeButton(this, top, "Command7", QStringLiteral("删除"));
    auto *quit = MakeButton(this, top, "Command4", QStringLiteral("退出"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(count_);
    layout->addWidget(grid_, 1);

    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { copyRow(current.row()); });
    connect(create, &QPushButton::clicked, this, [this] {
        key_->clear();
        name_->clear();
    });
    connect(save, &QPushButton::clicked, this, &PrinterForm::save);
    connect(remove, &QPushButton::clicked, this, &PrinterForm::remove);
    connect(quit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    refreshList();
}

void PrinterForm::refreshList() {
    QString status;
    const auto rows = LoadPrinters(&status);
    if (!rows) {
        ShowMessage(status, kInfo, this);
        return;
    }
    ShowRows(grid_, model_, count_, rows,
             {{QStringLiteral("打印机名称"), 10000}, {QStringLiteral("电脑编号"), 4000}});
    SelectFirst(grid_, model_, [this](int row) { copyRow(row); });
}

void PrinterForm::copyRow(int row) {
    const auto &rows = model_->recordSet();
    if (!rows || row < 0 || row >= rows->recordCount())
        return;
    key_->setText(rows->rows()[row].value(1).toString().trimmed());
    name_->setText(rows->rows()[row].value(0).toString().trimmed());
}

void PrinterForm::save() {
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("打印机名称不可为空"), kInfo, this);
        name_->setFocus();
        return;
    }
    const QString status = SavePrinter(key_->text(), name);
    if (platform::ShownFailure(status, this))
        return;
    refreshList();
}

void PrinterForm::remove() {
    const QString key = CurrentField(grid_, model_, 1);
    if (key.isEmpty())
        return;
    const QString refusal = RefusePrinterDelete(key);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, kInfo, this);
        return;
    }
    const QString status = DeletePrinter(key);
    if (platform::ShownFailure(status, this))
        return;
    refreshList();
    if (model_->recordSet() && model_->recordSet()->recordCount() == 0) {
        key_->clear();
        name_->clear();
    }
}

// ---- 部门管理 ---------------------------------------------------------------------------------

DepartmentForm::DepartmentForm(QWidget *parent)
    : QWidget(parent), model_(new platform::RecordSetModel(this)),
      count_(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("共 0 条"), this)) {
    setObjectName(QStringLiteral("部门管理"));
    setWindowTitle(QStringLiteral("部门管理"));
    grid_ = MakeGrid(this, model_);
    auto *fields = new QGridLayout;
    name_ = MakeBox(this, fields, 0, "Text11", "Label12", QStringLiteral("部门名称"));
    order_ = MakeBox(this, fields, 1, "Text3", "Label2", QStringLiteral("编码"));
    auto *printerLabel = platform::NamedLabel(QStringLiteral("Label6"), QStringLiteral("打印机"), this);
    // The printer boxes show the stored texts of a row as they are (a printer renamed since keeps
    // its former name here until chosen anew); nothing can be typed into them.
    printerNames_ = new QComboBox(this);
    printerNames_->setObjectName(QStringLiteral("Combo1"));
    printerNames_->setEditable(true);
    printerNames_->setInsertPolicy(QComboBox::NoInsert);
    printerNames_->lineEdit()->setReadOnly(true);
    printerKeys_ = new QComboBox(this);
    printerKeys_->setObjectName(QStringLiteral("Combo2"));
    printerKeys_->setEditable(true);
    printerKeys_->setInsertPolicy(QComboBox::NoInsert);
    printerKeys_->lineEdit()->setReadOnly(true);
    printerKeys_->hide();
    printerLabel->setBuddy(printerNames_);
    fields->addWidget(printerLabel, 0, 4);
    fields->addWidget(printerNames_, 0, 5);
    remark_ = MakeBox(this, fields, 3, "Text1", "Label3", QStringLiteral("备注"));
    key_ = platform::NamedBox(QStringLiteral("Text2"), this);
    key_->hide();
    auto *top = new QHBoxLayout;
    top->addLayout(fields);
    top->addStretch();
    auto *create = MakeButton(this, top, "Command1", QStringLiteral("新建"));
    auto *save = MakeButton(this, top, "Command2", QStringLiteral("保存"));
    auto *remove = MakeButton(this, top, "command3", QStringLiteral("删除"));
    auto *quit = MakeButton(this, top, "Command4", QStringLiteral("退出"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(count_);
    layout->addWidget(grid_, 1);

    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { copyRow(current.row()); });
    connect(printerNames_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index < printerKeys_->count())
            printerKeys_->setCurrentIndex(index);
    });
    connect(printerNames_, &QComboBox::activated, this, [this](int index) {
        // Chosen again after a row copy showed a former name: the entry's texts come back.
        printerNames_->setEditText(printerNames_->itemText(index));
        if (index >= 0 && index < printerKeys_->count()) {
            printerKeys_->setCurrentIndex(index);
            printerKeys_->setEditText(printerKeys_->itemText(index));
        }
    });
    connect(create, &QPushButton::clicked, this, &DepartmentForm::newRow);
    connect(save, &QPushButton::clicked, this, &DepartmentForm::save);
    connect(remove, &QPushButton::clicked, this, &DepartmentForm::remove);
    connect(quit, &QPushButton::clicked, this, &DepartmentForm::closeForm);
    if (loadPrinters())
        refreshList();
}

bool DepartmentForm::loadPrinters() {
    QString status;
    const auto rows = LoadPrinters(&status);
    if (!rows) {
        ShowMessage(status, kInfo, this);
        return false;
    }
    if (rows->recordCount() == 0) {
        ShowMessage(QStringLiteral("请先维护打印机"), kInfo, this);
        refused_ = true;
        // Closed once the opener has put it in its place.
        QTimer::singleShot(0, this, &DepartmentForm::closeForm);
        return false;
    }
    printerNames_->clear();
    printerKeys_->clear();
    printerNames_->addItem(kNoPrinter);
    printerKeys_->addItem(kNoPrinter);
    for (const QVariantList &row : rows->rows()) {
        printerNames_->addItem(row.value(0).toString().trimmed());
        printerKeys_->addItem(row.value(1).toString().trimmed());
    }
    printerNames_->setCurrentIndex(0);
    printerKeys_->setCurrentIndex(0);
    return true;
}

void DepartmentForm::closeForm() {
    platform::CloseForm(this);
}

void DepartmentForm::refreshList() {
    QString status;
    const auto rows = LoadDepartments(&status);
    if (!rows) {
        ShowMessage(status, kInfo, this);
        return;
    }
    ShowRows(grid_, model_, count_, rows,
             {{QStringLiteral("编号"), 0},
              {QStringLiteral("部门名称"), 3000},
              {QStringLiteral("编码"), 2000},
              {QStringLiteral("打印机"), 4000},
              {QStringLiteral("备注"), 5000},
              {QStringLiteral("打印机电脑编号"), 0}});
    SelectFirst(grid_, model_, [this](int row) { copyRow(row); });
}

void DepartmentForm::copyRow(int row) {
    const auto &rows = model_->recordSet();
    if (!rows || row < 0 || row >= rows->recordCount())
        return;
    const QVariantList &v = rows->rows()[row];
    key_->setText(v.value(0).toString().trimmed());
    order_->setText(v.value(2).toString().trimmed());
    name_->setText(v.value(1).toString().trimmed());
    remark_->setText(v.value(4).toString().trimmed());
    // A row without printer texts counts as one without a printer.
    const QString printerKey = v.value(5).toString().trimmed();
    const QString printerName = v.value(3).toString().trimmed();
    printerKeys_->setEditText(printerKey.isEmpty() ? kNoPrinter : printerKey);
    printerNames_->setEditText(printerKey.isEmpty() ? kNoPrinter : printerName);
}

void DepartmentForm::newRow() {
    key_->clear();
    name_->clear();
    remark_->clear();
    order_->clear();
}

void DepartmentForm::save() {
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("名称不可为空！"), kInfo, this);
        name_->setFocus();
        return;
    }
    // The column holds whole numbers: a fraction would be rounded on one engine and kept on the other.
    const auto order = db::decimal::ParseWhole(order_->text(), kOrderDigits);
    if (!order) {
        ShowMessage(QStringLiteral("编码不是数字！"), kInfo, this);
        order_->setFocus();
        return;
    }
    DepartmentValues values;
    values.order = *order;
    values.name = name;
    values.remark = remark_->text().trimmed();
    values.printerKey = printerKeys_->currentText().trimmed();
    values.printerName = printerNames_->currentText().trimmed();
    if (values.printerKey.isEmpty() || values.printerKey == kNoPrinter) {
        // Its kitchen tickets would go to no printer: kept only when the user says so.
        if (platform::AskQuestion(
                QStringLiteral("该部门没有选择打印机，它的厨房单据将不会打印！是否仍然保存？"),
                QMessageBox::Yes | QMessageBox::No, kInfo, this) != QMessageBox::Yes) {
            printerNames_->setFocus();
            return;
        }
        values.printerKey = kNoPrinter;
        values.printerName = kNoPrinter;
    }
    const QString status = SaveDepartment(key_->text(), values);
    if (platform::ShownFailure(status, this))
        return;
    refreshList();
}

void DepartmentForm::remove() {
    const QString key = CurrentField(grid_, model_, 0);
    if (key.isEmpty())
        return;
    const QString refusal = RefuseDepartmentDelete(key);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, kInfo, this);
        return;
    }
    const QString status = DeleteDepartment(key);
    if (platform::ShownFailure(status, this))
        return;
    refreshList();
}

// ---- 单据打印 ---------------------------------------------------------------------------------

namespace {

const QStringList kYesNo{QStringLiteral("是"), QStringLiteral("否")};
const QStringList kLineOrder{QStringLiteral("类别顺序"), QStringLiteral("录入顺序")};

struct SettingDesign {
    const char *combo, *label;
    QString caption;
    bool lineOrder;
};

const QVector<SettingDesign> &SettingDesigns() {
    static const QVector<SettingDesign> all{
        {"Combo1", "Label6", QStringLiteral("厨房是否打印"), false},
        {"Combo2", "Label2", QStringLiteral("传菜部是否打印"), false},
        {"Combo3", "Label3", QStringLiteral("打印顺序"), true},
        {"Combo4", "Label4", QStringLiteral("英文是否打印"), false},
        {"Combo5", "Label5", QStringLiteral("总数是否打印"), false},
        {"Combo6", "Label7", QStringLiteral("备注是否打印"), false},
        {"Combo7", "Label8", QStringLiteral("显示打印目的"), false},
        {"Combo8", "Label9", QStringLiteral("本地是否打印"), false},
        {"Combo9", "Label10", QStringLiteral("促销是否打印"), false},
    };
    return all;
}

} // namespace

TicketPrintForm::TicketPrintForm(QWidget *parent)
    : QWidget(parent), model_(new platform::RecordSetModel(this)),
      count_(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("共 0 条"), this)) {
    setObjectName(QStringLiteral("单据打印"));
    setWindowTitle(QStringLiteral("单据设置"));
    grid_ = MakeGrid(this, model_);
    auto *fields = new QGridLayout;
    name_ = MakeBox(this, fields, 0, "Text11", "Label12", QStringLiteral("单据名称"));
    name_->setReadOnly(true);
    key_ = platform::NamedBox(QStringLiteral("Text1"), this);
    key_->hide();
    int cell = 1;
    for (const SettingDesign &d : SettingDesigns()) {
        auto *label = platform::NamedLabel(QString::fromLatin1(d.label), d.caption, this);
        auto *combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(d.combo));
        combo->addItems(d.lineOrder ? kLineOrder : kYesNo);
        combo->setCurrentIndex(0);
        label->setBuddy(combo);
        fields->addWidget(label, cell / 5, (cell % 5) * 2);
        fields->addWidget(combo, cell / 5, (cell % 5) * 2 + 1);
        settings_ << combo;
        ++cell;
    }
    auto *top = new QHBoxLayout;
    top->addLayout(fields);
    top->addStretch();
    auto *save = MakeButton(this, top, "Command2", QStringLiteral("保存"));
    auto *quit = MakeButton(this, top, "Command4", QStringLiteral("退出"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(count_);
    layout->addWidget(grid_, 1);

    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { copyRow(current.row()); });
    connect(save, &QPushButton::clicked, this, &TicketPrintForm::save);
    connect(quit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    refreshList();
}

void TicketPrintForm::refreshList() {
    QString status;
    const auto rows = LoadTicketSettings(&status);
    if (!rows) {
        ShowMessage(status, kInfo, this);
        return;
    }
    QVector<platform::GridColumn> columns{{QStringLiteral("编号"), 0}, {QStringLiteral("单据名称"), 1400}};
    for (const SettingDesign &d : SettingDesigns())
        columns << platform::GridColumn{d.caption, 1400};
    columns[3].twips = 1500;
    ShowRows(grid_, model_, count_, rows, columns);
    SelectFirst(grid_, model_, [this](int row) { copyRow(row); });
}

void TicketPrintForm::copyRow(int row) {
    const auto &rows = model_->recordSet();
    if (!rows || row < 0 || row >= rows->recordCount())
        return;
    const QVariantList &v = rows->rows()[row];
    name_->setText(v.value(1).toString().trimmed());
    key_->setText(v.value(0).toString().trimmed());
    for (int i = 0; i < settings_.size(); ++i)
        settings_[i]->setCurrentIndex(v.value(i + 2).toString().trimmed() == settings_[i]->itemText(0) ? 0
                                                                                                       : 1);
}

void TicketPrintForm::save() {
    const QString key = key_->text().trimmed();
    if (!key.isEmpty()) {
        QStringList chosen;
        for (QComboBox *combo : settings_)
            chosen << combo->currentText();
        const QString status = SaveTicketSettings(key, chosen);
        if (platform::ShownFailure(status, this))
            return;
    }
    refreshList();
}

QWidget *MakePrinterForm() {
    return new PrinterForm;
}
QWidget *MakeDepartmentForm() {
    return new DepartmentForm;
}
QWidget *MakeTicketPrintForm() {
    return new TicketPrintForm;
}

} // namespace lumora::masterdata
