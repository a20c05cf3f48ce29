/*
 * Three forms for printers, departments and ticket settings, each a FloorList grid under a row of
 * boxes. A row reported by the grid goes through rowCopy into the boxes and a hidden key box;
 * saving reads them back, passes them to a function of the routing layer and reloads the list if
 * nothing was refused. When the grid has no row, noRow empties the key, so a save cannot carry the
 * key of a row that is gone. The constructors set both callbacks before the first load.
 */
#include "masterdata/printerforms.h"

#include "db/texthelpers.h"
#include "masterdata/floorlist.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace lumora::masterdata {

using namespace routing;
using floorrows::Field;
using floorrows::Saved;
using lumora::db::ShownText;
using lumora::platform::NamedBox;
using lumora::platform::NamedButton;
using lumora::platform::ShowMessage;

namespace {

const QString kInfo = QStringLiteral("信息");

QPushButton *AddButton(QWidget *form, QHBoxLayout *row, const char *name, const QString &caption) {
    auto *button = NamedButton(QString::fromLatin1(name), caption, form);
    row->addWidget(button);
    return button;
}

// The boxes and buttons in one row above the count label and the grid.
void Arrange(QWidget *form, QLayout *top, FloorList *list) {
    // Passing form makes this its top-level layout, so each form calls Arrange once. The grid
    // alone has a stretch and takes the spare height.
    auto *layout = new QVBoxLayout(form);
    layout->addLayout(top);
    layout->addWidget(list->count());
    layout->addWidget(list->grid(), 1);
}

} // namespace

// ---- 打印机 -----------------------------------------------------------------------------------

