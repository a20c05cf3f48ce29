/*
 * Shows the printer profiles in a grid and lets the user edit the current one in boxes. Making a
 * row current runs showProfile(), which fills the boxes; save() collects them with edited(), has
 * them checked and written, then reloads the grid. Lists and number boxes are kept in two vectors
 * and matched by position to grid columns, to the members of PrinterProfileEdit and to the fields
 * a failed check can name, so their order is a contract between these methods. OpenPrinterForm()
 * keeps at most one window alive.
 */
#include "printhub/printerform.h"

#include "db/texthelpers.h"
#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"
#include "print/systemprinters.h"
#include "print/ticketcanvas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace lumora::printhub {

namespace {

// The window's client area: 14220 x 9360 twips.
constexpr int kWidthPixels = 14220 / platform::kTwipsPerPixel;
constexpr int kHeightPixels = 9360 / platform::kTwipsPerPixel;

// These headings must stand in the order of the columns that LoadPrinterProfiles() selects, as the
// rows are shown by position. The key column has width 0, yet its value stays in the row, where
// showProfile() and save() read it.
const QVector<platform::GridColumn> &ProfileColumns() {
    static const QVector<platform::GridColumn> columns = {
        {QStringLiteral("打印机名称"), 2000},   {QStringLiteral("实际打印机"), 3000},
        {QStringLiteral("纸宽"), 800},          {QStringLiteral("是否自动切纸"), 1200},
        {QStringLiteral("切纸类型"), 800},      {QStringLiteral("标题字体"), 800},
        {QStringLiteral("内容字体"), 800},      {QStringLiteral("标题字号"), 800},
        {QStringLiteral("内容字号"), 800},      {QStringLiteral("标题字形"), 800},
        {QStringLiteral("内容字形"), 800},      {QStringLiteral("电脑编号"), 0},
        {QStringLiteral("单据上边距"), 1200},   {QStringLiteral("大标题左边距"), 1200},
        {QStringLiteral("小标题左边距"), 1200}, {QStringLiteral("内容左边距"), 1200},
        {QStringLiteral("内容行间距"), 1200},
    };
    return columns;
}

// The entries are held by address, so building the static table does not depend on the string
// lists having been constructed before it. They are read when a form is built.
struct ListDesign {
    const char *objectName;
    const char *label;
    const QStringList *entries;
    const char *initial;
};

// The lists after "实际打印机", in the order a profile fills them; each shows column kColWidth + i.
const ListDesign kLists[] = {
    {"Combo8", "纸宽", &kPaperWidths, "58"},        {"Combo2", "是否自动切纸", &kAutoCutChoices, "是"},
    {"Combo3", "切纸类型", &kCutModes, "整单切纸"}, {"Combo4", "标题字体", &kFontNames, "宋体"},
    {"Combo5", "内容字体", &kFontNames, "宋体"},    {"Combo6", "标题字号", &kFontSizes, "12"},
    {"Combo7", "内容字号", &kFontSizes, "9"},       {"Combo9", "标题字形", &kFontStyles, "常规"},
    {"Combo10", "内容字形", &kFontStyles, "常规"},
};

// Same order as numbers_, the columns from kColTop on, the second array in edited() and the cases
// of boxOf(). A label moved alone would name the wrong margin.
const char *const kNumberLabels[] = {"单据上边距", "大标题左边距", "小标题左边距", "内容左边距",
                                     "内容行间距"};

// Selects the first entry equal to the text, character for character; answers whether one was.
bool ChooseEntry(QComboBox *list, const QString &text) {
    // Case counts, so a stored text that differs from an entry only in case is not matched.
    const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    list->setCurrentIndex(index);
    list->setEditText(list->itemText(index)); // also when the entry was current but retyped
    return true;
}

QComboBox *EditableList(const char *objectName, QWidget *parent) {
    QComboBox *list = platform::NamedList(QString::fromLatin1(objectName), parent);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert); // a typed text is saved, never added as an entry
    return list;
}

} // namespace

