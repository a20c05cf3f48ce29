#pragma once
// The statements of masterdata's maintenance lists, once for every list form: a list loaded, a row
// saved (updated by its key, or inserted under a new key from the key drawer), a row deleted only
// while nothing names it, and the values as the boxes show them. No widgets here, so the statements are
// tested on both engines directly.
#include "db/connection.h"
#include "db/decimal.h"
#include "db/guardedrows.h"
#include "db/keycodes.h"
#include "db/recordset.h"
#include "db/texthelpers.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <memory>
#include <optional>

namespace lumora::masterdata {

// The order numbers and number codes of the catalogue's lists (zforder, usorder, szorder, zksx):
// decimal(14,3) columns, typed as plain numbers.
using OrderNumber = db::Fixed<3, 11>;

// ---- values as the boxes show them (texts and plain numbers: db::ShownText) ----

// A number field as the boxes show it: 5 and 2.5, not 5.000 or 2.500. A field that holds no number
// of the type shows as it is stored.
template <class Number> QString NumberText(const QVariant &value) {
    const auto number = Number::FromValue(value);
    return number ? number->text() : db::ShownText(value);
}

// A code column (an OrderNumber) as its box shows it: "0" when it holds nothing.
QString CodeText(const QVariant &value);

// Rows are saved and deleted through db/guardedrows.h; its names serve the list modules as ours.
using db::KeyUse;
using db::kRowGone;
using db::ShownText;

// ---- the lists of the maintenance list forms ----

struct ListField {
    QString column;
    bool number = false; // an OrderNumber column: the box must hold one, and it is bound exactly
    // A text field that is a name or a code is refused with a control character in it (the refusal
    // of its kind, db::ControlCharacterRefusal); nullopt for a text that is neither (a flag, a rate).
    std::optional<db::TextKind> kind = db::TextKind::Name;
};

struct ListTable {
    QString table;
    QString keyColumn;
    QString prefix;
    int width = 6;
    QString listSql;           // the list statement
    QVector<ListField> fields; // the edited columns, in box order
    // When set, the list shows one choice at a time: listSql binds the chosen value to its one "?",
    // and a new row takes it in this column; an update leaves it as it was.
    QString chooserColumn{};
    // The rows that name a row of the list: while one does, the row is not deleted.
    QVector<KeyUse> uses{};
};

// The list, or the status text in *status.
std::shared_ptr<db::RecordSet> LoadList(const ListTable &t, QString *status,
                                        const QString &chosen = QString());

// Updates the row of key, or inserts a row under a newly drawn key when key is empty. values follow
// t.fields; texts are stored without the blanks around them, a name or a code that holds a
// control character and a number field that holds no OrderNumber are refused. Answers "OK", kRowGone for a
// row that is gone, or the status text. chosen: the value a new row takes in t.chooserColumn.
QString SaveListRow(const ListTable &t, const QString &key, const QStringList &values,
                    QString *newKey = nullptr, const QString &chosen = QString());

// Deletes the row of key while none of t.uses names it (db::DeleteUnused): answers "OK" (also for
// a row that was gone already), the refusal of the use that keeps it, or the status text.
QString DeleteListRow(const ListTable &t, const QString &key);

} // namespace lumora::masterdata
