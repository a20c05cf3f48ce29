/*
 * Builds three list forms on report::ReportForm. Each constructor adds its filter boxes if it has
 * some, lays out an empty grid, registers one callback for the query and one for the workbook, and
 * calls load() last. The query callback turns box texts into a filter and answers a grid layout
 * with a reader that carries its own copy of that filter. The export callback reads the company
 * name, takes the rows from the grid as shown and fills the workbook description. Box names such
 * as "Text1" are the keys by which both callbacks find the values, so a name must change in all
 * these places together.
 */
#include "insightdesk/baselists.h"

#include "db/status.h"
#include "insightdesk/baseliststatements.h"
#include "platform/messages.h"
#include "report/reportexport.h"
#include "session/session.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace lumora::insightdesk {

namespace {

using report::GridLayout;

// Every cell of the lists shows a NULL as "0".
GridLayout ItemGrid() {
    GridLayout layout;
    // The first argument of each column is a name from the select list of ReadItems. The ten
    // columns are also the table width that ItemListWorkbook sets, so a column added here has to
    // be added in both.
    layout.columns = {report::TextColumn("usname", "商品类", 1750).nullAs("0"),
                      report::TextColumn("spname_cn", "商品名称（中文）", 2000).nullAs("0"),
                      report::TextColumn("spname_en", "商品名称（英文）", 3000).nullAs("0"),
                      report::TextColumn("spunit", "单位", 600).nullAs("0"),
                      report::TextColumn("spunit2", "辅助单位", 1000).nullAs("0"),
                      report::MoneyColumn("spprice", "单价", 1000)
                          .totalled(false)
                          .nullAs("0")
                          .aligned(report::kLeftAligned),
                      report::TextColumn("spyxnum", "拼音码", 1000).nullAs("0"),
                      report::TextColumn("spzjnum", "编码", 1000).nullAs("0"),
                      report::TextColumn("sptype", "商品类型", 1000).nullAs("0"),
                      report::TextColumn("spkjflag", "状态", 800).nullAs("0")};
    // Merging equal category names relies on ReadItems sorting by category, which keeps the items
    // of one category on consecutive rows.
    layout.columns[0].merge = true;
    layout.totalRow = false;
    return layout;
}

// The category list keeps one empty row below its categories, which the workbook copies too.
GridLayout CategoryGrid() {
    GridLayout layout;
    layout.columns = {report::TextColumn("usname", "商品类名称", 5140).nullAs("0"),
                      report::QuantityColumn("usorder", "显示顺序", 4690)
                          .totalled(false)
                          .nullAs("0")
                          .aligned(report::kLeftAligned),
                      report::TextColumn("usggsl", "更改数量", 4690).nullAs("0")};
    layout.columns[0].merge = true;
    // The empty row is a total row with nothing to say: its caption is blank and the number column
    // is excluded from totals.
    layout.totalRow = true;
    layout.totalCaption = QString();
    return layout;
}

GridLayout MethodGrid() {
    GridLayout layout;
    // ReadMethods also selects zfrfnbr, which has no column here and so is not displayed.
    layout.columns = {report::QuantityColumn("zforder", "编码", 6650)
                          .totalled(false)
                          .nullAs("0")
                          .aligned(report::kLeftAligned),
                      report::TextColumn("zfname", "名称", 7600).nullAs("0")};
    layout.columns[0].merge = true;
    layout.totalRow = false;
    return layout;
}

// Names the caption beside a filter box as the form's own label.
void NameLabel(QWidget *form, const QString &caption, const QString &objectName) {
    // Only labels without an object name are considered and the first with this text wins, so the
    // box must have been added before. If no label matches, nothing changes.
    for (QLabel *label : form->findChildren<QLabel *>())
        if (label->objectName().isEmpty() && label->text() == caption) {
            label->setObjectName(objectName);
            return;
        }
}

} // namespace

// The form is created without a parent, so whoever calls this has to give it one or delete it.
QWidget *MakeItemListForm() {
    return new ItemListForm;
}

QWidget *MakeCategoryListForm() {
    return new CategoryListForm;
}

QWidget *MakeMethodListForm() {
    return new MethodListForm;
}

ItemListForm::ItemListForm(QWidget *parent)
    : report::ReportForm(QStringLiteral("商品列表"), QStringLiteral("商品列表"), parent) {
    // The widgets are created before the callbacks are set and before load() runs, because load()
    // fills type_, visibility_ and categories_ through their pointers.
    setTimeWindowShown(false);
    type_ = addFilterCombo(QStringLiteral("Combo1"), QStringLiteral("菜品类型"));
    visibility_ = addFilterCombo(QStringLiteral("Combo2"), QStringLiteral("状态"));
    search_ = addTextBox(QStringLiteral("Text1"), QStringLiteral("商品名称"));
    categories_ = addTickList(QStringLiteral("商品类别"), QStringLiteral("ListView3"),
                              QStringLiteral("Check1"), QStringLiteral("类别名称"), 2300);
    // Shows the captions at once; load() runs no query on this form, so without this the grid
    // would have no layout until the first query.
    grid()->clear(ItemGrid());
    setQuery([](const report::ReportFilters &f) {
        ItemListFilter filter;
        filter.search = f.text(QStringLiteral("Text1"));
        // A box left on its first entry keeps the filter's field empty, which ReadItems takes as
        // no condition.
        if (f.picked(QStringLiteral("Combo1")))
            filter.type = f.text(QStringLiteral("Combo1"));
        if (f.picked(QStringLiteral("Combo2")))
            filter.visibility = f.text(QStringLiteral("Combo2"));
        filter.categories = f.tick(QStringLiteral("ListView3"));
        // The filter is captured by value, since the reader runs after this callback has returned
        // and its local variable is gone.
        return report::ReportQuery{ItemGrid(),
                                   [filter](const report::RunToken &) { return ReadItems(filter); }};
    });
    setWorkbookExport([this](const report::ReportForm &, const report::ReportFilters &f,
                             report::WorkbookFill *fill) { return exportGrid(f, fill); });
    load();
}

