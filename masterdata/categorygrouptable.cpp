/*
 * Describes the groups and their member links as data and leaves the work to the shared list and
 * link routines. Loading, saving, the use check and deleting all start from a fresh Groups(), so
 * an edit there reaches all four. Members() takes the table and key column of its owner side from
 * it too.
 */
#include "masterdata/categorygrouptable.h"

#include "masterdata/categorytable.h"

namespace lumora::masterdata::categorygroup {

using namespace lumora::db;

ListTable Groups() {
    ListTable t{QStringLiteral("kovarin_splbfz"),
                QStringLiteral("szrfnbr"),
                QStringLiteral("sz"),
                6,
                QStringLiteral("select szrfnbr,szname,szorder from kovarin_splbfz order by szorder"),
                {{QStringLiteral("szname"), false}, {QStringLiteral("szorder"), true}}};
    t.uses = {{QStringLiteral("select ssrfnbr from kovarin_ssrelation where sssznbr = ?"),
               QStringLiteral("该组下还有商品类别，请先移出全部商品类别并保存后再删除！")}};
    return t;
}

std::shared_ptr<RecordSet> LoadGroups(QString *status) {
    return LoadList(Groups(), status);
}

QString SaveGroup(const QString &key, const QString &name, const QString &code, QString *newKey) {
    // The values go by position, in the order in which Groups() lists its edited columns: name to
    // szname, code to szorder.
    return SaveListRow(Groups(), key, {name, code}, newKey);
}

QString InUse(const QString &key, QString *status) {
    return FirstUse(Groups().uses, key, status);
}

QString DeleteGroup(const QString &key) {
    return DeleteListRow(Groups(), key);
}

LinkTable Members() {
    // In a link row sssznbr holds the group and ssusnbr the category, so the ? of the joined query
    // takes the group's key.
    return {
        QStringLiteral("kovarin_ssrelation"),
        QStringLiteral("sssznbr"),
        QStringLiteral("ssusnbr"),
        QStringLiteral("ssrfnbr"),
        QStringLiteral("ss"),
        6,
        QStringLiteral("select usrfnbr, usname from kovarin_splb, kovarin_ssrelation where usrfnbr = "
                       "ssusnbr and sssznbr = ?"),
        {Groups().table, Groups().keyColumn, kRowGone},
        {QStringLiteral("kovarin_splb"), QStringLiteral("usrfnbr"), QStringLiteral("所选的类别已被删除！")}};
}

// Without the test on ustype the raw-material categories of the same table would be offered as
// members.
QVector<LinkRow> LoadCategoryCandidates(QString *status) {
    return LoadLinkRows(QStringLiteral("select usrfnbr, usname from kovarin_splb where ustype = ?"),
                        {category::kMenuKind}, status);
}

} // namespace lumora::masterdata::categorygroup
