/*
 * Turns the filters of two reports into line-based text and back, and gives the SQL condition that
 * picks the lines of a sales data kind. A filter text is a head line followed by name=value lines,
 * each value escaped so that it stays on one line. The encoders write through Writer; the decoders
 * read through ReadFields, then take fields that must be there once with Single and repeatable
 * ones with ListOf. Decoding is strict, and the caller's filter is assigned only after every check
 * has passed. An encoder and its decoder share the head and field names below, so a field added to
 * one must be added to the other.
 */
#include "db/reportfilter.h"

#include <QHash>
#include <utility>

namespace lumora::db {

namespace {

// The whole head line is compared on reading, so changing any character of it makes texts written
// before unreadable, and one report's text is refused by the other's decoder.
const QString kSalesDetailHead = QStringLiteral("report-filter sales-detail 1");
const QString kFrontConsumptionHead = QStringLiteral("report-filter front-consumption 1");

// Names are written unescaped, so they must hold no "=" and no line break.
const QString kKindField = QStringLiteral("kind");
const QString kHistoryField = QStringLiteral("history");
const QString kOrderTakerField = QStringLiteral("orderTaker");
const QString kWaiterField = QStringLiteral("waiter");
const QString kCashierField = QStringLiteral("cashier");
const QString kItemField = QStringLiteral("item");
const QString kCategoryField = QStringLiteral("category");
const QString kAreaGroupField = QStringLiteral("areaGroup");
const QString kDepartmentField = QStringLiteral("department");
const QString kPaymentField = QStringLiteral("payment");
const QString kMemberField = QStringLiteral("member");

const QString kYes = QStringLiteral("1");
const QString kNo = QStringLiteral("0");

// The word goes into the filter text, the choice is only matched by SalesDataKindOfChoice.
// Changing a word therefore breaks the reading of texts already written, while changing a choice
// does not.
struct KindWords {
    SalesDataKind kind;
    const char *word;
    const char *choice;
};
constexpr KindWords kKinds[] = {
    {SalesDataKind::Sales, "销售", "销售数据"},
    {SalesDataKind::Gifts, "赠送", "赠送数据"},
    {SalesDataKind::Cancelled, "退菜", "取消数据"},
    {SalesDataKind::SalesAndGifts, "销售和赠送", "销售+赠送数据"},
};

// The backslash is escaped too, or a value holding a backslash followed by the letter n would come
// back as a line break.
QString Escape(const QString &value) {
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

// Reverses Escape and refuses what Escape can't produce; *value is set only on success.
bool Unescape(const QString &text, QString *value) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r'))
            return false; // a bare carriage return is never written
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        // Steps onto the character after the backslash; a backslash at the very end has none and
        // fails.
        if (++i >= text.size())
            return false;
        const QChar next = text[i];
        if (next == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else
            return false;
    }
    *value = out;
    return true;
}

class Writer {
public:
    explicit Writer(const QString &head) { lines_ << head; }
    void Value(const QString &name, const QString &value) {
        lines_ << name + QLatin1Char('=') + Escape(value);
    }
    // An empty list writes no line and reads back empty, while a list of one empty text writes
    // "category=" and reads back as one empty text.
    void List(const QString &name, const QStringList &values) {
        for (const QString &value : values)
            Value(name, value);
    }
    QString Text() const { return lines_.join(QLatin1Char('\n')); }

private:
    QStringList lines_;
};

// The values of a filter text by name, each name's lines in their order; false when the head is not
// the one expected, a line has no "=", a name is not among those allowed or a value is badly escaped.
bool ReadFields(const QString &text, const QString &head, const QStringList &allowed,
                QHash<QString, QStringList> *fields) {
    QStringList lines = text.split(QLatin1Char('\n'));
    // Only one empty line is dropped: after two closing breaks an empty line remains and fails for
    // want of "=". An empty text splits into one empty line, which the head check refuses.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // one closing line break
    if (lines.isEmpty() || lines.first() != head)
        return false;
    QHash<QString, QStringList> out;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Catches both a missing "=" (-1) and an empty name (0). The split is at the first "=", so
        // "item=a=b" gives the name item and the value "a=b".
        if (eq <= 0)
            return false;
        const QString name = line.left(eq);
        if (!allowed.contains(name))
            return false;
        QString value;
        if (!Unescape(line.mid(eq + 1), &value))
            return false;
        // Repeats are gathered here for every name; it is Single that later refuses them for
        // one-value fields.
        out[name] << value;
    }
    *fields = std::move(out);
    return true;
}

// The one value of a field that must appear exactly once.
bool Single(const QHash<QString, QStringList> &fields, const QString &name, QString *value) {
    const auto it = fields.find(name);
    if (it == fields.end() || it->size() != 1)
        return false;
    *value = it->first();
    return true;
}

// A name that never appeared gives an empty list, so lists are optional in the text.
QStringList ListOf(const QHash<QString, QStringList> &fields, const QString &name) {
    return fields.value(name);
}

} // namespace

