/*
 * Serves four sales rankings with one form class, the Ranking value deciding which controls exist,
 * what they are called and which statement runs. The constructor registers the controls by name,
 * and RankingFilterOf reads them back by the same names for both the query and the export. The
 * query checks the two count boxes before it gives the grid anything to run. load() comes last
 * because it fills the tick lists the constructor has just made.
 */
#include "insightdesk/rankings.h"

#include "db/masterlists.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QLineEdit>

namespace lumora::insightdesk {

namespace {

// The controls of each form by name.
struct RankingNames {
    QString objectName, caption, range, sort;
};

// The same control name means different things on different forms: Combo3 is the range for Table,
// the sort for Turnover and the class for Item. Code that reads a sort or a range must therefore
// ask here instead of using a fixed name.
RankingNames NamesOf(Ranking ranking) {
    switch (ranking) {
    case Ranking::Waiter:
        return {QStringLiteral("服务员销售排行榜"), QStringLiteral("服务员销售排行榜"),
                QStringLiteral("Combo1"), QStringLiteral("Combo4")};
    case Ranking::Table:
        return {QStringLiteral("台位销售排行榜"), QStringLiteral("台位销售排行"), QStringLiteral("Combo3"),
                QStringLiteral("Combo2")};
    case Ranking::Turnover:
        return {QStringLiteral("翻台率排行榜"), QStringLiteral("翻台率排行榜"), QStringLiteral("Combo1"),
                QStringLiteral("Combo3")};
    // Item leaves the switch for the return below it, which also gives the function a result on
    // every path.
    case Ranking::Item:
        break;
    }
    return {QStringLiteral("商品销售排行"), QStringLiteral("商品销售排行"), QStringLiteral("Combo5"),
            QStringLiteral("Combo4")};
}

const QString kScope = QStringLiteral("Combo3"); // the item ranking's class
const QString kTop = QStringLiteral("Text1");
const QString kBottom = QStringLiteral("Text2");
const QString kAreas = QStringLiteral("ListView1");
const QString kCategories = QStringLiteral("ListView3");
const QString kDepartments = QStringLiteral("ListView4");

// A pick-only combo holding items, the first selected.
QComboBox *PickList(report::ReportForm *form, const QString &name, const QString &label,
                    const QStringList &items,
                    QComboBox *(report::ReportForm::*add)(const QString &, const QString &, bool)) {
    // add is a pointer to the ReportForm method that places the combo. Clearing first makes sure
    // that index 0 is the first of items and not an entry put in earlier.
    QComboBox *combo = (form->*add)(name, label, false);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(0);
    return combo;
}

} // namespace

RankingFilter RankingFilterOf(Ranking ranking, const report::ReportFilters &f) {
    const RankingNames names = NamesOf(ranking);
    RankingFilter filter;
    filter.window = f.window;
    filter.history = f.history;
    filter.sort = f.text(names.sort);
    filter.top = f.text(kTop);
    filter.bottom = f.text(kBottom);
    filter.rangeText = f.text(names.range);
    // The waiter form has no area list, so its areas keep their default. This test has to agree
    // with the lists the constructor adds.
    if (ranking == Ranking::Table || ranking == Ranking::Turnover || ranking == Ranking::Item)
        filter.areas = f.tick(kAreas);
    // kScope is read for Item alone; on the Table form the same name would return the range, on
    // Turnover the sort.
    if (ranking == Ranking::Item) {
        filter.categories = f.tick(kCategories);
        filter.departments = f.tick(kDepartments);
        filter.scope = f.text(kScope);
    }
    return filter;
}

QString RankingExport(Ranking ranking, const report::ReportForm &form, const report::ReportFilters &filters,
                      report::WorkbookFill *fill) {
    const RankingFilter filter = RankingFilterOf(ranking, filters);
    // Only Item has a class to translate; the others count as Overall, here and in the query, so
    // that heads and layout agree.
    const ItemScope scope = ranking == Ranking::Item ? ItemScopeOf(filter.scope) : ItemScope::Overall;
    report::ExportTake take = report::TakeExport(form, filters, RankingHeads(ranking, scope));
    if (!take.ok())
        return take.status;
    *fill = RankingWorkbook(ranking, filter, std::move(take));
    // Must follow the assignment of the whole fill above, which would overwrite the remark.
    fill->filterText = RankingRemark(ranking, filter, scope);
    return QString(db::kOk);
}

// NamesOf is called in the initializers as well because the local names cannot exist before the
// base class is built.
RankingForm::RankingForm(Ranking ranking, QWidget *parent)
    : report::ReportForm(NamesOf(ranking).objectName, NamesOf(ranking).caption, parent), ranking_(ranking) {
    const RankingNames names = NamesOf(ranking);
    if (ranking == Ranking::Item)
        PickList(
            this, kScope, QStringLiteral("排行分类"),
            {report::kAllEntries, QStringLiteral("商品类别"), QStringLiteral("区域"), QStringLiteral("部门")},
            &report::ReportForm::addFilterCombo);
    PickList(this, names.sort, QStringLiteral("排序类型"), RankingSortTypes(ranking),
             &report::ReportForm::addFilterCombo);
    addRangeCombo(names.range);
    addTextBox(kTop, QStringLiteral("前"))->setText(QStringLiteral("10"));
    addTextBox(kBottom, QStringLiteral("后"))->setText(QStringLiteral("5"));
    if (ranking == Ranking::Item) {
        categories_ = addTickList(QStringLiteral("商品类别"), kCategories, QStringLiteral("Check1"),
                                  QStringLiteral("商品类别"), 2000);
        areas_ = addTickList(QStringLiteral("区域"), kAreas, QStringLiteral("Check2"),
                             QStringLiteral("区域名称"), 2000);
        departments_ = addTickList(QStringLiteral("部门"), kDepartments, QStringLiteral("Check3"),
                                   QStringLiteral("部门名称"), 2000);
    } else if (ranking != Ranking::Waiter) {
        // Check1 goes with the areas here, while on the Item form it goes with the categories and
        // the areas have Check2.
        areas_ = addTickList(QStringLiteral("区域"), kAreas, QStringLiteral("Check1"),
                             QStringLiteral("区域名称"), 2300);
    }

    setHiddenFields(RankingHiddenFields(RankingLayout(ranking)));
    setQuery([this, ranking](const report::ReportFilters &f) {
        const RankingFilter filter = RankingFilterOf(ranking, f);
        // An unusable count in either box is reported at once, and the empty ReportQuery returned
        // carries no run function.
        if (!RankBoxCount(filter.top) || !RankBoxCount(filter.bottom)) {
            platform::ShowMessage(kRankOutOfRange, QStringLiteral("信息"), this);
            return report::ReportQuery{};
        }
        const ItemScope scope = ranking == Ranking::Item ? ItemScopeOf(filter.scope) : ItemScope::Overall;
        // The run captures the ranking and a copy of the filter but not the form, so it reads no
        // widget while it works.
        return report::ReportQuery{
            RankingLayout(ranking, scope),
            [ranking, filter](const report::RunToken &) { return RunRanking(ranking, filter); }};
    });
    setWorkbookExport(
        [ranking](const report::ReportForm &form, const report::ReportFilters &filters,
                  report::WorkbookFill *fill) { return RankingExport(ranking, form, filters, fill); });
    load();
}

void RankingForm::load() {
    loadWindow(QDateTime::currentDateTime());
    QString status;
    struct List {
        report::TickList *list;
        std::shared_ptr<db::RecordSet> (*read)(QString *);
        const char *name, *key;
    };
    // Each entry pairs a list with its reader and the name and key fields of the rows read. Lists
    // this form did not make are null and skipped in both loops.
    const List lists[] = {{categories_, &ReadRankingCategories, "usname", "usrfnbr"},
                          {areas_, &db::ReadAreaList, "syname", "syrfnbr"},
                          {departments_, &ReadRankingDepartments, "fkname", "fkrfnbr"}};
    for (const List &l : lists) {
        if (!l.list)
            continue;
        const auto rows = l.read(&status);
        // Stops at the first failed read: later lists stay unfilled and, as ticking waits for the
        // second loop, none is ticked, not even those already filled.
        if (platform::ShownFailure(status, this))
            return;
        l.list->setRows(*rows, QString::fromLatin1(l.name), QString::fromLatin1(l.key));
    }
    for (const List &l : lists)
        if (l.list)
            l.list->tickAll(true);
}

// No parent is passed, so the caller has to give the form its place and see to its deletion; the
// three functions below do the same.
QWidget *MakeItemRankingForm() {
    return new RankingForm(Ranking::Item);
}

QWidget *MakeWaiterRankingForm() {
    return new RankingForm(Ranking::Waiter);
}

QWidget *MakeTableRankingForm() {
    return new RankingForm(Ranking::Table);
}

QWidget *MakeTurnoverRankingForm() {
    return new RankingForm(Ranking::Turnover);
}

} // namespace lumora::insightdesk