void ItemListForm::load() {
    // Lists are cleared before they are filled, so a repeated load() does not double the entries;
    // it does put both boxes back to their first entry.
    type_->clear();
    type_->addItems({report::kAllEntries, QStringLiteral("正式菜"), QStringLiteral("临时菜")});
    type_->setCurrentIndex(0);
    visibility_->clear();
    visibility_->addItems({report::kAllEntries, QStringLiteral("可见"), QStringLiteral("隐藏")});
    visibility_->setCurrentIndex(0);
    // Emptied before the read, so a failed read leaves no categories from an earlier load on show.
    categories_->clearEntries();
    const report::RunResult read = ReadItemCategories();
    // Returning here also protects the dereference of read.rows below, which is reached only when
    // no failure was reported.
    if (platform::ShownFailure(read.status, this))
        return;
    // usname is the text shown and usrfnbr the key behind it; ReadItems later matches the ticked
    // keys against a.usrfnbr.
    categories_->setRows(*read.rows, QStringLiteral("usname"), QStringLiteral("usrfnbr"));
    categories_->tickAll(true);
}

QString ItemListForm::exportGrid(const report::ReportFilters &f, report::WorkbookFill *fill) const {
    const report::TickSelection ticked = f.tick(QStringLiteral("ListView3"));
    QString company;
    const QString read = ReadListCompanyName(&company);
    // On a failed read or a missing company row, the status goes back and fill stays untouched.
    if (!db::IsOk(read))
        return read;
    // The box texts are used without the picked() test of the query, so a box on its first entry
    // appears in the printed filter with that entry's text.
    const QString filterText =
        ItemListFilterText(f.text(QStringLiteral("Text1")), f.text(QStringLiteral("Combo1")),
                           f.text(QStringLiteral("Combo2")), ticked);
    *fill = ItemListWorkbook(company, QDateTime::currentDateTime(), report::ShownRows(*grid()), filterText,
                             session::CurrentUser().name);
    return QString(db::kOk);
}

CategoryListForm::CategoryListForm(QWidget *parent)
    : report::ReportForm(QStringLiteral("商品类列表"), QStringLiteral("商品类列表"), parent) {
    setTimeWindowShown(false);
    grid()->clear(CategoryGrid());
    // There are no filter boxes on this form, so both callbacks ignore the filters they receive.
    setQuery([](const report::ReportFilters &) {
        return report::ReportQuery{CategoryGrid(), [](const report::RunToken &) { return ReadCategories(); }};
    });
    setWorkbookExport([this](const report::ReportForm &, const report::ReportFilters &,
                             report::WorkbookFill *fill) { return exportGrid(fill); });
    load();
}

void CategoryListForm::load() {
    // Uses the query set in the constructor, so it must not be called before setQuery.
    runQuery();
}

QString CategoryListForm::exportGrid(report::WorkbookFill *fill) const {
    QString company;
    const QString read = ReadListCompanyName(&company);
    if (!db::IsOk(read))
        return read;
    *fill = CategoryListWorkbook(company, QDateTime::currentDateTime(), report::ShownRows(*grid()),
                                 session::CurrentUser().name);
    return QString(db::kOk);
}

MethodListForm::MethodListForm(QWidget *parent)
    : report::ReportForm(QStringLiteral("制作方法"), QStringLiteral("做法列表"), parent) {
    setTimeWindowShown(false);
    code_ = addTextBox(QStringLiteral("Text2"), QStringLiteral("编码"));
    name_ = addTextBox(QStringLiteral("Text11"), QStringLiteral("名称"));
    // The caption must equal the one given to addTextBox above, because the label is found by its
    // text.
    NameLabel(this, QStringLiteral("编码"), QStringLiteral("Label2"));
    NameLabel(this, QStringLiteral("名称"), QStringLiteral("Label12"));
    grid()->clear(MethodGrid());
    setQuery([](const report::ReportFilters &f) {
        // Filled by position: the code from "Text2" first, then the name from "Text11". Swapping
        // them would compile and search the wrong columns.
        const MethodListFilter filter{f.text(QStringLiteral("Text2")), f.text(QStringLiteral("Text11"))};
        return report::ReportQuery{MethodGrid(),
                                   [filter](const report::RunToken &) { return ReadMethods(filter); }};
    });
    setWorkbookExport([this](const report::ReportForm &, const report::ReportFilters &f,
                             report::WorkbookFill *fill) { return exportGrid(f, fill); });
    load();
}

void MethodListForm::load() {
    // Both boxes are still empty when the constructor calls this, so the first query lists the
    // methods without a condition.
    runQuery();
}

QString MethodListForm::exportGrid(const report::ReportFilters &f, report::WorkbookFill *fill) const {
    QString company;
    const QString read = ReadListCompanyName(&company);
    if (!db::IsOk(read))
        return read;
    // Takes the same two boxes as the query, in the same order, code before name.
    const QString filterText =
        MethodListFilterText(f.text(QStringLiteral("Text2")), f.text(QStringLiteral("Text11")));
    *fill = MethodListWorkbook(company, QDateTime::currentDateTime(), report::ShownRows(*grid()), filterText,
                               session::CurrentUser().name);
    return QString(db::kOk);
}

} // namespace lumora::insightdesk
