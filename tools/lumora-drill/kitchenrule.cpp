// The drill's own statement of the kitchen routing, read from the floor's master data and kept apart
// from the router the desks use, so that a fault of that router shows against it:
// - a kitchen department hears of a ticket's lines when it cooks the category of the item of at
//   least one of them and serves the area of the bill's table; it gets the lines of the categories
//   it cooks;
// - a pass station hears of them when it is linked to at least one such department; it gets the
//   lines whose category any department linked to it cooks, whether that department serves the
//   area or not;
// - the issuing desk's own printer gets every line;
// each only when the ticket kind's print settings switch it on (the value "是" without blanks).
#include "drill.h"

#include "db/status.h"

#include <functional>

namespace lumora::drill {

namespace {

QString Trimmed(const QVariant &value) {
    return value.toString().trimmed();
}

} // namespace

QString KitchenRule::load() {
    struct Read {
        const char *sql;
        std::function<void(const QVariantList &)> take;
    };
    const Read reads[] = {
        {"select sprfnbr, spusnbr from kovarin_sp",
         [this](const QVariantList &r) { categoryOfItem_.insert(Trimmed(r.value(0)), Trimmed(r.value(1))); }},
        {"select thrfnbr, thsynbr from kovarin_th",
         [this](const QVariantList &r) { areaOfTable_.insert(Trimmed(r.value(0)), Trimmed(r.value(1))); }},
        {"select sfusnbr, sffknbr from kovarin_sfrelation",
         [this](const QVariantList &r) {
             cooksOfCategory_[Trimmed(r.value(0))].insert(Trimmed(r.value(1)));
         }},
        {"select syfsynbr, syffknbr from kovarin_syfrelation",
         [this](const QVariantList &r) { servesArea_[Trimmed(r.value(0))].insert(Trimmed(r.value(1))); }},
        // Only a station that exists can be linked.
        {"select k.ckccbnbr, k.ckfknbr from kovarin_ckrelation k join kovarin_ccb c on c.ccbrfnbr = "
         "k.ckccbnbr",
         [this](const QVariantList &r) {
             departmentsOfStation_[Trimmed(r.value(0))].insert(Trimmed(r.value(1)));
         }},
        {"select fkrfnbr from kovarin_fkf",
         [this](const QVariantList &r) { departments_.insert(Trimmed(r.value(0))); }},
        // The first settings row of a kind counts.
        {"select dfcdjname, dfcbddy, dfcchuda, dfcccbda from kovarin_dfcrelation order by dfcrfnbr",
         [this](const QVariantList &r) {
             const QString kind = Trimmed(r.value(0));
             if (switches_.contains(kind))
                 return;
             auto on = [&](int i) { return Trimmed(r.value(i)) == QStringLiteral("是"); };
             switches_.insert(kind, {true, on(1), on(2), on(3)});
         }},
    };
    for (const Read &read : reads) {
        QString status;
        const auto rows = Rows(QLatin1String(read.sql), {}, &status);
        if (!db::IsOk(status))
            return status;
        for (const QVariantList &r : rows)
            read.take(r);
    }
    return db::kOk;
}

KitchenRule::Switches KitchenRule::switches(const QString &kind) const {
    return switches_.value(kind);
}

QHash<QString, QStringList> KitchenRule::destinations(const QVector<std::pair<QString, QString>> &lines,
                                                      const QString &table, const Switches &on) const {
    QHash<QString, QStringList> out;
    const QSet<QString> serving = servesArea_.value(areaOfTable_.value(table.trimmed()));
    // The departments of the area that cook a line's category, each with its lines.
    QHash<QString, QStringList> departments;
    for (const auto &[line, item] : lines)
        for (const QString &d : cooksOfCategory_.value(categoryOfItem_.value(item.trimmed())))
            if (serving.contains(d) && departments_.contains(d))
                departments[d] << line;
    if (on.local && !lines.isEmpty())
        for (const auto &[line, item] : lines)
            out[QString()] << line;
    if (on.kitchen)
        for (auto it = departments.cbegin(); it != departments.cend(); ++it)
            out.insert(it.key(), it.value());
    if (on.pass)
        for (auto s = departmentsOfStation_.cbegin(); s != departmentsOfStation_.cend(); ++s) {
            bool reached = false;
            for (const QString &d : s.value())
                reached = reached || departments.contains(d);
            if (!reached)
                continue;
            QStringList got;
            for (const auto &[line, item] : lines) {
                const QSet<QString> cooks = cooksOfCategory_.value(categoryOfItem_.value(item.trimmed()));
                if (cooks.intersects(s.value()))
                    got << line;
            }
            if (!got.isEmpty())
                out.insert(s.key(), got);
        }
    return out;
}

} // namespace lumora::drill
