// The SQL text of the movement lines, coded by the selection's shape and kept per thread for
// each shape met (movementlinestext.h).
#include "stock/movementlinestext.h"

#include "stock/readhelpers.h"

#include "db/texthelpers.h"

#include <QHash>

namespace lumora::stock {

using namespace lumora::db;

// Walks the code from left to right and appends one piece of SQL for each entry. The code 0, 2, 2,
// 3 reads as kLinesSelect, kTypesIn with two keys, then kFromAt: the second 2 is a count and no
// piece. Its text holds four placeholders, for the valid flag, two types and the start.
QString LinesText(const QList<int> &shape) {
    // Grouped, the catalogue's columns follow the item key (and the storeroom's name its key).
    static const QLatin1StringView from(
        "from kovarin_ylmaster m join kovarin_yldetail d on m.ylmarfnbr = d.yldemanbr "
        "join kovarin_sp sp on sp.sprfnbr = d.yldespnbr join kovarin_splb lb on lb.usrfnbr = sp.spusnbr "
        "join kovarin_fkf fk on fk.fkrfnbr = m.ylmato where m.ylmaflag = ?");
    QString text;
    text.reserve(1024);
    for (qsizetype at = 0; at < shape.size(); ++at) {
        // Steps onto the count behind a list's piece and returns it. Each list piece must call
        // this exactly once; otherwise the loop would take the count for a piece.
        const auto keys = [&] { return shape[++at]; };
        switch (shape[at]) {
        case kLinesSelect:
            // Both selects give the same nineteen columns in the same order, because
            // ReadMovementLines picks them by position. A column added to one needs its
            // counterpart in the other and in movementcolumn.
            text += QLatin1StringView(
                "select m.ylmarfnbr, d.ylderfnbr, m.ylmatype, m.ylmadate, m.ylmato, fk.fkname, "
                "lb.usrfnbr, lb.usname, lb.usorder, d.yldespnbr, sp.spname_cn, sp.spzjnum, "
                "d.yldeunit, d.yldeunit2, m.ylmastart, d.yldemany, d.yldemany2, d.yldeprice, null ");
            text += from;
            break;
        case kByItemSelect:
            // A group can span several vouchers, so voucher, line, type, date and source are blank
            // and the price is null; the amount is summed line by line, since the price may differ
            // within a group.
            text += QLatin1StringView("select '', '', '', '', m.ylmato, min(fk.fkname), min(lb.usrfnbr), "
                                      "min(lb.usname), min(lb.usorder), d.yldespnbr, min(sp.spname_cn), "
                                      "min(sp.spzjnum), d.yldeunit, d.yldeunit2, '', sum(d.yldemany), "
                                      "sum(d.yldemany2), null, sum(d.yldemany * d.yldeprice) ");
            text += from;
            break;
        case kTypesIn:
            AppendKeyIn(&text, u"m.ylmatype", keys());
            break;
        case kFromAt:
            text += QLatin1StringView(" and m.ylmadate >= ?");
            break;
        case kUpToAt:
            text += QLatin1StringView(" and m.ylmadate <= ?");
            break;
        case kStoreroomsIn:
            AppendKeyIn(&text, u"m.ylmato", keys());
            break;
        case kSourceIs:
            text += QLatin1StringView(" and m.ylmastart = ?");
            break;
        case kCategoriesIn:
            AppendKeyIn(&text, u"sp.spusnbr", keys());
            break;
        // The bracket opened by the first column closes after the loop and keeps the ors from
        // undoing the conditions before them. The three placeholders take the one pattern that
        // LinesShape binds three times.
        case kItemLike:
            for (const char *column :
                 {" and (sp.spname_cn like ?", " or sp.spyxnum like ?", " or sp.spzjnum like ?"}) {
                text += QLatin1StringView(column);
                text += kLikeEscape;
            }
            text += QLatin1Char(')');
            break;
        case kHandlerIs:
            text += QLatin1StringView(" and m.ylmajsr = ?");
            break;
        case kVoucherIs:
            text += QLatin1StringView(" and m.ylmarfnbr = ?");
            break;
        // A voucher of a type outside the list passes untested, while one of a listed type must
        // also meet the supplier conditions that follow. The "1 = 1" lets each of those begin with
        // " and ". Two brackets stay open here until kSupplierEnd closes them.
        case kSupplierTypesIn: {
            QString types;
            AppendKeyIn(&types, u"m.ylmatype", keys());
            text += QLatin1StringView(" and (not (");
            // Cuts the five characters of the leading " and ", which would not be valid straight
            // after "not (".
            text += QStringView(types).mid(5);
            text += QLatin1StringView(") or (1 = 1");
            break;
        }
        case kSupplierCategoryIs:
            text += QLatin1StringView(" and m.ylmaghslb = ?");
            break;
        case kSuppliersIn:
            AppendKeyIn(&text, u"m.ylmaghs", keys());
            break;
        case kSupplierEnd:
            text += QLatin1StringView("))");
            break;
        case kByItemGroup:
            text += QLatin1StringView(" group by d.yldespnbr, d.yldeunit, d.yldeunit2, m.ylmato");
            break;
        }
    }
    return text;
}

// Each step writes a piece and binds its values together, so the values stand in the order of the
// placeholders. Moving a step moves both, but a piece that binds a different number of values must
// change in LinesText too.
QList<int> LinesShape(const MovementSelection &s, QVariantList *out) {
    QList<int> shape;
    shape.reserve(24);
    QVariantList &values = *out;
    values.clear();
    values.reserve(16 + s.types.size() + s.storerooms.size() + s.categories.size() + s.supplierTypes.size() +
                   s.suppliers.size());
    // The code takes only the number of keys and the keys themselves go to the values, so two
    // selections of three storerooms each share one text whichever storerooms they name.
    const auto bind = [&](const QStringList &keys) {
        shape << int(keys.size());
        for (const QString &key : keys)
            values.append(key);
    };
    shape << (s.byItem ? kByItemSelect : kLinesSelect);
    values.append(kValid);
    // An empty list of types sets no condition. Storerooms, categories and suppliers have a flag
    // for that instead, and without it even an empty list is written, with a count of 0.
    if (!s.types.isEmpty()) {
        shape << kTypesIn;
        bind(s.types);
    }
    if (!s.from.isEmpty()) {
        shape << kFromAt;
        values.append(s.from);
    }
    if (!s.upTo.isEmpty()) {
        shape << kUpToAt;
        values.append(s.upTo);
    }
    if (!s.anyStoreroom) {
        shape << kStoreroomsIn;
        bind(s.storerooms);
    }
    // The flag decides and not the text, so an empty source can be asked for as well.
    if (s.bySource) {
        shape << kSourceIs;
        values.append(s.source);
    }
    if (!s.anyCategory) {
        shape << kCategoriesIn;
        bind(s.categories);
    }
    if (!s.itemText.trimmed().isEmpty()) {
        shape << kItemLike;
        const QString pattern = LikeContains(s.itemText);
        values << pattern << pattern << pattern;
    }
    if (!s.handler.trimmed().isEmpty()) {
        shape << kHandlerIs;
        values.append(s.handler.trimmed());
    }
    if (!s.voucher.trimmed().isEmpty()) {
        shape << kVoucherIs;
        values.append(s.voucher.trimmed());
    }
    // The opening and closing pieces are written together or not at all. With supplier types given
    // but neither a category nor a supplier list, there is nothing to test and the whole condition
    // is left out.
    const bool supplierCondition = !s.supplierCategory.isEmpty() || !s.anySupplier;
    if (supplierCondition && !s.supplierTypes.isEmpty()) {
        shape << kSupplierTypesIn;
        bind(s.supplierTypes);
        if (!s.supplierCategory.isEmpty()) {
            shape << kSupplierCategoryIs;
            values.append(s.supplierCategory);
        }
        if (!s.anySupplier) {
            shape << kSuppliersIn;
            bind(s.suppliers);
        }
        shape << kSupplierEnd;
    }
    // The grouping comes last because SQL takes it after all the conditions, and it goes with the
    // kByItemSelect written first.
    if (s.byItem)
        shape << kByItemGroup;
    return shape;
}

QString MovementLinesSql(const MovementSelection &s, QVariantList *out) {
    // The shape is worked out even when the text is already kept, because this call also binds the
    // values.
    const QList<int> shape = LinesShape(s, out);
    // A thread's own texts (two threads may read at once); a few shapes at a time in practice.
    thread_local QHash<QList<int>, QString> texts;
    if (const auto known = texts.constFind(shape); known != texts.cend())
        return known.value();
    // The number of keys is part of the shape, so lists of 3 and of 4 storerooms keep two texts.
    // Emptying the store at 64 bounds its growth, at the cost of making the texts again.
    if (texts.size() >= 64)
        texts.clear();
    return *texts.insert(shape, LinesText(shape));
}

} // namespace lumora::stock
