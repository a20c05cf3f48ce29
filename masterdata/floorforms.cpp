/*
 * Builds four maintenance windows and wires their controls to statement functions. Three of them
 * are one class driven by a static design record; the fourth pairs a chooser of areas with a list
 * and a panel of default items. Each constructor creates the controls, sets the list's rowCopy and
 * noRow callbacks, connects the buttons and calls load() last, so the callbacks are in place
 * before rows arrive. A hidden box holds the key of the record being edited, and saving with that
 * box empty adds a record. After a successful save or delete the list is read again from the
 * database.
 */
#include "masterdata/floorforms.h"

#include "db/texthelpers.h"
#include "masterdata/floorlist.h"
#include "masterdata/linkeditor.h"
#include "masterdata/printertable.h"
#include "masterdata/tabledefaultitems.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::masterdata {

using floorrows::Field;
using floorrows::Saved;
using lumora::db::ShownText;
using lumora::platform::AskQuestion;
using lumora::platform::NamedBox;
using lumora::platform::NamedButton;
using lumora::platform::NamedLabel;
using lumora::platform::ShowMessage;

namespace {

const QString kInfo = QStringLiteral("信息");
const QString kPrintersUnread = QStringLiteral("打印机读取失败，请关闭后重新打开！");

// The buttons stand in the row in the order of the calls. The form is the Qt parent, so it also
// deletes them.
QPushButton *AddButton(QWidget *form, QHBoxLayout *row, const char *name, const QString &caption) {
    auto *button = NamedButton(QString::fromLatin1(name), caption, form);
    row->addWidget(button);
    return button;
}

} // namespace

// The design is a function-local static because FloorListForm keeps only a reference to it: it
// must outlive each window. secondColumn, printerKeyColumn and printerNameColumn are positions in
// the row that load returns, in step with .columns, so a column moved in one place has to be moved
// in all of them. inUse and deleteQuestion are not set, so remove() goes straight to DeleteArea.
const FloorFormDesign &AreaFormDesign() {
    static const FloorFormDesign design{.caption = QStringLiteral("区域管理"),
                                        .countLabel = QStringLiteral("Label5"),
                                        .nameCaption = QStringLiteral("区域名称"),
                                        .secondCaption = QStringLiteral("编码"),
                                        .secondLabel = QStringLiteral("Label2"),
                                        .printer = FloorFormDesign::Printer::WithNoPrinter,
                                        .printerCaption = QStringLiteral("打印机"),
                                        .load = floor::LoadAreas,
                                        .columns = {{QStringLiteral("电脑编号"), 0},
                                                    {QStringLiteral("区域名称"), 3800},
                                                    {QStringLiteral("编码"), 2000},
                                                    {QString(), 0},
                                                    {QStringLiteral("打印机"), 2000}},
                                        .secondColumn = 2,
                                        .printerKeyColumn = 3,
                                        .printerNameColumn = 4,
                                        .save = floor::SaveArea,
                                        .remove = floor::DeleteArea,
                                        .links = floor::AreaDepartments(),
                                        .candidates = floor::DepartmentChoices,
                                        .linkHeader = QStringLiteral("部门名称"),
                                        .linkWord = QStringLiteral("部门"),
                                        .noOwnerMessage = QStringLiteral("请选择区域！"),
                                        .linksSavedMessage = QStringLiteral("保存成功！")};
    return design;
}

