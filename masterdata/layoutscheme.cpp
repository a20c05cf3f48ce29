#include "masterdata/layoutscheme.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/program.h"
#include "db/status.h"

#include <QRegularExpression>

namespace lumora::masterdata {

SchemeTables TablesOf(SchemeKind kind) {
    const QString suffix = kind == SchemeKind::Pda ? QStringLiteral("PDA") : QString();
    return {QStringLiteral("kovarin_thposition") + suffix, QStringLiteral("kovarin_thdetail") + suffix};
}

ListTable SchemeList(SchemeKind kind) {
    ListTable t;
    t.table = TablesOf(kind).scheme;
    t.keyColumn = QStringLiteral("tprfnbr");
    t.prefix = QStringLiteral("tp");
    t.width = 6;
    const QStringList columns{"tpname",       "tpbkpicture",  "tptitle_color",  "tptitle_size",
                              "tptitle_font", "tpbdbj_color", "tpbdfont_color", "tpct_color",
                              "tptwzy",       "tptwkt"};
    t.listSql = QStringLiteral("select tprfnbr, %1 from %2").arg(columns.join(QStringLiteral(", ")), t.table);
    for (const QString &c : columns)
        t.fields << ListField{c};
    return t;
}

int PixelsOf(Twips position) {
    return static_cast<int>(db::decimal::DivideRounded(position.units(), kTwipsPerPixel * Twips::kUnit,
                                                       db::RoundMode::HalfAwayFromZero));
}

Twips TwipsOfPixels(int pixels) {
    return Twips::Whole(qint64(pixels) * kTwipsPerPixel);
}

QVector<Placement> LoadPlacements(SchemeKind kind, const QString &schemeKey, QString *status) {
    QVector<Placement> out;
    const auto rows = db::QueryRows(
        QStringLiteral("select d.tdrfnbr, d.tdthnbr, t.thtainum, d.tdtop, d.tdleft from %1 d "
                       "join kovarin_th t on t.thrfnbr = d.tdthnbr where d.tdtpnbr = ? order by d.tdrfnbr")
            .arg(TablesOf(kind).placement),
        {schemeKey.trimmed()}, status);
    if (!rows)
        return out;
    for (const QVariantList &r : rows->rows())
        out << Placement{r.value(0).toString().trimmed(), r.value(1).toString().trimmed(),
                         r.value(2).toString().trimmed(), Twips::FromValueOrZero(r.value(3)),
                         Twips::FromValueOrZero(r.value(4))};
    return out;
}

QVector<LinkRow> AreaTables(const QString &areaKey, QString *status) {
    QVector<LinkRow> out;
    const auto rows =
        db::QueryRows(QStringLiteral("select thrfnbr, thtainum from kovarin_th where thsynbr = ?"),
                      {areaKey.trimmed()}, status);
    if (!rows)
        return out;
    for (const QVariantList &r : rows->rows())
        out << LinkRow{r.value(0).toString().trimmed(), r.value(1).toString().trimmed()};
    return out;
}

QString PlaceTable(SchemeKind kind, const QString &schemeKey, const QString &tableKey, bool *placed) {
    const QString table = TablesOf(kind).placement;
    bool added = false;
    const QString status = db::RunTransaction([&] {
        added = false;
        QString status;
        const auto rows = db::QueryRows(
            QStringLiteral("select count(*) from %1 where tdtpnbr = ? and tdthnbr = ?").arg(table),
            {schemeKey.trimmed(), tableKey.trimmed()}, &status);
        if (!rows)
            return status;
        if (rows->value(0).toInt() > 0)
            return db::kOk;
        const db::Outcome out = db::InsertWithNewKey(
            {table, QStringLiteral("tdrfnbr"), QStringLiteral("td"), 6, {}},
            QStringLiteral("insert into %1 (tdrfnbr, tdtpnbr, tdthnbr, tdtop, tdleft) values (?, ?, ?, 0, 0)")
                .arg(table),
            {schemeKey.trimmed(), tableKey.trimmed()});
        added = out.ok();
        return out.status;
    });
    if (placed)
        *placed = added && db::IsOk(status);
    return status;
}

QString RemoveTable(SchemeKind kind, const QString &schemeKey, const QString &tableKey) {
    return db::RunSql(
        QStringLiteral("delete from %1 where tdtpnbr = ? and tdthnbr = ?").arg(TablesOf(kind).placement),
        {schemeKey.trimmed(), tableKey.trimmed()});
}

QString SavePositions(SchemeKind kind, const QString &schemeKey, const QVector<Placement> &placements) {
    const QString sql =
        QStringLiteral("update %1 set tdtop = ?, tdleft = ? where tdrfnbr = ? and tdtpnbr = ?")
            .arg(TablesOf(kind).placement);
    return db::RunTransaction([&] {
        for (const Placement &p : placements) {
            const QString status =
                db::RunSql(sql, {p.top.bound(), p.left.bound(), p.detailKey, schemeKey.trimmed()});
            if (!db::IsOk(status))
                return status; // the earlier positions go back with the transaction
        }
        return db::kOk;
    });
}

QString DeleteScheme(SchemeKind kind, const QString &schemeKey) {
    const SchemeTables t = TablesOf(kind);
    return db::RunTransaction([&] {
        const QString status = db::RunSql(QStringLiteral("delete from %1 where tdtpnbr = ?").arg(t.placement),
                                          {schemeKey.trimmed()});
        if (!db::IsOk(status))
            return status;
        return db::RunSql(QStringLiteral("delete from %1 where tprfnbr = ?").arg(t.scheme),
                          {schemeKey.trimmed()});
    });
}

QString CountSchemes(SchemeKind kind, int *count) {
    QString status;
    const auto rows =
        db::QueryRows(QStringLiteral("select count(*) from %1").arg(TablesOf(kind).scheme), {}, &status);
    if (!rows)
        return status;
    if (count)
        *count = rows->value(0).toInt();
    return db::kOk;
}

QString RefusePictureName(const QString &label, const QString &name) {
    QString path = name.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return {};
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (path.startsWith(QLatin1Char('/')) || drive.match(path).hasMatch())
        return label + QStringLiteral("必须是图片文件夹 pictures 中的相对路径，不能是绝对路径或带盘符！");
    int depth = 0;
    for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            --depth;
        else if (part != QLatin1String("."))
            ++depth;
        if (depth < 0)
            return label + QStringLiteral("不能用“..”离开图片文件夹 pictures！");
    }
    return {};
}

QString PicturePath(const QString &name) {
    return db::ProgramPath(QStringLiteral("pictures/") + name.trimmed());
}

} // namespace lumora::masterdata
