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

// How a cell of the set-menu lists is shown.
enum class Cell { Text, Price, Quantity };

QString shown(const QVariant &v, Cell kind) {
    if (v.isNull())
        return {};
    std::optional<QString> number;
    if (kind == Cell::Price)
        if (const auto price = Money::FromValue(v))
            number = price->text();
    if (kind == Cell::Quantity)
        if (const auto quantity = Quantity::FromValue(v))
            number = quantity->text();
    return number.value_or(v.toString());
}

// The rows of a statement whose first column is the key and whose others are the cells.
QVector<SetMenuRow> readRows(const QString &sql, const QVariantList &values, const QVector<Cell> &cells,
                             QString *status) {
    QVector<SetMenuRow> rows;
    *status = RunSql(sql, values);
    if (!IsOk(*status))
        return rows;
    for (auto rs = GetRecordset(); !rs->eof(); rs->moveNext()) {
        SetMenuRow row{cell(rs->value(0)), {}};
        for (int c = 1; c < rs->fieldCount(); ++c)
            row.cells << shown(rs->value(c), cells.value(c - 1, Cell::Text));
        rows << row;
    }
    return rows;
}

const QString kCandidateColumns =
    QStringLiteral("sprfnbr, spname_cn, spunit, spprice, spyxnum, spzjnum, spunit2");
const QVector<Cell> kCandidateCells = {Cell::Text, Cell::Text, Cell::Price};

} // namespace