// Listed puts the printer before the remark, both in the grid and in the row of boxes. The
// printer's name is therefore column 2, the remark column 3, and the printer's key comes last as
// column 4.
const FloorFormDesign &PassStationFormDesign() {
    static const FloorFormDesign design{.caption = QStringLiteral("传菜部"),
                                        .countLabel = QStringLiteral("Label4"),
                                        .nameCaption = QStringLiteral("传菜部名称"),
                                        .secondCaption = QStringLiteral("备注"),
                                        .secondLabel = QStringLiteral("Label3"),
                                        .printer = FloorFormDesign::Printer::Listed,
                                        .printerCaption = QStringLiteral("传菜部打印机"),
                                        .load = floor::LoadPassStations,
                                        .columns = {{QStringLiteral("编号"), 0},
                                                    {QStringLiteral("传菜部名称"), 1500},
                                                    {QStringLiteral("传菜部打印机"), 3900},
                                                    {QStringLiteral("备注"), 2500},
                                                    {QStringLiteral("打印机电脑编号"), 0}},
                                        .secondColumn = 3,
                                        .printerKeyColumn = 4,
                                        .printerNameColumn = 2,
                                        .save = floor::SavePassStation,
                                        .remove = floor::DeletePassStation,
                                        .links = floor::PassStationDepartments(),
                                        .candidates = floor::DepartmentChoices,
                                        .linkHeader = QStringLiteral("部门名称"),
                                        .linkWord = QStringLiteral("部门"),
                                        .noOwnerMessage = QStringLiteral("请选择传菜部"),
                                        .linksSavedMessage = QStringLiteral("保存成功")};
    return design;
}

// The printer stays at its default None, so no printer choice is built and the printer columns,
// left at -1, are not read. The code box uses the default secondColumn, 2.
const FloorFormDesign &GroupFormDesign() {
    static const FloorFormDesign design{
        .caption = QStringLiteral("区域分组"),
        .countLabel = QStringLiteral("Label5"),
        .nameCaption = QStringLiteral("分组名称"),
        .secondCaption = QStringLiteral("编码"),
        .secondLabel = QStringLiteral("Label2"),
        .load = floor::LoadGroups,
        .columns = {{QStringLiteral("电脑编号"), 0},
                    {QStringLiteral("组名称"), 6000},
                    {QStringLiteral("编码"), 2000}},
        .save = floor::SaveGroup,
        // The group goes alone: its areas stay, and a group that still holds some is refused before.
        .inUse = floor::GroupInUse,
        .deleteQuestion = QStringLiteral("您确认要删除该组吗？"),
        .remove = floor::DeleteGroup,
        .links = floor::GroupAreas(),
        .candidates = floor::AreaChoices,
        .linkHeader = QStringLiteral("区域名称"),
        .linkWord = QStringLiteral("区域"),
        .noOwnerMessage = QStringLiteral("请选择区域！"),
        .linksSavedMessage = QStringLiteral("保存成功！")};
    return design;
}

// ---- the list forms with a link editor --------------------------------------------------------

