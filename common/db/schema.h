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
    QString caption;                            // the field as the forms name it ("台号"), or empty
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

// The statements that create the table and its indexes where they are missing.
QStringList CreateStatements(const Table &table, Engine engine);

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
