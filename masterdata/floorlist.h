#pragma once
// What the floor forms' windows share: the list (the read-only grid DataGrid1 with its count label
// "共 n 条"), the printer choice (the names Combo1 beside the hidden keys Combo2), labelled boxes,
// and the showing of a save's or delete's answer. The forms only wire their controls to the
// statements of floortable.h, printertable.h, defaultitemtable.h and layoutscheme.h through these.
#include "db/connection.h"
#include "db/recordset.h"
#include "masterdata/floorrows.h"
#include "masterdata/linktable.h"
#include "platform/listgrid.h"
#include "platform/recordsetmodel.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QWidget;

namespace lumora::masterdata {

// The list of a floor form, on platform::ListGrid. A load shows the rows with the columns' captions
// and widths (twips, 0 hides a column), counts them, makes the first or the last row current and
// copies it into the boxes (rowCopy); a click on a row copies that row. Whenever no row is current
// (a load that leaves none) it runs noRow (the form's "新建"), so the key box never keeps a row the
// list no longer shows and "保存" adds one.
class FloorList : public QObject {
public:
    enum class Current { First, Last };
    FloorList(QWidget *form, const QString &countLabel, QVector<platform::GridColumn> columns,
              Current current = Current::First);

    QTableView *grid() const { return list_->view(); }
    QLabel *count() const { return count_; }
    std::function<void(const QVariantList &row)> rowCopy;
    std::function<void()> noRow;

    // Shows the rows of a load; a failed load (nullptr) shows status and leaves the list as it was.
    // Answers whether the rows were shown.
    bool show(const std::shared_ptr<db::RecordSet> &rows, const QString &status);
    int rowCount() const { return list_->rowCount(); }
    // The field of the current row, as a box shows it; "" without a current row.
    QString currentField(int column) const { return list_->currentText(column); }

private:
    QWidget *form_;
    QLabel *count_;
    platform::ListGrid *list_;
    QVector<platform::GridColumn> columns_;
    Current current_;
};

// A printer choice: the names (Combo1) and, hidden beside them entry for entry, the keys (Combo2).
// A row whose stored printer is not among the entries (renamed or deleted since) shows it as one
// more entry, so that a save writes back the key and the name the row holds until another printer
// is chosen.
class PrinterChoice : public QObject {
public:
    PrinterChoice(QWidget *form, const QString &caption, QBoxLayout *layout);
    QComboBox *names() const { return names_; }
    // The entries: "--无打印机--" first when noPrinter, then the printers; the first is chosen.
    void fill(const QVector<LinkRow> &printers, bool noPrinter);
    bool empty() const;
    // Chooses the stored printer of a row; a row without one (NULL or empty key) takes the first entry.
    void choose(const QVariant &key, const QVariant &name);
    QString key() const;
    QString name() const;

private:
    QComboBox *names_, *keys_;
    int listed_ = 0; // the entries of the fill; one more is a row's stored printer
};

// A caption label (labelName) and a named box after it in the layout; the box is answered.
QLineEdit *AddLabelledBox(QWidget *form, QBoxLayout *layout, const QString &labelName, const QString &caption,
                          const QString &boxName);

// When the write was refused or failed, shows its status titled "信息", puts the focus on the box at
// fault (when given) and answers true: the step at hand then stops.
bool ShownRefusal(const db::Outcome &out, QWidget *form, QWidget *focus = nullptr);

} // namespace lumora::masterdata
