#include "masterdata/itemtable.h"

#include "db/connection.h"
#include "db/keycodes.h"
#include "db/status.h"
#include "db/texthelpers.h"

#include <limits>

namespace lumora::masterdata {

using namespace lumora::db;

namespace {

QString cell(const QVariant &v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}


QVector<SetMenuRow> readRows(const QString &sql, const QVariantList &values, int keyColumn, int firstCell,
                             QString *status) {
    QVector<SetMenuRow> rows;
    *status = RunSql(sql, values);
    if (!IsOk(*status))
        return rows;
    for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext()) {
        SetMenuRow row{cell(rs->value(keyColumn)), {}};
        for (int c = firstCell; c < rs->fieldCount(); ++c)
            row.cells << (rs->value(c).isNull() ? QString() : rs->value(c).toString());
        rows << row;
    }
    return rows;
}

const QString kCandidateColumns = QStringLiteral("sprfnbr, spname_cn, spunit, spprice, spyxnum, spzjnum, spunit2");

} // namespace

QVector<ItemCategory> LoadMenuCategories(bool byOrder, QString *status) {
    QVector<ItemCategory> out;
    *status = RunSql(byOrder ? QStringLiteral("select usrfnbr,usname from kovarin_splb where ustype='商品类' order by usorder")
                             : QStringLiteral("select usrfnbr, usname from kovarin_splb where ustype='商品类'"));
    if (!IsOk(*status))
        return out;
    for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext())
        out.append({cell(rs->value(0)), cell(rs->value(1))});
    return out;
}

QStringList LoadUnitNames(QString *status) {
    QStringList out;
    *status = RunSql(QStringLiteral("select uuname from kovarin_unit"));
    if (!IsOk(*status))
        return out;
    for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext())
        out << cell(rs->value(0));
    return out;
}

std::shared_ptr<RecordSet> LoadCategoryItems(const QString &category, QString *status) {
    *status = RunSql(QStringLiteral("select spname_cn,spunit,spprice,spunit2,spyxnum,spzjnum,sprfnbr,sptype,spkjflag,spname_en "
                                    "from kovarin_sp where spusnbr = ? order by sptype desc,spkjflag desc,spzjnum"),
                     {category});
    return IsOk(*status) ? GetRecordset() : nullptr;
}

int FindItemRow(const RecordSet &items, const QString &text) {
    for (int column : {int(kCode), int(kPinyin), int(kName)})
        for (int r = 0; r < items.recordCount(); ++r)
            if (items.rows()[r].value(column).toString().contains(text, Qt::CaseInsensitive))
                return r;
    return -1;
}

QString NextNumberCode(const QString &code) {
    bool ok = false;
    const qlonglong n = code.trimmed().toLongLong(&ok);
    if (!ok || n < std::numeric_limits<qint32>::min() || n >= std::numeric_limits<qint32>::max())
        return code;
    return QString::number(n + 1);
}