PrinterForm::PrinterForm(QWidget *parent)
    : QWidget(parent),
      list_(new FloorList(this, QStringLiteral("Label5"),
                          {{QStringLiteral("打印机名称"), 10000}, {QStringLiteral("电脑编号"), 4000}})) {
    setObjectName(QStringLiteral("打印机"));
    setWindowTitle(QStringLiteral("打印机"));
    auto *top = new QHBoxLayout;
    name_ = AddLabelledBox(this, top, QStringLiteral("Label12"), QStringLiteral("打印机名称"),
                           QStringLiteral("Text11"));
    // The key box is a child of the form but is put in no layout; it serves only to remember which
    // row the boxes belong to.
    key_ = NamedBox(QStringLiteral("Text2"), this);
    key_->hide();
    top->addStretch();
    auto *create = AddButton(this, top, "Command1", QStringLiteral("新建"));
    auto *save = AddButton(this, top, "Command2", QStringLiteral("保存"));
    auto *remove = AddButton(this, top, "Command7", QStringLiteral("删除"));
    auto *quit = AddButton(this, top, "Command4", QStringLiteral("退出"));
    Arrange(this, top, list_);

    // The indexes follow the columns given to the FloorList: 0 is the name and 1 the key, the
    // reverse of the department list. remove() reads column 1 for the same reason.
    list_->rowCopy = [this](const QVariantList &row) {
        key_->setText(ShownText(row.value(1)));
        name_->setText(ShownText(row.value(0)));
    };
    list_->noRow = [this] { newRow(); };
    connect(create, &QPushButton::clicked, this, &PrinterForm::newRow);
    connect(save, &QPushButton::clicked, this, &PrinterForm::save);
    connect(remove, &QPushButton::clicked, this, &PrinterForm::remove);
    connect(quit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    // Comes last because loading may report a row, and rowCopy needs the boxes it writes to.
    load();
}

void PrinterForm::load() {
    refreshList();
}

void PrinterForm::refreshList() {
    QString status;
    const auto rows = LoadPrinters(&status);
    // A failed load is not tested here; rows and status go to the list together.
    list_->show(rows, status);
}

// Clears the boxes without writing anything or moving the grid's current row. It also serves as
// noRow.
void PrinterForm::newRow() {
    key_->clear();
    name_->clear();
}

void PrinterForm::save() {
    const Saved saved = SavePrinter(key_->text(), name_->text());
    // After a refusal the boxes keep what was typed and the list is not reloaded, since a reload
    // could overwrite them. The name box is handed over for the focus only if the refusal concerns
    // it.
    if (ShownRefusal(saved.out, this, saved.field == Field::Name ? name_ : nullptr))
        return;
    refreshList();
}

void PrinterForm::remove() {
    // The key comes from the grid's current row, not from key_, which "新建" empties. Without a
    // current key the button does nothing and shows no message.
    const QString key = list_->currentField(1);
    if (key.isEmpty())
        return;
    if (ShownRefusal(DeletePrinter(key), this))
        return;
    refreshList();
}

// ---- 部门管理 ---------------------------------------------------------------------------------

DepartmentForm::DepartmentForm(QWidget *parent)
    : QWidget(parent), list_(new FloorList(this, QStringLiteral("Label1"),
                                           {{QStringLiteral("编号"), 0},
                                            {QStringLiteral("部门名称"), 3000},
                                            {QStringLiteral("编码"), 2000},
                                            {QStringLiteral("打印机"), 4000},
                                            {QStringLiteral("备注"), 5000},
                                            {QStringLiteral("打印机电脑编号"), 0}})) {
    setObjectName(QStringLiteral("部门管理"));
    setWindowTitle(QStringLiteral("部门管理"));
    auto *top = new QHBoxLayout;
    name_ = AddLabelledBox(this, top, QStringLiteral("Label12"), QStringLiteral("部门名称"),
                           QStringLiteral("Text11"));
    order_ =
        AddLabelledBox(this, top, QStringLiteral("Label2"), QStringLiteral("编码"), QStringLiteral("Text3"));
    printer_ = new PrinterChoice(this, QStringLiteral("打印机"), top);
    remark_ =
        AddLabelledBox(this, top, QStringLiteral("Label3"), QStringLiteral("备注"), QStringLiteral("Text1"));
    key_ = NamedBox(QStringLiteral("Text2"), this);
    key_->hide();
    top->addStretch();
    auto *create = AddButton(this, top, "Command1", QStringLiteral("新建"));
    auto *save = AddButton(this, top, "Command2", QStringLiteral("保存"));
    auto *remove = AddButton(this, top, "command3", QStringLiteral("删除"));
    auto *quit = AddButton(this, top, "Command4", QStringLiteral("退出"));
    Arrange(this, top, list_);

    // The indexes count the hidden columns too: 0 is the key, 1 the name, 2 the code, 3 the
    // printer's name, 4 the remark and 5 the printer's key. Moving a column in the constructor's
    // list means changing them here and in remove().
    list_->rowCopy = [this](const QVariantList &row) {
        key_->setText(ShownText(row.value(0)));
        order_->setText(ShownText(row.value(2)));
        name_->setText(ShownText(row.value(1)));
        remark_->setText(ShownText(row.value(4)));
        // The printer as the row stored it: a printer renamed since keeps its former name here until
        // it is chosen anew.
        printer_->choose(row.value(5), row.value(3));
    };
    list_->noRow = [this] { newRow(); };
    connect(create, &QPushButton::clicked, this, &DepartmentForm::newRow);
    connect(save, &QPushButton::clicked, this, &DepartmentForm::save);
    connect(remove, &QPushButton::clicked, this, &DepartmentForm::remove);
    connect(quit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    load();
}

// Runs inside the constructor. Both early exits leave before the printers are filled in and the
// department list is read, so the form then stays without rows.
void DepartmentForm::load() {
    QString status;
    const QVector<LinkRow> printers = PrinterChoices(&status);
    if (platform::ShownFailure(status, this))
        return;
    if (printers.isEmpty()) {
        ShowMessage(QStringLiteral("请先维护打印机"), kInfo, this);
        // Set at once, while the form itself lives on until the event loop runs the timer. With
        // this as the context object, the timer does nothing if the form is destroyed first.
        refused_ = true;
        // Closed once the opener has put it in its place.
        QTimer::singleShot(0, this, [this] { platform::CloseForm(this); });
        return;
    }
    // The choices must be there before the list loads, because copying a row calls
    // printer_->choose.
    printer_->fill(printers, true);
    refreshList();
}

void DepartmentForm::refreshList() {
    QString status;
    const auto rows = LoadDepartments(&status);
    list_->show(rows, status);
}

// The printer choice is left alone, so the one last shown goes into the next save unless the user
// changes it.
void DepartmentForm::newRow() {
    key_->clear();
    name_->clear();
    remark_->clear();
    order_->clear();
}

void DepartmentForm::save() {
    // Tested before anything is read from the boxes: without any choices the drop-down cannot tell
    // which printer the department has.
    if (printer_->empty()) {
        ShowMessage(QStringLiteral("打印机读取失败，请关闭后重新打开！"), kInfo, this);
        return;
    }
    DepartmentValues values{name_->text(), order_->text(), printer_->key(), printer_->name(),
                            remark_->text()};
    // Maps the refused field to its box; for other fields it gives nullptr, and no box is named
    // for the focus. Both the check and the save use it.
    const auto focus = [this](Field field) -> QWidget * {
        return field == Field::Name ? name_ : field == Field::Order ? order_ : nullptr;
    };
    // The check comes before the printer question, so the user is not asked to confirm a
    // department that would be refused anyway for its name or code.
    const Saved checked = CheckDepartment(values);
    if (ShownRefusal(checked.out, this, focus(checked.field)))
        return;
    // A key of blanks and the explicit kNoPrinter both count as no printer.
    if (values.printerKey.trimmed().isEmpty() || values.printerKey == kNoPrinter) {
        // Its kitchen tickets would go to no printer: kept only when the user says so.
        if (platform::AskQuestion(
                QStringLiteral("该部门没有选择打印机，它的厨房单据将不会打印！是否仍然保存？"),
                QMessageBox::Yes | QMessageBox::No, kInfo, this) != QMessageBox::Yes) {
            // Any answer other than "是" stops the save, with the boxes unchanged and the printer
            // names ready for a choice.
            printer_->names()->setFocus();
            return;
        }
        // Key and name are both set, so a department without a printer is stored in one form,
        // whether the key was blank or already kNoPrinter.
        values.printerKey = kNoPrinter;
        values.printerName = kNoPrinter;
    }
    // The save can still refuse what the check let through, so its result is handled in the same
    // way.
    const Saved saved = SaveDepartment(key_->text(), values);
    if (ShownRefusal(saved.out, this, focus(saved.field)))
        return;
    refreshList();
}

void DepartmentForm::remove() {
    // Column 0 holds the key in this list and is hidden by its width of 0.
    const QString key = list_->currentField(0);
    if (key.isEmpty())
        return;
    if (ShownRefusal(DeleteDepartment(key), this))
        return;
    refreshList();
}

// ---- 单据打印 ---------------------------------------------------------------------------------

namespace {

// The order of the two entries counts: index 0 is preselected, and rowCopy compares stored values
// with it. The texts themselves are what save() passes on, so rewording one changes what is stored
// and how existing rows show.
const QStringList kYesNo{QStringLiteral("是"), QStringLiteral("否")};
const QStringList kLineOrder{QStringLiteral("类别顺序"), QStringLiteral("录入顺序")};

// One setting of a ticket: the object names of its drop-down and label, the caption used for both
// the label and the grid column, and which pair of entries it offers.
struct SettingDesign {
    const char *combo, *label;
    QString caption;
    bool lineOrder;
};

// The position in this table ties everything together: entry i becomes settings_[i], grid column i
// + 2 and text i of the list given to SaveTicketSettings. Inserting or moving an entry therefore
// needs the same change in the rows that LoadTicketSettings returns and in what SaveTicketSettings
// expects.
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

QVector<platform::GridColumn> TicketColumns() {
    QVector<platform::GridColumn> columns{{QStringLiteral("编号"), 0}, {QStringLiteral("单据名称"), 1400}};
    for (const SettingDesign &d : SettingDesigns())
        columns << platform::GridColumn{d.caption, 1400};
    // Index 3 is the second setting, "传菜部是否打印", after the key, the name and the first setting. It
    // is a fixed index, so it does not follow an entry moved in SettingDesigns.
    columns[3].twips = 1500;
    return columns;
}

} // namespace

TicketPrintForm::TicketPrintForm(QWidget *parent)
    : QWidget(parent), list_(new FloorList(this, QStringLiteral("Label1"), TicketColumns())) {
    setObjectName(QStringLiteral("单据打印"));
    setWindowTitle(QStringLiteral("单据设置"));
    auto *fields = new QGridLayout;
    auto *nameLabel = platform::NamedLabel(QStringLiteral("Label12"), QStringLiteral("单据名称"), this);
    name_ = NamedBox(QStringLiteral("Text11"), this);
    // The name is for display only; save() passes the key and the settings but not this text.
    name_->setReadOnly(true);
    nameLabel->setBuddy(name_);
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(name_, 0, 1);
    key_ = NamedBox(QStringLiteral("Text1"), this);
    key_->hide();
    // Cell 0 is taken by the name box, so the settings start at 1. Each cell is a label and a
    // drop-down, five cells to a row: the seventh setting has cell 7, which gives row 7 / 5 = 1
    // and columns (7 % 5) * 2 = 4 and 5.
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
        // Appended in table order, which rowCopy and save() rely on when they go by index.
        settings_ << combo;
        ++cell;
    }
    auto *top = new QHBoxLayout;
    top->addLayout(fields);
    top->addStretch();
    auto *save = AddButton(this, top, "Command2", QStringLiteral("保存"));
    auto *quit = AddButton(this, top, "Command4", QStringLiteral("退出"));
    Arrange(this, top, list_);

    // Columns 0 and 1 are the key and the name, so the settings begin at column 2: settings_[0]
    // reads column 2 and settings_[8] column 10.
    list_->rowCopy = [this](const QVariantList &row) {
        name_->setText(ShownText(row.value(1)));
        key_->setText(ShownText(row.value(0)));
        // A stored value other than the first entry exactly shows, and is saved again, as the second.
        for (int i = 0; i < settings_.size(); ++i)
            settings_[i]->setCurrentIndex(ShownText(row.value(i + 2)) == settings_[i]->itemText(0) ? 0 : 1);
    };
    // The drop-downs keep their last choice, which does no harm to stored rows: with an empty key
    // save() writes nothing.
    list_->noRow = [this] {
        key_->clear();
        name_->clear();
    };
    connect(save, &QPushButton::clicked, this, &TicketPrintForm::save);
    connect(quit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    load();
}

void TicketPrintForm::load() {
    refreshList();
}

void TicketPrintForm::refreshList() {
    QString status;
    const auto rows = LoadTicketSettings(&status);
    list_->show(rows, status);
}

void TicketPrintForm::save() {
    const QString key = key_->text().trimmed();
    // Without a key there is no row to write to, as this form adds none; the button then just
    // reloads the list.
    if (!key.isEmpty()) {
        // Collects the shown texts, not the indexes, one for each drop-down in the order of
        // settings_.
        QStringList chosen;
        for (QComboBox *combo : settings_)
            chosen << combo->currentText();
        if (ShownRefusal(SaveTicketSettings(key, chosen), this))
            return;
    }
    refreshList();
}

// This maker and the two below return a new form without a parent on each call, so the caller
// takes ownership. The menu table in mainwindow.cpp holds them as factories.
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
