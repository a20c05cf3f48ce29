#pragma once
// The list of a form: a read-only grid over a result set, its columns, its count label ("共 n 条")
// and its current row. rowChanged comes once for every row made current, by the user or by
// setCurrentRow, and with -1 when none is (an empty list, a search that found nothing, the grid
// moved past its last row); a form empties its key box then, so "保存" never writes to a row that
// the list no longer shows.
#include "db/recordset.h"
#include "platform/recordsetmodel.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

class QLabel;
class QTableView;
class QWidget;

namespace lumora::platform {

class ListGrid : public QObject {
    Q_OBJECT
public:
    // count may be nullptr (a list without a count).
    ListGrid(const QString &objectName, QLabel *count, QWidget *parent);

    QTableView *view() const { return view_; }

    // Shows the rows with these columns and counts them. No row is current afterwards, and none is
    // announced: the caller makes the row of its choice current.
    void show(std::shared_ptr<db::RecordSet> rows, const QVector<GridColumn> &columns);

    const db::RecordSet &rows() const { return *model_->recordSet(); }
    int rowCount() const;
    int currentRow() const; // -1: none
    // Makes row current; a row outside the list (-1, past the last) leaves none current.
    void setCurrentRow(int row);

    // A field of a row as a box shows it (db::ShownText; "" outside the list or for NULL).
    QString text(int row, int column) const;
    QString currentText(int column) const { return text(currentRow(), column); }
    // The first row whose column holds text (trimmed), -1 when none does.
    int find(int column, const QString &text) const;

signals:
    void rowChanged(int row);

private:
    QTableView *view_;
    RecordSetModel *model_;
    QLabel *count_;
};

} // namespace lumora::platform