ItemSave SaveItem(const QString &key, const QString &category, const ItemValues &v) {
    ItemSave out;
    const QString name = v.name.trimmed(), code = v.code.trimmed(), ownKey = key.trimmed();
    bool number = false;
    const double price = v.price.trimmed().toDouble(&number);
    if (!number) {
        out.status = StatusText(err::TypeMismatch, QStringLiteral("价格不是数字"));
        return out;
    }
    Transaction transaction;
    out.status = transaction.status();
    if (!IsOk(out.status))
        return out;
    out.status = RunSql(QStringLiteral("select sprfnbr, spname_cn from kovarin_sp where spname_cn = ?"), {name});
    if (!IsOk(out.status))
        return out;
    const auto sameName = GetRecordset();
    out.status = RunSql(QStringLiteral("select sprfnbr, spname_cn from kovarin_sp where spzjnum = ?"), {code});
    if (!IsOk(out.status))
        return out;
    const auto sameCode = GetRecordset();
    for (sameName->moveFirst(); !sameName->eof(); sameName->moveNext())
        if (ownKey.isEmpty() || cell(sameName->value(0)) != ownKey) {
            out.refusal = ItemSave::Refusal::Name;
            out.status = QStringLiteral("已有重名的商品存在，请重新输入商品名称！");
            return out;
        }
    for (sameCode->moveFirst(); !sameCode->eof(); sameCode->moveNext())
        if (ownKey.isEmpty() || cell(sameCode->value(0)) != ownKey) {
            out.refusal = ItemSave::Refusal::Code;
            out.status = QStringLiteral("已有重复编码的商品（") + cell(sameCode->value(1)) +
                         QStringLiteral("）存在，请重新输入编码！");
            return out;
        }
    const QVariantList values{v.pinyin.trimmed(), code,  name, v.unit.trimmed(), price, v.unit2.trimmed(),
                              v.kind,             v.nameEn.trimmed(), v.state};
    if (ownKey.isEmpty()) {
        out.key = NextCode(QStringLiteral("kovarin_sp"), QStringLiteral("sprfnbr"), QStringLiteral("sp"), 6);
        if (!IsKeyCode(out.key, QStringLiteral("sp"))) {
            out.status = out.key;
            out.key.clear();
            return out;
        }
        out.status = RunSql(QStringLiteral("insert into kovarin_sp (sprfnbr, spusnbr, spyxnum, spzjnum, spname_cn, spunit, "
                                           "spprice, spunit2, sptype, spname_en, spkjflag, spsctime) "
                                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                            QVariantList{out.key, category} + values);
    } else {
        out.key = ownKey;
        out.status = RunSql(QStringLiteral("update kovarin_sp set spyxnum = ?, spzjnum = ?, spname_cn = ?, spunit = ?, "
                                           "spprice = ?, spunit2 = ?, sptype = ?, spname_en = ?, spkjflag = ? "
                                           "where sprfnbr = ?"),
                            values + QVariantList{ownKey});
    }
    if (IsOk(out.status))
        out.status = transaction.commit();
    return out;
}

QString DeleteItem(const QString &key, bool *refused) {
    *refused = false;
    Transaction transaction;
    QString status = transaction.status();
    if (IsOk(status))
        status = RunSql(QStringLiteral("select derfnbr from kovarin_detail where despnbr = ?"), {key});
    if (!IsOk(status))
        return status;
    if (GetRecordset()->recordCount() > 0) {
        *refused = true;
        return QStringLiteral("此商品已有销售记录，不能删除，只能隐藏！");
    }
    status = RunSql(QStringLiteral("delete from kovarin_sp where sprfnbr = ?"), {key});
    return IsOk(status) ? transaction.commit() : status;
}

QString MoveItemToCategory(const QString &item, const QString &category) {
    return RunSql(QStringLiteral("update kovarin_sp set spusnbr = ? where sprfnbr = ?"), {category, item});
}

// In the order the components were added, as the tills read them.
QVector<SetMenuRow> LoadSetContents(const QString &setItem, QString *status) {
    return readRows(QStringLiteral("select tcrfnbr, spname_cn, spunit, spprice, tcmany, spyxnum, spzjnum, spunit2, tcmany2 "
                                   "from kovarin_tcmx, kovarin_sp where sprfnbr = tcmxnbr and tcspnbr = ? order by tcrfnbr"),
                    {setItem}, 0, 1, status);
}

QVector<SetMenuRow> LoadCategoryCandidates(const QString &category, QString *status) {
    return readRows(QStringLiteral("select %1 from kovarin_sp where spusnbr = ?").arg(kCandidateColumns), {category}, 0, 1,
                    status);
}

QVector<SetMenuRow> SearchCandidates(const QString &word, QString *status) {
    const QString w = LikeLiteral(word);
    return readRows(QStringLiteral("select %1 from kovarin_sp, kovarin_splb where usrfnbr = spusnbr and ustype = '商品类' "
                                   "and (spyxnum like ? escape '!' or spzjnum like ? escape '!' or spname_cn like ? escape '!')")
                        .arg(kCandidateColumns),
                    {QLatin1Char('%') + w + QLatin1Char('%'), w + QLatin1Char('%'), QLatin1Char('%') + w + QLatin1Char('%')},
                    0, 1, status);
}

QuickEntry ParseQuickEntry(const QString &line) {
    QuickEntry out;
    const QStringList words = CollapseBlanks(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    out.word = words.value(0);
    const struct {
        int index;
        double *value;
        const char *zero, *notNumber;
    } quantities[] = {{1, &out.quantity, "商品数量不能为0！", "商品数量必须是数字！"},
                      {2, &out.quantity2, "商品辅助数量不能为0！", "商品辅助数量必须是数字！"}};
    for (const auto &q : quantities) {
        if (words.size() <= q.index)
            break;
        bool ok = false;
        *q.value = words[q.index].toDouble(&ok);
        if (!ok) {
            out.refusal = QString::fromUtf8(q.notNumber);
            return out;
        }
        if (*q.value == 0) {
            out.refusal = QString::fromUtf8(q.zero);
            return out;
        }
    }
    return out;
}

QString AddSetComponent(const QString &setItem, const QString &component, double quantity, double quantity2) {
    if (setItem.trimmed() == component.trimmed())
        return kSetContainsItself;
    const QString key = NextCode(QStringLiteral("kovarin_tcmx"), QStringLiteral("tcrfnbr"), QStringLiteral("tc"), 8);
    if (!IsKeyCode(key, QStringLiteral("tc")))
        return key;
    return RunSql(QStringLiteral("insert into kovarin_tcmx (tcrfnbr, tcspnbr, tcmxnbr, tcmany, tcmany2) values (?, ?, ?, ?, ?)"),
                  {key, setItem, component, quantity, quantity2});
}

QString DeleteSetComponent(const QString &rowKey) {
    return RunSql(QStringLiteral("delete from kovarin_tcmx where tcrfnbr = ?"), {rowKey});
}

QString ChangeSetQuantities(const QString &rowKey, double quantity, double quantity2) {
    return RunSql(QStringLiteral("update kovarin_tcmx set tcmany = ?, tcmany2 = ? where tcrfnbr = ?"),
                  {quantity, quantity2, rowKey});
}

bool NonZeroNumber(const QString &text, double *value) {
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok && *value != 0;
}

} // namespace lumora::masterdata
