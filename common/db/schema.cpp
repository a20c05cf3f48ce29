/*
 * Turns the schema files' text into Table values and those values into DDL text for SQLite or
 * MariaDB; nothing here runs a statement. SuiteTables reads the built-in files in name order,
 * passes each through ParseSchema and adds the history twins. The statement builders then work
 * from a Table and an Engine alone and keep no state between calls. ColumnDefinition serves both
 * the create and the add-column statements, so a column is declared alike either way. RangeOf
 * supplies the bounds that RangeGuards writes into triggers or check constraints.
 */
#include "db/schema.h"

#include "db/decimal.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace lumora::db {

namespace {

// The first "#" ends the line wherever it stands, even inside a quoted default, so neither a
// default nor a caption can hold one. Trimming also takes off the "\r" of a file with CRLF line
// ends.
QString withoutComment(const QString &line) {
    const qsizetype hash = line.indexOf('#');
    return (hash < 0 ? line : line.left(hash)).trimmed();
}

// The word comes from a line split at white space, so "decimal(14,2)" is read as size 14 and scale
// 2, while "decimal(14, 2)" arrives as two words and is refused. *c may be partly filled when the
// answer is false.
bool parseType(const QString &word, Column *c) {
    static const QRegularExpression text(QStringLiteral("^text\\((\\d+)\\)$"));
    static const QRegularExpression decimal(QStringLiteral("^decimal\\((\\d+),(\\d+)\\)$"));
    if (auto m = text.match(word); m.hasMatch()) {
        c->type = QStringLiteral("text");
        c->size = m.captured(1).toInt();
        return c->size > 0;
    }
    if (auto m = decimal.match(word); m.hasMatch()) {
        c->type = QStringLiteral("decimal");
        c->size = m.captured(1).toInt();
        c->scale = m.captured(2).toInt();
        return c->size > 0 && c->scale <= c->size;
    }
    if (word == QLatin1String("memo") || word == QLatin1String("int") || word == QLatin1String("datetime")) {
        c->type = word;
        return true;
    }
    return false;
}

// A text column's kind word: "short", "free" or "data", the first two optionally followed by ":"
// and the field's caption as the forms show it ("short:台号").
bool textKind(const QString &word, Column *c) {
    // Only the first colon divides the word, so a caption may hold further colons.
    const qsizetype colon = word.indexOf(':');
    const QString kind = colon < 0 ? word : word.left(colon);
    const QString caption = colon < 0 ? QString() : word.mid(colon + 1);
    if (kind == QLatin1String("short"))
        c->kind = TextColumnKind::Short;
    else if (kind == QLatin1String("free"))
        c->kind = TextColumnKind::Free;
    else if (kind == QLatin1String("data") && colon < 0)
        c->kind = TextColumnKind::Data;
    else
        return false;
    // "short:" with nothing after the colon is refused; a field without a caption is written plain
    // "short".
    if (colon >= 0 && caption.isEmpty())
        return false;
    c->caption = caption;
    return true;
}

// A figure column's caption word: "field:" and the field's caption as the forms show it ("field:余额").
bool figureCaption(const QString &word, Column *c) {
    // 6 is the length of "field:", so the bare prefix without a caption is refused.
    if (!word.startsWith(QLatin1String("field:")) || word.size() == 6)
        return false;
    c->caption = word.mid(6);
    return true;
}

// Table and column names go into the DDL unquoted; this pattern keeps spaces, quotes and
// punctuation out of them.
bool identifier(const QString &name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// The nocase collation on SQLite's texts matches the case-insensitive utf8mb4_general_ci that
// CreateStatements gives a MariaDB table, though nocase folds ASCII letters only. A type that none
// of the tests takes is treated as datetime.
QString columnType(const Column &c, Engine engine) {
    const bool sqlite = engine == Engine::Sqlite;
    if (c.type == QLatin1String("text"))
        return QStringLiteral("varchar(%1)").arg(c.size) +
               (sqlite ? QStringLiteral(" collate nocase") : QString());
    if (c.type == QLatin1String("memo"))
        return sqlite ? QStringLiteral("text collate nocase") : QStringLiteral("mediumtext");
    if (c.type == QLatin1String("int"))
        return QStringLiteral("integer");
    // SQLite would store a whole amount as an integer, and then divide it as one (sum(x)/count(*));
    // real keeps every amount a number with a point, as MariaDB's decimal is.
    if (c.type == QLatin1String("decimal"))
        return sqlite ? QStringLiteral("real") : QStringLiteral("decimal(%1,%2)").arg(c.size).arg(c.scale);
    // Date-times are texts "yyyy-mm-dd hh:mm:ss" on SQLite, so they compare in time order.
    return sqlite ? QStringLiteral("varchar(19)") : QStringLiteral("datetime");
}

} // namespace

// Tables are appended to *tables as they are met, so after a fault the vector holds those read so
// far, the last perhaps incomplete. Names are checked for form at once, but index columns only
// after the last line.
bool ParseSchema(const QString &text, const QString &file, QVector<Table> *tables, QString *error) {
    const QStringList lines = text.split('\n');
    Table *current = nullptr;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = withoutComment(lines[n]);
        if (line.isEmpty())
            continue;
        const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")));
        // n counts from 0 and the message from 1, so the reported number is the one an editor
        // shows.
        auto fail = [&](const QString &why) {
            *error = QStringLiteral("%1:%2: %3").arg(file).arg(n + 1).arg(why);
            return false;
        };
        if (words[0] == QLatin1String("table")) {
            Table t;
            t.file = file;
            if (words.size() < 2 || !identifier(words[1]))
                return fail(QStringLiteral("table needs a name"));
            t.name = words[1];
            if (words.size() == 4 && words[2] == QLatin1String("history") && identifier(words[3]))
                t.history = words[3];
            else if (words.size() != 2)
                return fail(QStringLiteral("expected: table NAME [history NAME]"));
            tables->append(t);
            // Appending may move the vector's elements, so the pointer is taken afresh after each
            // append; one kept from before could dangle.
            current = &tables->last();
            continue;
        }
        if (!current)
            return fail(QStringLiteral("a column before the first table"));
        if (words[0] == QLatin1String("index")) {
            // "index a, b" gives the list a, b. As "table" and "index" are tested first, neither
            // word can open a column's line.
            QStringList columns = line.mid(5).split(',', Qt::SkipEmptyParts);
            for (QString &c : columns)
                c = c.trimmed();
            current->indexes.append(columns);
            continue;
        }
        Column c;
        c.name = words[0];
        if (!identifier(c.name) || words.size() < 2 || !parseType(words[1], &c))
            return fail(QStringLiteral("expected: NAME TYPE [key] [index] [default VALUE] "
                                       "[short|free[:CAPTION]|data|field:CAPTION]"));
        // A default is a number such as -1.50 or a quoted text without spaces or inner quotes. It
        // is kept with its quotes, since ColumnDefinition writes it into the DDL as it stands.
        static const QRegularExpression literal(QStringLiteral("^(-?\\d+(\\.\\d+)?|'[^'\\s]*')$"));
        // "default" takes the following word with it by advancing w. When that word is no literal,
        // "default" itself falls through the other tests and is reported as unknown.
        for (qsizetype w = 2; w < words.size(); ++w) {
            if (words[w] == QLatin1String("default") && w + 1 < words.size() &&
                literal.match(words[w + 1]).hasMatch())
                c.defaultValue = words[++w];
            else if (words[w] == QLatin1String("key"))
                c.key = true;
            else if (words[w] == QLatin1String("index"))
                current->indexes.append({c.name});
            else if (textKind(words[w], &c)) {
                if (c.type != QLatin1String("text") && c.type != QLatin1String("memo"))
                    return fail(QStringLiteral("a kind of text on a column that holds no text: ") + words[w]);
            } else if (figureCaption(words[w], &c)) {
                if (c.type != QLatin1String("decimal"))
                    return fail(QStringLiteral("a figure's caption on a column that holds no figure: ") +
                                words[w]);
            } else
                return fail(QStringLiteral("unknown word ") + words[w]);
        }
        // Both engines take column names without regard to case, so "Name" and "name" in one table
        // would clash when it is created.
        for (const Column &other : current->columns)
            if (other.name.compare(c.name, Qt::CaseInsensitive) == 0)
                return fail(QStringLiteral("column defined twice: ") + c.name);
        current->columns.append(c);
    }
    // Checked after all lines are read, so an index line may stand before the columns it names.
    // The comparison is exact in case, unlike the one for duplicate columns.
    for (const Table &t : *tables)
        for (const QStringList &index : t.indexes)
            for (const QString &name : index) {
                bool found = false;
                for (const Column &c : t.columns)
                    found = found || c.name == name;
                if (!found) {
                    *error = QStringLiteral("%1: index on unknown column %2.%3").arg(file, t.name, name);
                    return false;
                }
            }
    return true;
}