// A value outside the table gives the empty text, which SalesDataKindOfText matches to no kind, so
// a filter encoded with it won't decode.
QString SalesDataKindText(SalesDataKind kind) {
    for (const KindWords &k : kKinds)
        if (k.kind == kind)
            return QString::fromUtf8(k.word);
    return {};
}

// The match is exact, and *kind is left as it was when nothing matches.
bool SalesDataKindOfText(const QString &text, SalesDataKind *kind) {
    for (const KindWords &k : kKinds)
        if (text == QString::fromUtf8(k.word)) {
            *kind = k.kind;
            return true;
        }
    return false;
}

bool SalesDataKindOfChoice(const QString &choice, SalesDataKind *kind) {
    for (const KindWords &k : kKinds)
        if (choice == QString::fromUtf8(k.choice)) {
            *kind = k.kind;
            return true;
        }
    return false;
}

// The condition needs the lines' table under the alias b. Sales, Gifts and Cancelled don't overlap
// and together cover every line: a line with deutnbr set is Cancelled whatever its dezsnbr.
// SalesAndGifts is the union of the first two, hence no test of dezsnbr.
QString SalesLineCondition(SalesDataKind kind) {
    switch (kind) {
    case SalesDataKind::Sales:
        return QStringLiteral("b.dezsnbr is null and b.deutnbr is null");
    case SalesDataKind::Gifts:
        return QStringLiteral("b.dezsnbr is not null and b.deutnbr is null");
    case SalesDataKind::Cancelled:
        return QStringLiteral("b.deutnbr is not null");
    case SalesDataKind::SalesAndGifts:
        return QStringLiteral("b.deutnbr is null");
    }
    // Reached only by a value outside the enum's cases; it selects no lines rather than all of
    // them.
    return QStringLiteral("1 = 0");
}

QString EncodeSalesDetailFilter(const SalesDetailFilter &filter) {
    Writer w(kSalesDetailHead);
    w.Value(kKindField, SalesDataKindText(filter.dataKind));
    w.Value(kHistoryField, filter.history ? kYes : kNo);
    w.Value(kOrderTakerField, filter.orderTaker);
    w.Value(kWaiterField, filter.waiter);
    w.Value(kCashierField, filter.cashier);
    w.Value(kItemField, filter.itemText);
    w.List(kCategoryField, filter.categories);
    w.List(kAreaGroupField, filter.areaGroups);
    w.List(kDepartmentField, filter.departments);
    w.List(kPaymentField, filter.paymentNames);
    return w.Text();
}

bool DecodeSalesDetailFilter(const QString &text, SalesDetailFilter *filter) {
    QHash<QString, QStringList> fields;
    if (!ReadFields(text, kSalesDetailHead,
                    {kKindField, kHistoryField, kOrderTakerField, kWaiterField, kCashierField, kItemField,
                     kCategoryField, kAreaGroupField, kDepartmentField, kPaymentField},
                    &fields))
        return false;
    // Filled apart from *filter, so that a failure halfway leaves the caller's filter untouched.
    SalesDetailFilter out;
    QString kind, history;
    if (!Single(fields, kKindField, &kind) || !SalesDataKindOfText(kind, &out.dataKind))
        return false;
    // Anything but "1" or "0", such as "true", fails instead of being taken as no.
    if (!Single(fields, kHistoryField, &history) || (history != kYes && history != kNo))
        return false;
    out.history = history == kYes;
    if (!Single(fields, kOrderTakerField, &out.orderTaker) || !Single(fields, kWaiterField, &out.waiter) ||
        !Single(fields, kCashierField, &out.cashier))
        return false;
    // Once at most; a request written without it has no item text.
    if (fields.contains(kItemField) && !Single(fields, kItemField, &out.itemText))
        return false;
    out.categories = ListOf(fields, kCategoryField);
    out.areaGroups = ListOf(fields, kAreaGroupField);
    out.departments = ListOf(fields, kDepartmentField);
    out.paymentNames = ListOf(fields, kPaymentField);
    *filter = out;
    return true;
}

// The member line is written even when the name is empty, since the decoder requires it exactly
// once.
QString EncodeFrontConsumptionFilter(const FrontConsumptionFilter &filter) {
    Writer w(kFrontConsumptionHead);
    w.Value(kMemberField, filter.memberName);
    w.List(kAreaGroupField, filter.areaGroups);
    w.List(kPaymentField, filter.paymentNames);
    return w.Text();
}

bool DecodeFrontConsumptionFilter(const QString &text, FrontConsumptionFilter *filter) {
    QHash<QString, QStringList> fields;
    // Names of the other report's fields, such as kind, are refused here, though areaGroup and
    // payment serve both.
    if (!ReadFields(text, kFrontConsumptionHead, {kMemberField, kAreaGroupField, kPaymentField}, &fields))
        return false;
    FrontConsumptionFilter out;
    if (!Single(fields, kMemberField, &out.memberName))
        return false;
    out.areaGroups = ListOf(fields, kAreaGroupField);
    out.paymentNames = ListOf(fields, kPaymentField);
    *filter = out;
    return true;
}

} // namespace lumora::db
