#pragma once
// 盘点管理: the bar's book stocktake of one storeroom over a window (the business day by default). "查询"
// computes the sheet (ComputeBarStocktake) after the window checks (an overlap with the previous
// stocktake is refused, a gap asked); the grid shows an item row per visible item, a subtotal row per run
// of one category and the total row. "保存" saves the sheet the grid shows, with the storeroom, window
// and categories it was computed for, whatever the pickers show by then.
#include "stock/barstocktake.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTimeEdit;
class QTreeWidget;

namespace lumora::cellarkeeper {

class StocktakeForm : public QWidget {
    Q_OBJECT
public:
    explicit StocktakeForm(QWidget *parent = nullptr);

private:
    QDateTime start() const;
    QDateTime end() const;
    QString storeroom() const;
    void query();
    void save();
    void print();
    void showSheet();
    void clearGrid();

    QComboBox *rooms_;
    QStringList roomKeys_;
    QLineEdit *handler_;
    QDateEdit *startDate_, *endDate_, *date_;
    QTimeEdit *startTime_, *endTime_;
    QTime openedAt_;
    QTreeWidget *categories_;
    QCheckBox *all_;
    QTableWidget *grid_;
    QLabel *count_;
    std::optional<stock::BarStocktakeSheet> sheet_; // what the grid shows
    QStringList sheetCategories_;
};

QWidget *MakeStocktakeForm();

} // namespace lumora::cellarkeeper
