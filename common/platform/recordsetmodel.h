#pragma once
// The data-bound grid's source: a read-only table model over a result set (its rows, its column
// names as headers unless others are given), so that a QTableView shows what a statement read.
#include "db/recordset.h"

#include <QAbstractTableModel>
#include <functional>

class QAbstractItemView;
class QTableView;
#include <memory>

namespace lumora::platform {

class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordSetModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setRecordSet(std::shared_ptr<db::RecordSet> rows);
    const std::shared_ptr<db::RecordSet> &recordSet() const { return rows_; }
    void setHeader(int column, const QString &text);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<db::RecordSet> rows_ = std::make_shared<db::RecordSet>();
    QHash<int, QString> headers_;
};

// A read-only grid over the model: whole rows are chosen, one at a time.
void SetUpListGrid(QTableView *grid, QAbstractItemModel *model);

// A column of a list grid: its caption and its width in twips (15 twips to a pixel); 0 hides it
// (key columns stay in the result set, unseen).
struct GridColumn {
    QString header;
    int twips = 0;
};
inline constexpr int kTwipsPerPixel = 15;

// Captions, widths and hidden columns of the grid's first columns, after each new result set. A
// column is as wide as its twips at least, and as wide as its caption and its widest text.
void SetGridColumns(QTableView *grid, RecordSetModel *model, const QVector<GridColumn> &columns);

// The width in pixels that column of view (a table or a tree) needs: leastPixels at least, and room
// for its caption (in the header's font) and for the texts of its rows (in the view's font) without
// eliding. Cheap on a long list: the first and the last rows are measured, and any other row's text
// only when it is longer than every text measured before it; and each distinct text is measured once
// in a font (the interface thread keeps the widths it measured, per font).
int FittedColumnWidth(const QAbstractItemView *view, int column, int leastPixels, int rows,
                      const std::function<QString(int row)> &text);

// Widens each shown column of view (a table or a tree of top-level rows), after its rows are in, to
// its caption and its texts, with the room of a row's check box and picture, its present width the
// least, for the grids that set their widths themselves.
void WidenColumnsToTexts(QAbstractItemView *view);

} // namespace lumora::platform
