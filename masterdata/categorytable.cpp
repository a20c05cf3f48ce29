/*
 * Describes the category rows and their three kinds of links as data, and hands the category list
 * to shared routines that load, save, check and delete. Categories() is the common base: its
 * statement, edited columns and uses serve LoadCategories, SaveCategory, InUse and DeleteCategory
 * alike. The link tables name the category as owner through categoryRows(), and their candidates
 * are read apart from them. The kind is passed in by the caller for loading and saving, while the
 * use check and the delete go by the key alone.
 */
#include "masterdata/categorytable.h"

#include "db/connection.h"

namespace lumora::masterdata::category {

using namespace lumora::db;

namespace {

// The category as the owner of its links.
LinkedRows categoryRows() {
    return {QStringLiteral("kovarin_splb"), QStringLiteral("usrfnbr"), kRowGone};
}

} // namespace

ListTable Categories() {
    // ustype stands apart from the edited columns: it fills the ? of the select and is given
    // separately on a save, so the three edited values never contain it.
    ListTable t{QStringLiteral("kovarin_splb"),
                QStringLiteral("usrfnbr"),
                QStringLiteral("lb"),
                6,
                QStringLiteral("select usname,usorder,usrfnbr,usggsl from kovarin_splb where ustype = ? "
                               "order by usorder"),
                {{QStringLiteral("usname"), false},
                 {QStringLiteral("usorder"), true},
                 {QStringLiteral("usggsl"), false, std::nullopt}},
                QStringLiteral("ustype")};
    // In each statement the first ? is the category's key. The last two entries need further
    // values, listed at their end: for kovarin_dict the key is followed by the two dttype texts,
    // for kovarin_hc by kMenuKind. InUse and DeleteCategory both read this list, so a new table
    // that names categories needs an entry here.
    t.uses = {
        {QStringLiteral("select spusnbr from kovarin_sp where spusnbr = ?"),
         QStringLiteral("该类别下还有商品，不能删除！")},
        {QStringLiteral("select sfusnbr from kovarin_sfrelation where sfusnbr = ?"),
         QStringLiteral("该类别还有已选的部门（打印设置），请先清空并保存后再删除！")},
        {QStringLiteral("select sfusnbr from kovarin_sfrelation1 where sfusnbr = ?"),
         QStringLiteral("该类别还有已选的部门（统计设置），请先清空并保存后再删除！")},
        {QStringLiteral("select pzusnbr from kovarin_pzrelation where pzusnbr = ?"),
         QStringLiteral("该类别还有已选的做法，请先清空并保存后再删除！")},
        {QStringLiteral("select ssusnbr from kovarin_ssrelation where ssusnbr = ?"),
         QStringLiteral("该类别还属于类别分组，请先在类别分组中移出后再删除！")},
        {QStringLiteral("select ucusnbr from kovarin_cxspgl where ucusnbr = ?"),
         QStringLiteral("该类别还设有促销类别，请先在促销管理中移出后再删除！")},
        {QStringLiteral("select dtnbr from kovarin_dict where dtnbr = ? and dttype in (?, ?)"),
         QStringLiteral("该类别还是库房的共用类别或酒水类别，不能删除！"),
         1,
         {QStringLiteral("共用类别"), QStringLiteral("酒水类别")}},
        {QStringLiteral("select hcid from kovarin_hc where hcid = ? and hctype = ?"),
         QStringLiteral("该类别还在传菜台的设置中，不能删除！"),
         1,
         {kMenuKind}},
    };
    return t;
}

std::shared_ptr<RecordSet> LoadCategories(const QString &kind, QString *status) {
    return LoadList(Categories(), status, kind);
}

std::shared_ptr<RecordSet> LoadMenuCategories(bool byOrder, QString *status) {
    // Queries directly instead of through Categories(), whose statement puts usname first and
    // reads more columns. Both variants here keep the order usrfnbr, usname, so a caller can
    // switch byOrder without reading the rows differently.
    return QueryRows(byOrder ? QStringLiteral("select usrfnbr,usname from kovarin_splb where ustype = ? "
                                              "order by usorder")
                             : QStringLiteral("select usrfnbr,usname from kovarin_splb where ustype = ?"),
                     {kMenuKind}, status);
}

QString SaveCategory(const QString &key, const QString &name, const QString &code, const QString &flag,
                     const QString &kind, QString *newKey) {
    // The three values must keep the order of the edited columns in Categories(): usname, usorder,
    // usggsl.
    return SaveListRow(Categories(), key, {name, code, flag}, newKey, kind);
}

QString InUse(const QString &key, QString *status) {
    return FirstUse(Categories().uses, key, status);
}

QString DeleteCategory(const QString &key) {
    return DeleteListRow(Categories(), key);
}

LinkTable KitchenDepartments() {
    // sfusnbr holds the category and sffknbr the department. The two QString() stand where
    // CookingMethods() gives a key column and prefix for the link row.
    return {QStringLiteral("kovarin_sfrelation"),
            QStringLiteral("sfusnbr"),
            QStringLiteral("sffknbr"),
            QString(),
            QString(),
            6,
            QStringLiteral("select fkrfnbr, fkname from kovarin_fkf, kovarin_sfrelation where fkrfnbr = "
                           "sffknbr and sfusnbr = ?"),
            categoryRows(),
            kLinkedDepartments};
}

LinkTable StatisticsDepartments() {
    // The column names equal those of KitchenDepartments(), so only the table name keeps the two
    // settings apart; it stands both in the first value and in the joined query, and the two must
    // agree.
    return {QStringLiteral("kovarin_sfrelation1"),
            QStringLiteral("sfusnbr"),
            QStringLiteral("sffknbr"),
            QString(),
            QString(),
            6,
            QStringLiteral("select fkrfnbr, fkname from kovarin_fkf, kovarin_sfrelation1 where fkrfnbr = "
                           "sffknbr and sfusnbr = ?"),
            categoryRows(),
            kLinkedDepartments};
}

LinkTable CookingMethods() {
    // These link rows have a key of their own, pzrfnbr with the prefix "pz", and are read in the
    // order of the methods (zforder). The list ends with the owner, so the member that holds
    // kLinkedDepartments in the other two keeps its default.
    return {QStringLiteral("kovarin_pzrelation"),
            QStringLiteral("pzusnbr"),
            QStringLiteral("pzzfnbr"),
            QStringLiteral("pzrfnbr"),
            QStringLiteral("pz"),
            6,
            QStringLiteral("select zfrfnbr, zfname from kovarin_zf, kovarin_pzrelation "
                           "where zfrfnbr = pzzfnbr and pzusnbr = ? order by zforder"),
            categoryRows()};
}

QVector<LinkRow> LoadDepartmentCandidates(QString *status) {
    return LoadLinkRows(QStringLiteral("select fkrfnbr, fkname from kovarin_fkf"), {}, status);
}

} // namespace lumora::masterdata::category
