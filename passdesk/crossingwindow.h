#pragma once
// The crossing-off window of the pass (mdiform1): the saved lines of saved bills this pass handles,
// with the minutes left against each item's standard serving time in the colour of its urgency, and
// the crossing off of a dish, by a scanned serial or by the current row, and its undo.
//
// The scanner types the kitchen ticket's serial into the serial box and ends with Enter: the list is
// filtered by the text, and the line whose serial is exactly that text is crossed off. A part of a
// serial only filters the list; it never crosses a dish off.
#include "passdesk/passmodel.h"

#include <QDateTime>
#include <QWidget>
#include <functional>

class QComboBox;
class QResizeEvent;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QTimeEdit;
class QTimer;

namespace lumora::passdesk {

// The refresh interval of config.ini's "划菜刷新时间": the number at the start of the text, in
// seconds, as milliseconds; 0 (no automatic refresh) for an empty text, one that does not begin with
// a number, and a negative number; at most a day.
int RefreshIntervalMs(const QString &setting);

class CrossingWindow : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // Loads the window: the refresh interval, the state list, the business day's period (05:00 of
    // today to 04:59:59 of tomorrow by clock) and the first refresh. The clock is the station's
    // (QDateTime::currentDateTime when empty): the period presets and the countdown read it.
    explicit CrossingWindow(QWidget *parent = nullptr, Clock clock = {});

    void setClock(Clock clock) { clock_ = std::move(clock); }

    // "刷新", the timer's tick and the filters' Enter.
    void refresh();
    // "确认": crosses off (state "未划") or undoes (state "已划") the current row.
    void confirm();
    // Enter in the serial box.
    void scan();
    // The timer's tick: a refresh, unless one of the window's own steps (a message box among them)
    // is still running.
    void tick();

    bool autoRefreshOn() const;
    int refreshInterval() const;
    PassListModel *model() const { return model_; }
    QTableView *list() const { return list_; }
    bool crossedState() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The list's columns at their designed widths, except that a time ("存单时间", "划菜时间") is
    // always wide enough for a whole "mm-dd hh:mm:ss" in the list's font and that the other
    // columns give up width, down to their captions, so that "整单备注" stays in view; the remark
    // takes what is left of the list's width.
    void fitColumns();
    void buildControls();
    PassFilter filter() const;
    // Crosses off or undoes one line; answers whether the list was refreshed.
    void write(const QString &lineKey);
    bool allowed();
    void scanConfirm(const QString &serial);
    void clearSerialAndRefresh();
    void openSettings();
    void sortBy(int column);

    Clock clock_;
    bool loaded_ = false;
    int busy_ = 0;
    bool sortAscending_ = true;

    QDateEdit *startDate_;
    QTimeEdit *startTime_;
    QDateEdit *endDate_;
    QTimeEdit *endTime_;
    QComboBox *state_;
    QLineEdit *table_;
    QLineEdit *item_;
    QLineEdit *serial_;
    QLabel *count_;
    QTableView *list_;
    PassListModel *model_;
    QTimer *timer_;
};

} // namespace lumora::passdesk