FloorListForm::FloorListForm(const FloorFormDesign &design, QWidget *parent)
    : QWidget(parent), design_(design), list_(new FloorList(this, design.countLabel, design.columns)) {
    setObjectName(design.caption);
    setWindowTitle(design.caption);
    // rowCopy fills this hidden box, newRow() empties it and save() passes it on; its text decides
    // which record a save is about.
    key_ = NamedBox(QStringLiteral("Text2"), this);
    key_->hide();

    // The boxes and the buttons in one row: name, number, printer (or name, printer, remark).
    auto *top = new QHBoxLayout;
    name_ =
        AddLabelledBox(this, top, QStringLiteral("Label12"), design.nameCaption, QStringLiteral("Text11"));
    // The second box gets a layout of its own so that it can go in on either side of the printer
    // choice. With Listed it is added after the printer; with the other two values it is added
    // before the place where the printer would stand.
    const bool remark = design.printer == FloorFormDesign::Printer::Listed;
    auto *secondRow = new QHBoxLayout;
    second_ =
        AddLabelledBox(this, secondRow, design.secondLabel, design.secondCaption, QStringLiteral("Text1"));
    if (!remark)
        top->addLayout(secondRow);
    // For a design without a printer printer_ stays null, and each later use tests it first.
    if (design.printer != FloorFormDesign::Printer::None)
        printer_ = new PrinterChoice(this, design.printerCaption, top);
    if (remark)
        top->addLayout(secondRow);
    top->addStretch();
    QPushButton *newButton = AddButton(this, top, "Command1", QStringLiteral("新建"));
    QPushButton *saveButton = AddButton(this, top, "Command2", QStringLiteral("保存"));
    QPushButton *deleteButton = AddButton(this, top, "Command7", QStringLiteral("删除"));
    QPushButton *exitButton = AddButton(this, top, "Command4", QStringLiteral("退出"));

    // The link editor right of the grid: the chosen list, the move buttons, the candidates.
    chosen_ = MakeLinkList(QStringLiteral("ListView2"), design.linkHeader, 2300, this);
    candidates_ = MakeLinkList(QStringLiteral("ListView3"), design.linkHeader, 2300, this);
    QPushButton *add = NamedButton(QStringLiteral("Command6"), QStringLiteral("<<"), this);
    QPushButton *removeButton = NamedButton(QStringLiteral("Command5"), QStringLiteral(">>"), this);
    QPushButton *linkSave = NamedButton(QStringLiteral("command3"), QStringLiteral("保存"), this);
    // The editor's own save stays unseen: this form's save answers with its own texts.
    auto *editorSave = new QPushButton(this);
    editorSave->hide();
    // The layout shows linkSave, while the editor below is given the hidden editorSave. A click on
    // the visible button thus runs saveLinks() alone, and the editor does not answer it with
    // messages of its own.
    QGridLayout *links = LinkEditor::Layout(
        {chosen_, candidates_, add, removeButton, linkSave},
        NamedLabel(QStringLiteral("Label1"), QStringLiteral("已选的") + design.linkWord, this),
        new QLabel(QStringLiteral("待选的") + design.linkWord, this));
    // The owner is asked for at each use and comes from the grid's current row, not from the key
    // box. It stays the same row after "新建" has emptied the boxes.
    links_ = new LinkEditor(
        design.links, {chosen_, candidates_, add, removeButton, editorSave},
        [this] { return list_->currentField(0); }, QString(), this);

    auto *left = new QVBoxLayout;
    left->addWidget(list_->count());
    left->addWidget(list_->grid(), 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(links);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);

    // Runs for the row to be shown in the boxes. The links are loaded here too, so the chosen list
    // changes together with the row it belongs to.
    list_->rowCopy = [this](const QVariantList &row) {
        key_->setText(ShownText(row.value(0)));
        name_->setText(ShownText(row.value(1)));
        second_->setText(ShownText(row.value(design_.secondColumn)));
        if (printer_)
            printer_->choose(row.value(design_.printerKeyColumn), row.value(design_.printerNameColumn));
        links_->loadChosen();
    };
    // No row left: nothing is the owner of the chosen list any more either.
    list_->noRow = [this] {
        newRow();
        links_->loadChosen();
    };
    connect(linkSave, &QPushButton::clicked, this, &FloorListForm::saveLinks);
    connect(newButton, &QPushButton::clicked, this, &FloorListForm::newRow);
    connect(saveButton, &QPushButton::clicked, this, &FloorListForm::save);
    connect(deleteButton, &QPushButton::clicked, this, &FloorListForm::remove);
    connect(exitButton, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    load();
}

// The steps differ in what a failure stops. Without the printers nothing more is read: the window
// stays open with an empty list, and save() refuses because the printer choice is empty. Without
// the candidates the list is still filled, so the records can be edited though no link can be
// added.
void FloorListForm::load() {
    if (printer_) {
        QString status;
        const QVector<LinkRow> printers = routing::PrinterChoices(&status);
        if (platform::ShownFailure(status, this))
            return;
        if (printers.isEmpty()) {
            ShowMessage(QStringLiteral("请先维护打印机"), kInfo, this);
            opened_ = false;
            // load() runs inside the constructor, when the caller does not have the window yet.
            // The zero timer puts the closing off until the event loop runs again; with this as
            // its context it does not fire if the form is deleted first. Until then opened() tells
            // the caller that the form is about to go.
            QTimer::singleShot(0, this, [this] { platform::CloseForm(this); });
            return;
        }
        // Only the areas pass true here; a pass station has to take one of the printers listed.
        printer_->fill(printers, design_.printer == FloorFormDesign::Printer::WithNoPrinter);
    }
    QString status;
    const QVector<LinkRow> candidates = design_.candidates(&status);
    if (!platform::ShownFailure(status, this))
        FillLinkList(candidates_, candidates);
    refreshList();
}

void FloorListForm::refreshList() {
    QString status;
    const auto rows = design_.load(&status);
    // The status goes to the list together with the rows, so a failed read is not reported here.
    list_->show(rows, status);
}

// Only the three boxes are emptied. The printer choice keeps its selection, and the grid keeps its
// current row, which remains the one that remove() and saveLinks() work on.
void FloorListForm::newRow() {
    key_->clear();
    name_->clear();
    second_->clear();
}

// The values are passed by position: key, name, second box, printer key, printer name. A design
// without a printer passes the last two as empty text.
void FloorListForm::save() {
    if (printer_ && printer_->empty()) {
        ShowMessage(kPrintersUnread, kInfo, this);
        return;
    }
    const Saved saved =
        design_.save({key_->text(), name_->text(), second_->text(), printer_ ? printer_->key() : QString(),
                      printer_ ? printer_->name() : QString()});
    // The refusal is tied to the box it concerns, or to none when the field is another one.
    // Leaving before refreshList() keeps what was typed, since a refresh would copy a row over it.
    if (ShownRefusal(saved.out, this,
                     saved.field == Field::Name    ? name_
                     : saved.field == Field::Order ? second_
                                                   : nullptr))
        return;
    refreshList();
}

// Works on the grid's current row in up to three steps: the lookup, the question, the delete. An
// area passes the first two untouched; a group that still has areas ends at the lookup and is
// never asked about.
void FloorListForm::remove() {
    const QString key = list_->currentField(0);
    if (key.isEmpty())
        return;
    // An empty std::function throws when called, so the design's optional lookup is tested first.
    if (design_.inUse) {
        QString status;
        const QString refusal = design_.inUse(key, &status);
        if (platform::ShownFailure(status, this))
            return;
        if (!refusal.isEmpty()) {
            ShowMessage(refusal, kInfo, this);
            return;
        }
    }
    if (!design_.deleteQuestion.isEmpty() &&
        AskQuestion(design_.deleteQuestion, QMessageBox::Yes | QMessageBox::No, kInfo, this) !=
            QMessageBox::Yes)
        return;
    // The delete can still refuse after the lookup has passed, as another station may have changed
    // the data while the question was open.
    if (ShownRefusal(design_.remove(key), this))
        return;
    refreshList();
}

void FloorListForm::saveLinks() {
    // After a failed read the chosen list shows nothing of the owner: saving it would wipe its links.
    if (!links_->loaded())
        return;
    // Without a current row there is no owner to write the links for, and the design's own message
    // asks for one.
    const QString owner = list_->currentField(0);
    if (owner.isEmpty()) {
        ShowMessage(design_.noOwnerMessage, kInfo, this);
        return;
    }
    // The chosen list is written as a whole, not as single additions and removals. Nothing is read
    // again afterwards, because the list on the screen already shows what was saved.
    const QString status = SaveLinks(design_.links, owner, links_->chosenKeys());
    ShowMessage(db::IsOk(status) ? design_.linksSavedMessage : status, kInfo, this);
}

// ---- 台位管理 ---------------------------------------------------------------------------------

TableForm::TableForm(QWidget *parent)
    : QWidget(parent), list_(new FloorList(this, QStringLiteral("Label1"),
                                           {{QStringLiteral("台位号"), 2800},
                                            {QStringLiteral("台位人数"), 2000},
                                            {QStringLiteral("服务员"), 0},
                                            {QStringLiteral("电脑编号"), 0},
                                            {QStringLiteral("台位状态"), 0}})) {
    setObjectName(QStringLiteral("台位管理"));
    setWindowTitle(QStringLiteral("台位管理"));
    // Two boxes run in parallel: areas_ shows the names and the hidden areaKeys_ holds the key at
    // the same index. They must be filled and moved together, since currentArea() reads the key
    // from the hidden one.
    areas_ = new QComboBox(this);
    areas_->setObjectName(QStringLiteral("Combo4"));
    areaKeys_ = new QComboBox(this);
    areaKeys_->setObjectName(QStringLiteral("Combo1"));
    areaKeys_->hide();
    // The waiter is not edited here. The hidden box carries the value from the row to save(), so
    // that saving a table hands back the waiter it was read with.
    waiter_ = NamedBox(QStringLiteral("Text10"), this);
    waiter_->hide();
    NamedLabel(QStringLiteral("Label11"), QStringLiteral("服务员"), this)->hide();
    key_ = NamedBox(QStringLiteral("Text2"), this);
    key_->hide();

    auto *top = new QHBoxLayout;
    auto *areaLabel = NamedLabel(QStringLiteral("Label3"), QStringLiteral("区域"), this);
    areaLabel->setBuddy(areas_);
    top->addWidget(areaLabel);
    top->addWidget(areas_);
    number_ = AddLabelledBox(this, top, QStringLiteral("Label10"), QStringLiteral("台位号"),
                             QStringLiteral("Text9"));
    seats_ = AddLabelledBox(this, top, QStringLiteral("Label12"), QStringLiteral("台位人数"),
                            QStringLiteral("Text11"));
    top->addStretch();
    QPushButton *newButton = AddButton(this, top, "Command1", QStringLiteral("新建"));
    QPushButton *saveButton = AddButton(this, top, "Command2", QStringLiteral("保存"));
    QPushButton *deleteButton = AddButton(this, top, "command3", QStringLiteral("删除"));
    QPushButton *exitButton = AddButton(this, top, "Command4", QStringLiteral("退出"));

    auto *left = new QVBoxLayout;
    left->addWidget(list_->count());
    left->addWidget(list_->grid(), 1);
    // The panel learns its table only through this callback, at the moment it asks. key_ therefore
    // has to be set or emptied before the panel is refreshed, the order that rowCopy and noRow
    // both keep.
    items_ = new DefaultItemPanel([this] { return key_->text().trimmed(); }, this);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(items_, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);

    list_->rowCopy = [this](const QVariantList &row) {
        number_->setText(ShownText(row.value(0)));
        seats_->setText(ShownText(row.value(1)));
        waiter_->setText(ShownText(row.value(2)));
        key_->setText(ShownText(row.value(3)));
        refreshDefaultItems();
    };
    // An area without tables: no table is shown, so "保存" adds one to the area chosen.
    list_->noRow = [this] {
        newRow();
        refreshDefaultItems();
    };
    // The area chooser: its hidden key list follows it, and each area chosen lists its tables.
    connect(areas_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The hidden box moves first, because currentArea() in the next step reads it; the other
        // way round, the tables of the area chosen before would be listed. Index -1 means no area
        // and lists nothing.
        areaKeys_->setCurrentIndex(index);
        if (index >= 0)
            refreshList(currentArea());
    });
    connect(newButton, &QPushButton::clicked, this, &TableForm::newRow);
    connect(saveButton, &QPushButton::clicked, this, &TableForm::save);
    connect(deleteButton, &QPushButton::clicked, this, &TableForm::remove);
    connect(exitButton, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    load();
}

// Reads the areas, then the tables of the first one, then the default items. A failure at the
// areas ends it, and itemsLoaded_ stays as it was.
void TableForm::load() {
    QString status;
    const QVector<LinkRow> areas = floor::AreaChoices(&status);
    if (platform::ShownFailure(status, this))
        return; // nor the tables, nor the default items
    {
        // Adding the first entry to an empty combo box makes it current and emits
        // currentIndexChanged. Unblocked, the handler would run before areaKeys_ had received that
        // area's key and would list the tables of an empty area. As the signal is held back, the
        // index of areaKeys_ is set by hand below and the list is read once, after the block.
        const QSignalBlocker quiet(areas_);
        for (const LinkRow &area : areas) {
            areas_->addItem(area.name);
            areaKeys_->addItem(area.key);
        }
        areas_->setCurrentIndex(areas.isEmpty() ? -1 : 0);
        areaKeys_->setCurrentIndex(areas_->currentIndex());
    }
    if (!areas.isEmpty())
        refreshList(currentArea());
    // At the first load itemsLoaded_ is still false during refreshList() above, so the row copy
    // sets the key but does not refresh the panel. The panel is loaded only now, with the key in
    // place.
    itemsLoaded_ = items_->load();
}

// The key at the chooser's index: with the second area chosen, the entry at index 1. Empty when no
// area is selected, as when none exist.
QString TableForm::currentArea() const {
    return areaKeys_->currentIndex() < 0 ? QString() : areaKeys_->itemText(areaKeys_->currentIndex());
}

void TableForm::refreshList(const QString &area) {
    QString status;
    const auto rows = floor::LoadTables(area, &status);
    list_->show(rows, status);
}

// Called at each row change, but does nothing until the panel has loaded; after a failed load,
// moving through the tables does not touch it.
void TableForm::refreshDefaultItems() {
    if (itemsLoaded_)
        items_->RefreshDefaultItems();
}

void TableForm::newRow() {
    key_->clear();
    seats_->clear();
    number_->clear();
    waiter_->clear();
}

// The area comes from the chooser and not from the row, so a new table goes to the area whose
// tables are listed. An empty key_ adds a table, a filled one changes it.
void TableForm::save() {
    const Saved saved =
        floor::SaveTable({key_->text(), number_->text(), seats_->text(), waiter_->text(), currentArea()});
    if (ShownRefusal(saved.out, this,
                     saved.field == Field::TableNumber ? number_
                     : saved.field == Field::Seats     ? seats_
                                                       : nullptr))
        return;
    refreshList(currentArea());
}

void TableForm::remove() {
    // The key is column 3 in this list; column 0 is the table number, which the user can edit.
    const QString key = list_->currentField(3);
    if (key.isEmpty())
        return;
    // The refusal comes before the question.
    QString status;
    const QString refusal = floor::TableInUse(key, &status);
    if (platform::ShownFailure(status, this))
        return;
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, kInfo, this);
        return;
    }
    // Closing the box counts as Cancel: only an explicit Ok goes on to the delete.
    if (AskQuestion(QStringLiteral("您确认要删除该记录吗？"), QMessageBox::Ok | QMessageBox::Cancel, kInfo,
                    this) != QMessageBox::Ok)
        return;
    if (ShownRefusal(floor::DeleteTable(key), this))
        return;
    if (!currentArea().isEmpty())
        refreshList(currentArea());
}

// The windows are made without a parent, so the caller takes charge of them. One that found no
// printer is returned all the same, with its closing already queued.
QWidget *OpenAreaForm() {
    return new FloorListForm(AreaFormDesign());
}
QWidget *OpenPassStationForm() {
    return new FloorListForm(PassStationFormDesign());
}
QWidget *OpenAreaGroupForm() {
    return new FloorListForm(GroupFormDesign());
}
QWidget *OpenTableForm() {
    return new TableForm;
}

} // namespace lumora::masterdata
