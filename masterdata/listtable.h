#pragma once
// The statements of a maintenance list: load the rows, save one (update by key, or insert with a
// new key from the key drawer), delete one. No widgets here, so the statements are tested on both
// engines directly.
#include "db/decimal.h"
#include "db/recordset.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace lumora::masterdata {

// The order numbers and number codes of the catalogue's lists (zforder, usorder, szorder, zksx):
// decimal(14,3) columns, typed as plain numbers.
using OrderNumber = db::Fixed<3, 11>;

struct ListField {
    QString column;
    bool number = false; // an OrderNumber column: the box must hold one, and it is bound exactly
};

struct ListTable {
    QString table;
    QString keyColumn;
    QString prefix;
    int width = 6;
    QString listSql;           // the list statement, key first
    QVector<ListField> fields; // the edited columns, in box order
    // When set, the list shows one choice at a time: listSql binds the chosen value to its one "?",
    // and a new row takes it in this column; an update leaves it as it was.
    QString chooserColumn{};
};

// The list, or the status text in *status.
std::shared_ptr<db::RecordSet> LoadList(const ListTable &t, QString *status,
                                        const QString &chosen = QString());

// Updates the row of key, or inserts a row under a newly drawn key when key is empty. values follow
// t.fields; texts are stored without the blanks around them, a number field that holds no
// OrderNumber is refused. Answers "OK" or the text to show. chosen: the value a new row takes in
// t.chooserColumn.
QString SaveRow(const ListTable &t, const QString &key, const QStringList &values, QString *newKey = nullptr,
                const QString &chosen = QString());

QString DeleteRow(const ListTable &t, const QString &key);

} // namespace lumora::masterdata
