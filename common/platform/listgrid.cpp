/*
 * Binds a table view, its record set model and a count label, and reports the current row through
 * one signal. Filling the grid leaves no row current, so a caller shows the rows first and then
 * picks one, for instance with find's answer, whose -1 setCurrentRow accepts. User moves reach
 * rowChanged through the selection model; setCurrentRow emits it directly where the selection
 * model would stay silent.
 */
#include "platform/listgrid.h"

#include "db/texthelpers.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableView>

namespace lumora::platform {

ListGrid::ListGrid(const QString &objectName, QLabel *count, QWidget *parent)
    : QObject(parent), view_(new QTableView(parent)), model_(new RecordSetModel(this)), count_(count) {
    view_->setObjectName(objectName);
    SetUpListGrid(view_, model_);
    // A view has no selection model until it has a model, and a new model brings a new one, so
    // this follows SetUpListGrid.
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { emit rowChanged(currentRow()); });
}

void ListGrid::show(std::shared_ptr<db::RecordSet> rows, const QVector<GridColumn> &columns) {
    model_->setRecordSet(std::move(rows)); // a reset: no row is current, and nothing is announced
    SetGridColumns(view_, model_, columns);
    view_->scrollToTop();
    if (count_)
        count_->setText(QStringLiteral("共 %1 条").arg(rowCount()));
}

int ListGrid::rowCount() const {
    return model_->recordSet()->recordCount();
}

int ListGrid::currentRow() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() && current.row() < rowCount() ? current.row() : -1;
}

void ListGrid::setCurrentRow(int row) {
    if (row < 0 || row >= rowCount()) {
        {
            // Unblocked, leaving a current row would announce -1 here and again below; the emit
            // below also covers the case where no row was current and nothing changes.
            const QSignalBlocker quiet(view_->selectionModel());
            view_->setCurrentIndex(QModelIndex()); // before the first or after the last row
            view_->clearSelection();
        }
        emit rowChanged(-1);
        return;
    }
    if (row == currentRow()) {
        emit rowChanged(row); // made current again: its values are copied again
        return;
    }
    // Finds the first shown column: with 0 and 1 hidden the loop stops at 2, with all hidden at
    // the last.
    int column = 0;
    while (column + 1 < model_->columnCount() && view_->isColumnHidden(column))
        ++column;
    view_->setCurrentIndex(model_->index(row, column)); // announced by the selection model
}

QString ListGrid::text(int row, int column) const {
    if (row < 0 || row >= rowCount())
        return {};
    return db::ShownText(rows().rows()[row].value(column));
}

int ListGrid::find(int column, const QString &text) const {
    for (int r = 0; r < rowCount(); ++r)
        if (this->text(r, column) == text.trimmed())
            return r;
    return -1;
}

} // namespace lumora::platform
