#include "masterdata/cataloguetables.h"

namespace lumora::masterdata {

ListTable CookingMethodsTable() {
    return {QStringLiteral("kovarin_zf"),
            QStringLiteral("zfrfnbr"),
            QStringLiteral("zf"),
            6,
            QStringLiteral("select zfrfnbr,zfname,zforder from kovarin_zf order by zforder"),
            {{QStringLiteral("zfname"), false}, {QStringLiteral("zforder"), true}}};
}

ListTable UnitsTable() {
    return {QStringLiteral("kovarin_unit"),
            QStringLiteral("uurfnbr"),
            QStringLiteral("zf"),
            6,
            QStringLiteral("select uurfnbr,uuname from kovarin_unit order by uurfnbr"),
            {{QStringLiteral("uuname"), false}}};
}

ListTable PromotionTypesTable() {
    ListTable t{QStringLiteral("kovarin_cxlb"),
                QStringLiteral("cxrfnbr"),
                QStringLiteral("cx"),
                6,
                QStringLiteral("select cxrfnbr,cxname from kovarin_cxlb order by cxrfnbr"),
                {{QStringLiteral("cxname"), false}}};
    t.uses = {{QStringLiteral("select ucrfnbr from kovarin_cxspgl where uccxnbr = ?"),
               QStringLiteral("该促销类别下还有商品类别，请先在促销管理中移出后再删除！")}};
    return t;
}

QVector<LinkRow> LoadCookingMethodCandidates(QString *status) {
    return LoadLinkRows(QStringLiteral("select zfrfnbr, zfname from kovarin_zf order by zforder"), {},
                        status);
}

} // namespace lumora::masterdata