QVector<ItemCategory> LoadMenuCategories(bool byOrder, QString *status) {
    QVector<ItemCategory> out;
    *status = RunSql(
        byOrder
            ? QStringLiteral("select usrfnbr,usname from kovarin_splb where ustype='商品类' order by usorder")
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
    *status = RunSql(
        QStringLiteral(
            "select spname_cn,spunit,spprice,spunit2,spyxnum,spzjnum,sprfnbr,sptype,spkjflag,spname_en "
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
    const auto n = decimal::ParseWhole(code, 10);
    if (!n || *n < std::numeric_limits<qint32>::min() || *n >= std::numeric_limits<qint32>::max())
        return code;
    return QString::number(*n + 1);
}

ItemSave SaveItem(const QString &key, const QString &category, const ItemValues &v) {
    ItemSave out;
    const QString name = v.name.trimmed(), code = v.code.trimmed(), ownKey = key.trimmed();
    const auto price = Money::Parse(v.price);
    if (!price) {
        out.status = StatusText(err::TypeMismatch, QStringLiteral("价格不是数字"));
        return out;
    }
    const QVariantList values{
        v.pinyin.trimmed(), code,   name, v.unit.trimmed(), price->bound(), v.unit2.trimmed(), v.kind,
        v.nameEn.trimmed(), v.state};
    // The tests and the write in one transaction; a rerun starts the tests afresh.
    out.status = RunTransaction([&] {
        out.refusal = ItemSave::Refusal::None;
        out.key.clear();
        QString status =
            RunSql(QStringLiteral("select sprfnbr, spname_cn from kovarin_sp where spname_cn = ?"), {name});
        if (!IsOk(status))
            return status;
        const auto sameName = GetRecordset();
        status =
            RunSql(QStringLiteral("select sprfnbr, spname_cn from kovarin_sp where spzjnum = ?"), {code});
        if (!IsOk(status))
            return status;
        const auto sameCode = GetRecordset();
        for (sameName->moveFirst(); !sameName->eof(); sameName->moveNext())
            if (ownKey.isEmpty() || cell(sameName->value(0)) != ownKey) {
                out.refusal = ItemSave::Refusal::Name;
                return QStringLiteral("已有重名的商品存在，请重新输入商品名称！");
            }
        for (sameCode->moveFirst(); !sameCode->eof(); sameCode->moveNext())
            if (ownKey.isEmpty() || cell(sameCode->value(0)) != ownKey) {
                out.refusal = ItemSave::Refusal::Code;
                return QStringLiteral("已有重复编码的商品（") + cell(sameCode->value(1)) +
                       QStringLiteral("）存在，请重新输入编码！");
            }
        if (!ownKey.isEmpty()) {
            out.key = ownKey;
            return RunSql(
                QStringLiteral("update kovarin_sp set spyxnum = ?, spzjnum = ?, spname_cn = ?, spunit = ?, "
                               "spprice = ?, spunit2 = ?, sptype = ?, spname_en = ?, spkjflag = ? "
                               "where sprfnbr = ?"),
                values + QVariantList{ownKey});
        }
        return InsertWithNewKey(
                   {QStringLiteral("kovarin_sp"), QStringLiteral("sprfnbr"), QStringLiteral("sp"), 6, {}},
                   QStringLiteral("insert into kovarin_sp (sprfnbr, spusnbr, spyxnum, spzjnum, spname_cn, "
                                  "spunit, spprice, spunit2, sptype, spname_en, spkjflag, spsctime) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                   QVariantList{category} + values, &out.key)
            .status;
    });
    if (!IsOk(out.status))
        out.key.clear();
    return out;
}

QString DeleteItem(const QString &key, bool *refused) {
    *refused = false;
    return RunTransaction([&] {
        *refused = false;
        QString status =
            RunSql(QStringLiteral("select derfnbr from kovarin_detail where despnbr = ?"), {key});
        if (!IsOk(status))
            return status;
        if (GetRecordset()->recordCount() > 0) {
            *refused = true;
            return QStringLiteral("此商品已有销售记录，不能删除，只能隐藏！");
        }
        return RunSql(QStringLiteral("delete from kovarin_sp where sprfnbr = ?"), {key});
    });
}

QString MoveItemToCategory(const QString &item, const QString &category) {
    return RunSql(QStringLiteral("update kovarin_sp set spusnbr = ? where sprfnbr = ?"), {category, item});
}

// In the order the components were added, as the tills read them.
QVector<SetMenuRow> LoadSetContents(const QString &setItem, QString *status) {
    return readRows(
        QStringLiteral(
            "select tcrfnbr, spname_cn, spunit, spprice, tcmany, spyxnum, spzjnum, spunit2, tcmany2 "
            "from kovarin_tcmx, kovarin_sp where sprfnbr = tcmxnbr and tcspnbr = ? order by tcrfnbr"),
        {setItem},
        {Cell::Text, Cell::Text, Cell::Price, Cell::Quantity, Cell::Text, Cell::Text, Cell::Text,
         Cell::Quantity},
        status);
}

QVector<SetMenuRow> LoadCategoryCandidates(const QString &category, QString *status) {
    return readRows(QStringLiteral("select %1 from kovarin_sp where spusnbr = ?").arg(kCandidateColumns),
                    {category}, kCandidateCells, status);
}

QVector<SetMenuRow> SearchCandidates(const QString &word, QString *status) {
    const QString w = LikeLiteral(word);
    return readRows(
        QStringLiteral(
            "select %1 from kovarin_sp, kovarin_splb where usrfnbr = spusnbr and ustype = '商品类' "
            "and (spyxnum like ? escape '!' or spzjnum like ? escape '!' or spname_cn like ? escape '!')")
            .arg(kCandidateColumns),
        {QLatin1Char('%') + w + QLatin1Char('%'), w + QLatin1Char('%'),
         QLatin1Char('%') + w + QLatin1Char('%')},
        kCandidateCells, status);
}

QuickEntry ParseQuickEntry(const QString &line) {
    QuickEntry out;
    const QStringList words = CollapseBlanks(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    out.word = words.value(0);
    const struct {
        int index;
        Quantity *value;
        const char *zero, *notNumber;
    } quantities[] = {{1, &out.quantity, "商品数量不能为0！", "商品数量必须是数字！"},
                      {2, &out.quantity2, "商品辅助数量不能为0！", "商品辅助数量必须是数字！"}};
    for (const auto &q : quantities) {
        if (words.size() <= q.index)
            break;
        const auto typed = Quantity::Parse(words[q.index]);
        if (!typed) {
            out.refusal = QString::fromUtf8(q.notNumber);
            return out;
        }
        *q.value = *typed;
        if (typed->isZero()) {
            out.refusal = QString::fromUtf8(q.zero);
            return out;
        }
    }
    return out;
}

QString AddSetComponent(const QString &setItem, const QString &component, Quantity quantity,
                        Quantity quantity2) {
    if (setItem.trimmed() == component.trimmed())
        return kSetContainsItself;
    return InsertWithNewKey(
               {QStringLiteral("kovarin_tcmx"), QStringLiteral("tcrfnbr"), QStringLiteral("tc"), 8, {}},
               QStringLiteral("insert into kovarin_tcmx (tcrfnbr, tcspnbr, tcmxnbr, tcmany, tcmany2) "
                              "values (?, ?, ?, ?, ?)"),
               {setItem, component, quantity.bound(), quantity2.bound()})
        .status;
}

QString DeleteSetComponents(const QStringList &rowKeys) {
    return RunTransaction([&] {
        QString status = kOk;
        for (const QString &key : rowKeys) {
            status = RunSql(QStringLiteral("delete from kovarin_tcmx where tcrfnbr = ?"), {key});
            if (!IsOk(status))
                break;
        }
        return status;
    });
}

QString ChangeSetQuantities(const QString &rowKey, Quantity quantity, Quantity quantity2) {
    return RunSql(QStringLiteral("update kovarin_tcmx set tcmany = ?, tcmany2 = ? where tcrfnbr = ?"),
                  {quantity.bound(), quantity2.bound(), rowKey});
}

std::optional<Quantity> NonZeroQuantity(const QString &text) {
    const auto quantity = Quantity::Parse(text);
    return quantity && !quantity->isZero() ? quantity : std::nullopt;
}

} // namespace lumora::masterdata
