#pragma once
// The rows of the pass's list as its grid shows them: nine columns, the seventh the countdown (dishes
// still to go) or the crossing-off time (dishes crossed off), each row's text in the colour of its
// urgency, and the line key of each row kept beside it.
#include "passdesk/passlist.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDateTime>
#include <QVector>

namespace lumora::passdesk {

// The columns of the list: header and width in twips.
struct PassColumn {
    QString header;
    int twips;
};
QVector<PassColumn> PassColumns(bool crossed);

// The text colour of an urgency; an invalid colour for None (the list's own colour).
QColor UrgencyColour(Urgency urgency);

// "mm-dd hh:mm:ss" of a stored date-time; the text as it is when it is no date-time.
QString ShortTime(const QString &dateTime);

class PassListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The line key of a row.
    static constexpr int kLineKeyRole = Qt::UserRole + 1;

    explicit PassListModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows the lines as of now (the pass station's clock).
    void setLines(QVector<PassLine> lines, bool crossed, const QDateTime &now);
    const QVector<PassLine> &lines() const { return lines_; }
    const PassLine &line(int row) const { return lines_[row]; }
    Urgency urgency(int row) const { return rows_[row].urgency; }
    QString cell(int row, int column) const { return rows_[row].cells.value(column); }

    // Orders the rows by the text of a column (the query's order comes back at the next fill).
    void sortByText(int column, bool ascending);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        QStringList cells;
        Urgency urgency = Urgency::None;
    };
    QVector<PassLine> lines_;
    QVector<Row> rows_;
    bool crossed_ = false;
};

} // namespace lumora::passdesk
