#pragma once
// The routing cases of the small kitchen floor (kitchen_floor.h): which departments and pass stations
// lines of bill B1 reach from a table, as "fk000001:L1,L4 fk000002:L2 | ccb00001:L1". The cash
// desk's router tests and the reception desk's run the same cases.
#include "dining/kitchenrouter.h"

#include <QHash>
#include <QStringList>
#include <QVector>

namespace lumora::testing {

inline const QHash<QString, QString> &KitchenItemOf() {
    static const QHash<QString, QString> items = {{"L1", "sp000001"}, {"L2", "sp000002"}, {"L3", "sp000003"},
                                                  {"L4", "sp000004"}, {"L5", "sp000001"}, {"L6", "sp000005"},
                                                  {"L7", "sp000006"}};
    return items;
}

inline QVector<dining::RouteLine> KitchenLines(const QStringList &keys) {
    QVector<dining::RouteLine> lines;
    for (const QString &k : keys)
        lines.append({k, KitchenItemOf().value(k)});
    return lines;
}

inline QString RouteText(const dining::Route &route) {
    auto part = [](const QVector<dining::Destination> &destinations) {
        QStringList out;
        for (const dining::Destination &d : destinations)
            out << d.key + ':' + d.lineKeys.join(',');
        return out.join(' ');
    };
    return part(route.departments) + " | " + part(route.stations);
}

struct RouteCase {
    const char *what;
    QVector<dining::RouteLine> lines;
    QString table;
    QString route;
};

inline QVector<RouteCase> KitchenRouteCases() {
    const QStringList ordinary = {"L1", "L2", "L3", "L4", "L6", "L7"};
    return {
        // 包间厨房 cooks L1 and L6 but does not serve 大厅; 出菜口 is also linked to it, so it gets L6;
        // 包间传菜 is linked only to 包间厨房 and gets nothing; L4's category goes to two departments.
        {"hall", KitchenLines(ordinary), "th000001",
         "fk000001:L1,L4 fk000002:L2,L4 | ccb00001:L1,L4,L6 ccb00003:L2,L4"},
        {"private room", KitchenLines(ordinary), " th000002 ",
         "fk000002:L2,L4 fk000003:L1,L6 | ccb00001:L1,L4,L6 ccb00002:L1,L6 ccb00003:L2,L4"},
        {"a table without an area", KitchenLines(ordinary), "th000003", " | "},
        {"no such table", KitchenLines(ordinary), "th999999", " | "},
        {"only a department outside the area", KitchenLines({"L6"}), "th000001", " | "},
        {"no category cooked, no category", KitchenLines({"L3", "L7"}), "th000001", " | "},
        {"a returned line routes like any other", KitchenLines({"L5"}), "th000001",
         "fk000001:L5 | ccb00001:L5"},
        {"items without lines, each destination once",
         dining::ItemLines({"sp000002", " sp000002", "sp999999"}), "th000001", "fk000002: | ccb00003:"},
        {"no lines", {}, "th000001", " | "},
    };
}

} // namespace lumora::testing