PrinterForm::PrinterForm(const QStringList &installedPrinters, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      installed_(installedPrinters), name_(platform::NamedBox(QStringLiteral("Text11"), this)),
      printer_(EditableList("Combo1", this)),
      count_(platform::NamedLabel(QStringLiteral("Label5"), QStringLiteral("共 0 条"), this)) {
    setObjectName(QStringLiteral("frmprinter"));
    setWindowTitle(kPrinterFormCaption);
    setFixedSize(kWidthPixels, kHeightPixels);

    name_->setReadOnly(true);
    QPalette grey = name_->palette();
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    name_->setPalette(grey);

    auto *fields = new QGridLayout;
    int cell = 0;
    // Lays fields out four to a row, each taking a label column and a box column. A field of span
    // 2 covers four grid columns: the printer list at cell 1 has its label in column 2 and its box
    // over columns 3 to 5. A field that does not fit in the rest of the row starts the next one.
    const auto place = [&](const QString &caption, QWidget *box, int span = 1) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(box);
        if (cell % 4 + span > 4)
            cell += 4 - cell % 4;
        fields->addWidget(label, cell / 4, cell % 4 * 2);
        fields->addWidget(box, cell / 4, cell % 4 * 2 + 1, 1, span * 2 - 1);
        cell += span;
    };
    place(QStringLiteral("打印机名称"), name_);
    place(QStringLiteral("实际打印机"), printer_, 2);
    // Goes on to the next row: cell is 3 here and becomes 4. From a cell that is already a
    // multiple of 4 this would skip a whole row, which matters when fields are added.
    cell += 4 - cell % 4;
    for (const ListDesign &design : kLists) {
        QComboBox *list = EditableList(design.objectName, this);
        list->addItems(*design.entries);
        ChooseEntry(list, QString::fromUtf8(design.initial));
        place(QString::fromUtf8(design.label), list);
        lists_ << list;
    }
    // The nine lists fill cells 4 to 12, so cell goes from 13 to 16 and the margins start in row
    // 4.
    cell += 4 - cell % 4;
    for (int i = 0; i < 5; ++i) {
        QLineEdit *box = platform::NamedBox(QStringLiteral("Text%1").arg(i + 1), this);
        place(QString::fromUtf8(kNumberLabels[i]), box);
        numbers_ << box;
    }
    QLabel *unit =
        platform::NamedLabel(QStringLiteral("Label17"), QStringLiteral("注：边距单位为毫米"), this);
    unit->setStyleSheet(QStringLiteral("color: red"));
    // The five margins end with cell at 21, in row 5, so the note goes to row 6.
    fields->addWidget(unit, cell / 4 + 1, 0, 1, 4);

    QPushButton *save = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("保存"), this);
    QPushButton *exit = platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(count_);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(exit);

    grid_ = new platform::ListGrid(QStringLiteral("DataGrid1"), count_, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(grid_->view(), 1);

    // Connected before loadProfiles() runs below, so that making the first profile current can
    // already fill the boxes.
    connect(grid_, &platform::ListGrid::rowChanged, this, &PrinterForm::showProfile);
    connect(save, &QPushButton::clicked, this, &PrinterForm::save);
    connect(exit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });

    if (const QScreen *shown = screen())
        move(shown->availableGeometry().center() - rect().center());

    // The installed printers go in before the first profile is shown, because offerPdfFolder()
    // takes every entry beyond installed_.size() to be the folder entry.
    printer_->addItems(installed_);
    if (!installed_.isEmpty())
        printer_->setCurrentIndex(0);
    loadProfiles();
}

void PrinterForm::loadProfiles() {
    QString status;
    const auto rows = LoadPrinterProfiles(&status);
    // The grid is not touched on a failed read, so the rows shown before and their current row
    // remain usable.
    if (!rows) {
        platform::ShowMessage(status, QStringLiteral("信息"), this);
        return;
    }
    grid_->show(rows, ProfileColumns());
    grid_->setCurrentRow(0);
}

void PrinterForm::offerPdfFolder(const QString &key, const QString &stored) {
    // After the installed printers, the one entry of the current profile's "pdf:" folder: the one it
    // has, or its own default one.
    const QString before = printer_->currentText();
    // With three installed printers the folder entry has index 3. The first call adds it and later
    // calls overwrite it, so folders of profiles shown earlier do not pile up.
    const QString pdf = print::PainterCanvas::IsPdfFolder(stored) ? stored : print::DefaultPdfPrinter(key);
    if (printer_->count() > installed_.size())
        printer_->setItemText(static_cast<int>(installed_.size()), pdf);
    else
        printer_->addItem(pdf);
    // Adding or renaming an entry can change the text shown, for instance when the folder entry is
    // the current one. The earlier text is put back, so that showProfile() alone decides whether
    // the choice changes.
    if (before.isEmpty())
        ChooseEntry(printer_, printer_->itemText(0)); // nothing chosen yet: the first entry
    else if (printer_->currentText() != before)
        printer_->setEditText(before);
}

