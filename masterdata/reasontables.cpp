/*
 * Builds the table descriptions behind the reason and discount forms: table, key column, key
 * prefix and digits, select and edited fields. Both reason tables also get a list of uses made by
 * LinesNaming, which keeps a reason while bill lines name it.
 */
#include "masterdata/reasontables.h"

#include "db/decimal.h"

namespace lumora::masterdata {

namespace {

// The bill lines, current and archived, that name a reason in column (deutnbr or dezsnbr).
QVector<KeyUse> LinesNaming(const QString &column, const QString &refusal) {
    // For deutnbr the first select reads "select derfnbr from kovarin_detail where deutnbr = ?"
    // and the second asks kovarin_detail1 the same. The archive has to be asked too, or old bills
    // would lose their reason.
    QVector<KeyUse> uses;
    for (const QString &lines : {QStringLiteral("kovarin_detail"), QStringLiteral("kovarin_detail1")})
        uses << KeyUse{QStringLiteral("select derfnbr from %1 where %2 = ?").arg(lines, column), refusal};
    return uses;
}

} // namespace

// utchengben appears twice: as the filter of the select and as the last member, which gives a new
// reason the type shown.
ListTable ReturnReasonsTable() {
    ListTable t{QStringLiteral("kovarin_tcyy"),
                QStringLiteral("utrfnbr"),
                QStringLiteral("ut"),
                6,
                QStringLiteral(
                    "select utrfnbr,utname,utorder from kovarin_tcyy where utchengben = ? order by utrfnbr"),
                {{QStringLiteral("utname"), false}, {QStringLiteral("utorder"), false, db::TextKind::Code}},
                QStringLiteral("utchengben")};
    t.uses = LinesNaming(QStringLiteral("deutnbr"), QStringLiteral("该退菜原因已经有业务数据，不能删除！"));
    return t;
}

ListTable GiftReasonsTable() {
    ListTable t{QStringLiteral("kovarin_zs"),
                QStringLiteral("zsrfnbr"),
                QStringLiteral("zs"),
                6,
                QStringLiteral("select zsrfnbr,zsname from kovarin_zs order by zsrfnbr"),
                {{QStringLiteral("zsname"), false}}};
    t.uses = LinesNaming(QStringLiteral("dezsnbr"), QStringLiteral("该赠送原因已经有业务数据，不能删除！"));
    return t;
}

// Sorted by the order number zksx, not by key. Unlike the reason tables, this one declares no
// uses.
ListTable DiscountLevelsTable() {
    return {QStringLiteral("kovarin_zkl"),
            QStringLiteral("zkrfnbr"),
            QStringLiteral("zk"),
            6,
            QStringLiteral("select zkrfnbr,zkbigname,zksmallname,zksx from kovarin_zkl order by zksx"),
            {{QStringLiteral("zkbigname"), false},
             {QStringLiteral("zksmallname"), false, std::nullopt},
             {QStringLiteral("zksx"), true}}};
}

// Text that does not parse gives false before isZero is asked: "88" passes, "0" and "abc" do not.
bool IsDiscountRate(const QString &text) {
    const auto percent = db::Rate::Parse(text);
    return percent && !percent->isZero();
}

} // namespace lumora::masterdata
