#include "masterdata/layoutscheme.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "platform/picturepath.h"

namespace lumora::masterdata {

SchemeTables TablesOf(SchemeKind kind) {
    const QString suffix = kind == SchemeKind::Pda ? QStringLiteral("PDA") : QString();
    return {QStringLiteral("kovarin_thposition") + suffix, QStringLiteral("kovarin_thdetail") + suffix};
}

namespace {

const QStringList &SchemeColumns() {
    static const QStringList columns{QStringLiteral("tpname"),         QStringLiteral("tpbkpicture"),
                                     QStringLiteral("tptitle_color"),  QStringLiteral("tptitle_size"),
                                     QStringLiteral("tptitle_font"),   QStringLiteral("tpbdbj_color"),
                                     QStringLiteral("tpbdfont_color"), QStringLiteral("tpct_color"),
                                     QStringLiteral("tptwzy"),         QStringLiteral("tptwkt")};
    return columns;
}

} // namespace

std::shared_ptr<db::RecordSet> LoadSchemes(SchemeKind kind, QString *status) {
    return db::QueryRows(QStringLiteral("select tprfnbr, %1 from %2")
                             .arg(SchemeColumns().join(QStringLiteral(", ")), TablesOf(kind).scheme),
                         {}, status);
}

floorrows::Saved SaveScheme(SchemeKind kind, const QString &key, const SchemeValues &v) {
    using floorrows::Field;
    const struct {
        const QString &text;
        const char *message;
        Field field;
    } required[] = {{v.name, "方案名称不可为空！", Field::Name},
                    {v.inUse, "正用台位图片不可为空！", Field::InUsePictures},
                    {v.free, "空台位图片不可为空！", Field::FreePictures}};
    for (const auto &r : required)
        if (r.text.trimmed().isEmpty())
            return floorrows::Refused(QString::fromUtf8(r.message), r.field);
    // The maps of the cash desk and the reception read the names as this editor checks them.
    const struct {
        const QString &text;
        const char *label;
        Field field;
    } pictures[] = {{v.background, "背景图片", Field::Background},
                    {v.inUse, "正用台位图片", Field::InUsePictures},
                    {v.free, "空台位图片", Field::FreePictures}};
    for (const auto &p : pictures) {
        const QString refusal = platform::RefusePictureName(QString::fromUtf8(p.label), p.text);
        if (!refusal.isEmpty())
            return floorrows::Refused(refusal, p.field);
    }
    const db::RowTable table{{TablesOf(kind).scheme, QStringLiteral("tprfnbr"), QStringLiteral("tp"), 6, {}},
                             SchemeColumns()};
    QVariantList values;
    for (const QString *text : {&v.name, &v.background, &v.captionColour, &v.size, &v.font, &v.mainBack,
                                &v.mainFore, &v.controlBack, &v.inUse, &v.free})
        values << text->trimmed();
    return floorrows::WriteRow(table, key, values);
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
    const QString scheme = schemeKey.trimmed(), key = tableKey.trimmed();
    const QString already = QStringLiteral("already placed");
    const db::RowTable placements{{table, QStringLiteral("tdrfnbr"), QStringLiteral("td"), 6, {}},
                                  {},
                                  {QStringLiteral("tdtpnbr"), QStringLiteral("tdthnbr"),
                                   QStringLiteral("tdtop"), QStringLiteral("tdleft")}};
    // A table is placed once on a scheme (the inner select lets MariaDB read the table the insert
    // writes), and only while both are there. Two stations placing on one scheme take turns, and the
    // scheme's delete takes its turn too; the table is held against its delete (db::Reference).
    const QVector<db::Guard> guards{
        {QStringLiteral("select d.tdrfnbr from (select tdrfnbr from %1 where tdtpnbr = ? and tdthnbr = ?) d")
             .arg(table),
         {scheme, key},
         already},
        {QStringLiteral("select tprfnbr from %1 where tprfnbr = ?").arg(TablesOf(kind).scheme),
         {scheme},
         QStringLiteral("该台位方案已被删除！"),
         true}};
    const QVector<db::Reference> tableOf{{QStringLiteral("kovarin_th"), QStringLiteral("thrfnbr"), key,
                                          QStringLiteral("该台位已被删除，不能放入方案！")}};
    floorrows::Saved saved;
    const QString status = db::RunTransaction([&] {
        const QString locked = db::LockForWrite(table + QLatin1Char(':') + scheme);
        if (!db::IsOk(locked))
            return locked;
        saved = floorrows::WriteRow(placements, QString(), {},
                                    {scheme, key, Twips().bound(), Twips().bound()}, guards, tableOf);
        return saved.out.status; // a refusal wrote nothing
    });
    if (placed)
        *placed = db::IsOk(status);
    // A table already on the scheme is passed over without a word.
    return saved.out.refused && saved.out.status == already ? db::kOk : status;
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
        // The lock of a placement on the scheme: one placed meanwhile is deleted with the others, or
        // finds the scheme gone.
        QString status = db::LockForWrite(t.placement + QLatin1Char(':') + schemeKey.trimmed());
        if (!db::IsOk(status))
            return status;
        status = db::RunSql(QStringLiteral("delete from %1 where tdtpnbr = ?").arg(t.placement),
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

} // namespace lumora::masterdata