// Fills the boxes from the grid's rows without reading the database. The margins are overwritten
// every time, while a list may keep what the previous profile left in it. A negative row, meaning
// none is current, leaves everything as it is.
void PrinterForm::showProfile(int row) {
    if (row < 0)
        return;
    const QVariantList &values = grid_->rows().rows()[row];
    name_->setText(db::ShownText(values.value(kColName)));
    for (int i = 0; i < numbers_.size(); ++i)
        numbers_[i]->setText(db::ShownText(values.value(kColTop + i)));
    // Must come before the printer is chosen: a stored "pdf:" folder can be found in the list only
    // once it has been put there.
    offerPdfFolder(values.value(kColKey).toString(), values.value(kColPrinter).toString());
    // A list keeps its choice when the column holds no value or a text none of its entries has.
    const auto choose = [](QComboBox *list, const QVariant &value) {
        if (!value.isNull())
            ChooseEntry(list, value.toString());
    };
    choose(printer_, values.value(kColPrinter));
    for (int i = 0; i < lists_.size(); ++i)
        choose(lists_[i], values.value(kColWidth + i));
}

// Takes the texts as they stand in the boxes, typed or chosen, without trimming or checking them.
// Both pointer arrays run parallel to lists_ and numbers_, and the loops are bounded by the
// vectors, so a new entry in kLists needs its member here at the same position or the loop runs
// past the array.
PrinterProfileEdit PrinterForm::edited() const {
    PrinterProfileEdit edit;
    edit.prprinter = printer_->currentText();
    QString *texts[] = {
        &edit.prwidth,           &edit.przidong,         &edit.prqiezhitype,       &edit.prfont_title,
        &edit.prfont_content,    &edit.prfontsize_title, &edit.prfontsize_content, &edit.prfonttype_title,
        &edit.prfonttype_content};
    for (int i = 0; i < lists_.size(); ++i)
        *texts[i] = lists_[i]->currentText();
    QString *numbers[] = {&edit.prtop1, &edit.prleft_title1, &edit.prleft_title2, &edit.prleft_content,
                          &edit.prhjj};
    for (int i = 0; i < numbers_.size(); ++i)
        *numbers[i] = numbers_[i]->text();
    return edit;
}

// Finds the box a failed check refers to. The indexes are positions in kLists and kNumberLabels: 5
// and 6, for example, are the two font sizes. ProfileField::None has no box and gives nullptr,
// which save() tests before setting the focus.
QWidget *PrinterForm::boxOf(ProfileField field) const {
    switch (field) {
    case ProfileField::Printer:
        return printer_;
    case ProfileField::Width:
        return lists_[0];
    case ProfileField::TitleSize:
        return lists_[5];
    case ProfileField::ContentSize:
        return lists_[6];
    case ProfileField::Top:
        return numbers_[0];
    case ProfileField::TitleLeft:
        return numbers_[1];
    case ProfileField::SubtitleLeft:
        return numbers_[2];
    case ProfileField::ContentLeft:
        return numbers_[3];
    case ProfileField::LineGap:
        return numbers_[4];
    case ProfileField::None:
        break;
    }
    return nullptr;
}

void PrinterForm::save() {
    if (grid_->currentRow() < 0)
        return;
    // The key comes from the grid row, not from a box, so the edit goes to the profile that is
    // current in the list.
    const QString key = grid_->rows().rows()[grid_->currentRow()].value(kColKey).toString();
    const PrinterProfileEdit edit = edited();
    // SavePrinterProfile() makes the same check, but answers only a text. Checking here as well
    // tells which field failed, so the focus can go to its box.
    const ProfileCheck check = ValidatePrinterProfile(edit);
    if (!check.ok()) {
        platform::ShowMessage(check.message, QStringLiteral("信息"), this);
        if (QWidget *box = boxOf(check.field))
            box->setFocus();
        return;
    }
    if (platform::ShownFailure(SavePrinterProfile(key, edit), this))
        return; // the boxes keep what was typed
    // Shows the values as the database now holds them; the current row returns to the first
    // profile, not to the one just saved.
    loadProfiles();
}

PrinterForm *OpenPrinterForm(QWidget *parent) {
    // The pointer clears itself when the window is destroyed. A window the user closed deletes
    // itself through WA_DeleteOnClose, and the delete below then meets a null pointer, which does
    // nothing.
    static QPointer<PrinterForm> open;
    delete open.data(); // at most one window: the one open before goes, unsaved changes with it
    // Read after the old window is gone, so when no printer is found that window is closed all the
    // same.
    const QStringList installed = print::InstalledPrinters();
    if (installed.isEmpty()) {
        // Nothing to bind a profile to: the window closes at once; the service goes on.
        platform::ShowMessage(kNoSystemPrinter, QStringLiteral("信息"), parent);
        return nullptr;
    }
    open = new PrinterForm(installed, parent);
    open->setAttribute(Qt::WA_DeleteOnClose);
    open->show();
    return open;
}

} // namespace lumora::printhub