// One faulty file voids the whole result, tables of earlier files included. *error is written only
// on a fault, so the caller should pass in an empty text to tell the two apart.
QVector<Table> SuiteTables(QString *error) {
    QVector<Table> tables;
    QDir dir(QStringLiteral(":/schema"));
    for (const QString &name : dir.entryList({QStringLiteral("*.tables")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QVector<Table> parsed;
        QString why;
        if (!ParseSchema(QString::fromUtf8(file.readAll()), name, &parsed, &why)) {
            if (error)
                *error = why;
            return {};
        }
        for (const Table &t : parsed) {
            tables.append(t);
            if (!t.history.isEmpty()) {
                // The twin shares the columns and indexes of its table. Its own name keeps the
                // index and trigger names derived from it apart, and the cleared history marks it
                // as having no twin itself.
                Table twin = t;
                twin.name = t.history;
                twin.history.clear();
                tables.append(twin);
            }
        }
    }
    return tables;
}

// "not null" is spelled out for key columns because SQLite otherwise lets nulls into most primary
// keys.
QString ColumnDefinition(const Column &c, Engine engine) {
    return c.name + ' ' + columnType(c, engine) + (c.key ? QStringLiteral(" not null") : QString()) +
           (c.defaultValue.isEmpty() ? QString() : QStringLiteral(" default ") + c.defaultValue);
}

// SQLite's index names are shared by the whole database, so the table's name is part of each;
// without it, "if not exists" would skip a second table's index on a column of the same name.
QString IndexName(const Table &table, const QStringList &index) {
    return QStringLiteral("ix_%1_%2").arg(table.name, index.join('_'));
}

QString IndexStatement(const Table &table, const QStringList &index) {
    return QStringLiteral("create index if not exists %1 on %2 (%3)")
        .arg(IndexName(table, index), table.name, index.join(QStringLiteral(", ")));
}

FigureRange RangeOf(const Column &column) {
    // decimal(14,2) has 12 integer digits as declared. The scale picks the figure type whose own
    // limit may lower that; a column of another scale keeps its declared digits.
    int digits = column.size - column.scale;
    if (column.scale == Money::kScale)
        digits = std::min(digits, Money::kIntegerDigits);
    else if (column.scale == Quantity::kScale)
        digits = std::min(digits, Quantity::kIntegerDigits);
    else if (column.scale == UnitCost::kScale)
        digits = std::min(digits, UnitCost::kIntegerDigits);
    FigureRange range;
    range.scale = column.scale;
    // At most 18 digits in all, since the limit is a 64-bit integer: it holds 10^18 but not 10^19.
    digits = std::max(0, std::min(digits, 18 - range.scale));
    // Integer digits and shown decimals together stay within 15. decimal(16,6) has 10 integer
    // digits and so shows 5 decimals, not 6.
    range.decimals = std::max(0, std::min(range.scale, 15 - digits));
    // Every read refuses a figure a Money cannot hold (BeyondMoney): a column of as many integer digits
    // holds a Money's largest, rounded to the fen.
    if (digits >= Money::kIntegerDigits)
        range.decimals = std::min(range.decimals, Money::kScale);
    range.limit = decimal::Pow10(digits + range.scale);
    // Below 15 significant digits the last shown decimal rounds: half a unit of it less.
    if (range.decimals < range.scale)
        range.limit -= 5 * decimal::Pow10(range.scale - range.decimals - 1);
    return range;
}

QString FigureRange::largest() const {
    // The limit is divided by the step, rounded up, and one step is taken off, as the limit is
    // exclusive. decimal(18,6): the step is 10^4, the limit 10^18 - 5000 rounds up to 10^14 steps,
    // and 10^14 - 1 reads 999999999999.99.
    const std::int64_t step = decimal::Pow10(scale - decimals);
    return decimal::FixedText((limit + step - 1) / step - 1, decimals, decimals);
}

QString FigureRange::leastBeyond() const {
    // The largest figure and then a 5: what rounds up past it, at its decimals.
    return largest() + (decimals == 0 ? QStringLiteral(".5") : QStringLiteral("5"));
}

namespace {

// The decimal columns MariaDB's declaration lets hold more than their range.
QVector<Column> declaredWider(const Table &table) {
    // decimal(14,2) has a limit of 10^14, just what its declaration holds, and is left out.
    // decimal(18,6) is taken, as its limit lies 5000 below 10^18.
    QVector<Column> wider;
    for (const Column &c : table.columns)
        if (c.type == QLatin1String("decimal") && RangeOf(c).limit < decimal::Pow10(c.size))
            wider << c;
    return wider;
}

} // namespace

// The result is only text, in the order it is to be run. MariaDB gets one guard per wider column,
// SQLite either two triggers for the table or none.
QVector<RangeGuard> RangeGuards(const Table &table, Engine engine) {
    QVector<RangeGuard> guards;
    if (engine == Engine::Mysql) {
        for (const Column &c : declaredWider(table)) {
            const QString name = QStringLiteral("lumora_range_") + c.name;
            guards.append(
                {name,
                 QStringLiteral("alter table %1 add constraint if not exists %2 check (abs(%3) < %4)")
                     .arg(table.name, name, c.name, RangeOf(c).leastBeyond()),
                 QString()});
        }
        return guards;
    }
    // Per decimal column: its figure beyond the bound, and each end's raise naming it.
    QStringList inserted, updated, insertRaises, updateRaises;
    for (const Column &c : table.columns) {
        if (c.type != QLatin1String("decimal"))
            continue;
        const FigureRange range = RangeOf(c);
        const QString bound = range.leastBeyond(), largest = range.largest();
        // "is not" compares nulls as values, so a change from null to a figure counts as one. The
        // test lets a row already beyond its range still be updated in its other columns.
        const QString changed = QStringLiteral("new.%1 is not old.%1 and ").arg(c.name);
        inserted << QStringLiteral("abs(new.%1) >= %2").arg(c.name, bound);
        updated << QStringLiteral("(%1abs(new.%2) >= %3)").arg(changed, c.name, bound);
        // A select raises only where its condition holds, and the first to raise aborts the write.
        // Column order, upper end before lower, thus decides which field the message names. A null
        // figure meets no condition and passes.
        for (const bool below : {false, true}) {
            const QString raise = QStringLiteral("select raise(abort, '%1') where ")
                                      .arg(decimal::RangeRefusal(c.field(), largest, below));
            const QString beyond = QStringLiteral("new.%1 %2 %3%4;")
                                       .arg(c.name, below ? QStringLiteral("<=") : QStringLiteral(">="),
                                            below ? QStringLiteral("-") : QString(), bound);
            insertRaises << raise + beyond;
            updateRaises << raise + changed + beyond;
        }
    }
    // Without decimal columns the "when" condition and the body would both be empty, which is no
    // valid trigger.
    if (inserted.isEmpty())
        return guards;
    const QString either = QStringLiteral(" or ");
    const auto trigger = [&](const QString &event, const QStringList &when, const QStringList &raises) {
        const QString name = QStringLiteral("lumora_range_%1_%2").arg(table.name, event);
        // All five texts go in through one arg call, which does not scan inserted text again; with
        // chained calls, a "%1" inside a caption would be taken for a place to fill.
        guards.append({name,
                       QStringLiteral("create trigger %1 before %2 on %3 when %4 begin %5 end")
                           .arg(name, event, table.name, when.join(either), raises.join(' ')),
                       QStringLiteral("drop trigger if exists ") + name});
    };
    trigger(QStringLiteral("insert"), inserted, insertRaises);
    trigger(QStringLiteral("update"), updated, updateRaises);
    return guards;
}

// The order matters: the table comes first, then the indexes and guards that refer to it.
QStringList CreateStatements(const Table &table, Engine engine) {
    QStringList parts, keys;
    for (const Column &c : table.columns) {
        parts << ColumnDefinition(c, engine);
        if (c.key)
            keys << c.name;
    }
    // The key is one clause at the end because several columns may be marked as key; they enter it
    // in column order.
    if (!keys.isEmpty())
        parts << QStringLiteral("primary key (") + keys.join(QStringLiteral(", ")) + ')';
    QString create = QStringLiteral("create table if not exists ") + table.name + QStringLiteral(" (\n    ") +
                     parts.join(QStringLiteral(",\n    ")) + QStringLiteral("\n)");
    if (engine == Engine::Mysql)
        create += QStringLiteral(" engine=InnoDB default charset=utf8mb4 collate=utf8mb4_general_ci");
    QStringList statements{create};
    for (const QStringList &index : table.indexes)
        statements << IndexStatement(table, index);
    // SQLite's "create trigger" here has no "if not exists", so the drop must come first for the
    // statements to run again on an existing database. It also replaces a trigger whose bounds
    // have since changed.
    for (const RangeGuard &guard : RangeGuards(table, engine)) {
        if (!guard.drop.isEmpty())
            statements << guard.drop;
        statements << guard.make;
    }
    return statements;
}

// The columns given must be absent from the database's table, as "add column" fails on one already
// there. Range guards are not among the statements; those for the new columns come from
// RangeGuards.
QStringList AddColumnStatements(const Table &table, const QVector<Column> &columns, Engine engine) {
    QStringList statements, added, names;
    for (const Column &c : columns) {
        added << QStringLiteral("add column ") + ColumnDefinition(c, engine);
        names << c.name;
    }
    if (added.isEmpty())
        return {};
    // SQLite adds one column a statement; MariaDB adds them all in one, which stands or falls whole.
    if (engine == Engine::Mysql)
        statements << QStringLiteral("alter table ") + table.name + ' ' + added.join(QStringLiteral(", "));
    else
        for (const QString &add : added)
            statements << QStringLiteral("alter table ") + table.name + ' ' + add;
    // Indexes follow all the added columns, since one index may span several of them. An index on
    // older columns alone is left out.
    for (const QStringList &index : table.indexes) {
        bool takesAnAdded = false;
        for (const QString &name : index)
            takesAnAdded = takesAnAdded || names.contains(name, Qt::CaseInsensitive);
        if (takesAnAdded)
            statements << IndexStatement(table, index);
    }
    return statements;
}

} // namespace lumora::db
