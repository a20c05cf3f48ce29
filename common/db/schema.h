#pragma once
// The tables of the suite as schema/*.tables define them, and their DDL for each engine. The schema
// files are built into the db library, so every program knows the tables and their columns' widths.
#include <QString>
#include <QStringList>
#include <QVector>

namespace lumora::db {

// What a text column holds, and so which characters a write may put in it:
//   Short  names, codes, numbers and phones: no C0 control character, DEL, U+2028 or U+2029;
//   Free   remarks, notes and addresses: as Short, but CR, LF and TAB are allowed;
//   Data   what the suite writes itself (print contents, stored layouts, sealed values): unchecked.
// None is a text column the schema gave no kind, which a test of the schema refuses.
enum class TextColumnKind { None, Short, Free, Data };

struct Column {
    QString name;
    QString type;  // "text", "memo", "int", "decimal", "datetime"
    int size = 0;  // text: characters; decimal: precision
    int scale = 0; // decimal: digits after the point
    bool key = false;
    QString defaultValue;                       // a number or a quoted text, as written after "default"
    TextColumnKind kind = TextColumnKind::None; // text and memo columns only
    QString caption; // the field as the forms name it ("台号", "余额"), or empty

    // The field as a refusal names it: its caption, else its name.
    QString field() const { return caption.isEmpty() ? name : caption; }
};

struct Table {
    QString name;
    QString history; // the history twin's name, or empty
    QVector<Column> columns;
    QVector<QStringList> indexes;
    QString file; // the schema file that defines it
};

enum class Engine { Sqlite, Mysql };

// Parses one schema file; on a fault answers false and the line and reason in *error.
bool ParseSchema(const QString &text, const QString &file, QVector<Table> *tables, QString *error);

// Every table of schema/, history twins included, in the order the files define them.
// The schema files are built into the program; *error is set when one does not parse.
QVector<Table> SuiteTables(QString *error = nullptr);

// What a decimal column holds on both engines and every read reads back. Its integer digits are its
// precision less its scale, but no more than the figure type of its scale reads (a Money's 12 at two
// decimals, a Quantity's 11 at three, a UnitCost's 12 at six: decimal(20,6) holds 12); as SQLite
// keeps a real, read by its 15 significant digits, a column of more digits than that holds what
// rounds below its limit at 15; and as every read refuses a figure a Money cannot hold (BeyondMoney),
// a column of twelve integer digits holds what rounds to a Money at the fen (decimal(18,6) holds up to
// 999999999999.994999, its largest shown as 999999999999.99).
struct FigureRange {
    int scale = 0;
    std::int64_t limit = 0; // exclusive, in units of scale: a figure rounded to the scale holds below it
    int decimals = 0;       // the decimals its largest figure shows
    // The largest figure: "999999999999.99" for decimal(14,2).
    QString largest() const;
    // The least magnitude of a real that no longer reads back in the column ("999999999999.995").
    QString leastBeyond() const;
};
FigureRange RangeOf(const Column &column);

// The statements that create the table and its indexes where they are missing, and its range guards
// (RangeGuards).
QStringList CreateStatements(const Table &table, Engine engine);

// The guards that hold the table's decimal columns to their ranges (RangeOf) whoever writes them, a
// bound value or the statement's own sum (hgmany = hgmany + ?), so that nothing is stored that a read
// cannot read back:
//   SQLite, which keeps any real: two triggers, before every insert and before every update
//   ("lumora_range_T_insert", "…_update"), that raise(abort, "“余额”超出范围，最大为 999999999999.99！")
//   (…最小为 … below the least) for the first column beyond, an update only for a column it changes;
//   each is dropped and made anew;
//   MariaDB, whose strict mode refuses a figure beyond the column's declaration (1264): a check
//   constraint "lumora_range_C" for each column declared wider than its range (decimal(20,6) holds 14
//   digits, its range 12), made where it is missing (4025).
// A write beyond fails and its transaction is left to its caller. None for a table without such a
// column.
struct RangeGuard {
    QString name;
    QString make; // the statement that makes it: SQLite's text of the trigger as sqlite_master keeps it
    QString drop; // the statement that drops it before it is made anew; empty on MariaDB
};
QVector<RangeGuard> RangeGuards(const Table &table, Engine engine);

// The name of one of the table's indexes (ix_TABLE_COLUMN..., the columns joined by "_"), and the
// statement that creates it where it is missing.
QString IndexName(const Table &table, const QStringList &index);
QString IndexStatement(const Table &table, const QStringList &index);

// The column as the create statement defines it: name, type, "not null" of a key column, default.
QString ColumnDefinition(const Column &column, Engine engine);

// The statements that add columns of the table to the table as a database has it (which holds the
// table's other columns), each defined as the create statement defines it, and the indexes that
// take in one of them where they are missing.
QStringList AddColumnStatements(const Table &table, const QVector<Column> &columns, Engine engine);

} // namespace lumora::db
