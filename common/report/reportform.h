#pragma once
// The form every report follows: a strip of filters (the time window, current or history records,
// summary or detail, "--全部--" lists, text boxes, tick lists, a staff box), "查询" that runs the
// report's query off the interface thread behind the busy display and fills the grid from its
// result, "打印" that hands the grid to the report's export, and "退出".
//
// A report builds its filters in its constructor, gives its query (setQuery: the grid's layout and
// the work that reads the rows, built from the filters taken when "查询" was pressed) and its export
// (setExport), and fills its lists from its own statements' results. While a run or an export goes,
// "查询" and "打印" are disabled; closing the form cancels the run and drops its result.
//
// A form never holds two results: a run that passes the form's checks empties the grid to the run's
// captions (counting no row, runStarted) and lets what it showed go, the grid's rows and the last
// result, on the run's worker before the work reads, so that the new read fills the room they leave.
// A run refused by the checks leaves the last rows in view; a failed one leaves the captions alone, the
// count at none (filled() false, runFinished(false)), under the message of its failure.
//
// "打印" prints one run. Its tick lists are checked at the click, in the order they were added (or as
// setPrintChecks gives them), and the first with nothing ticked refuses the print with its message
// before anything is read or written (a form whose print stores the window, setPrintStoresWindow, stores
// it first). A workbook then prints the run the grid shows when that run took the filters as the
// controls stand; otherwise (no run yet, or a control changed since) the print runs the query for the
// controls first, as "查询" does (but for storing the window, which only a print that stores it does),
// the grid shows that run and its fill is printed (once the detail of the row it stands on, if one is
// read, has come). So heading, filter lines, rows and totals always come from one run, and the export
// is given that run's filters. An export of the form's own (setExport: a ticket queued, a bill
// reprinted) is given the controls at the click and runs no query.
//
// Two prints follow rules of their own, which the form declares: one that prints the row the grid
// stands on (setPrintsPickedRow: a bill with its lines) prints the row the user picked, found again by
// its key after a run the print started, or nothing; and one that queries first (setPrintQueriesFirst)
// runs "查询" at every click and prints that run when it lists rows.
//
// An export given as a workbook (setWorkbookExport) takes the grid's rows on the interface thread
// and fills and writes the workbook on a worker behind the busy display, its progress on the bar;
// "退出" (or closing the form) cancels it and leaves no file. The written copy is opened on the
// interface thread.
//
// A form may carry a detail grid under the grid (setDetailQuery): the current row of the grid, when
// it is a result row, gives the detail's query, read by a run of its own and cancelled when the row
// changes again; a new query of the form empties it. Key columns of either grid (named in
// setHiddenFields) are in the layout for the detail to read and are not shown.
//
// The frame (setFrame) names and captions the buttons, the grid and the count label for the
// desks that keep other names, may leave the print button out, and says how the form's parts stand
// (FormArrangement). openOnWindow gives the window at opening and leaves it unremembered;
// setRunOnOpen runs the query once when the form is first shown.
//
// A window whose end lies before its start is not refused: the query runs and finds nothing.
#include "report/businessday.h"
#include "report/reportgrid.h"
#include "report/reportrun.h"
#include "report/workbook.h"

#include <QHash>
#include <QPair>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimeEdit;
class QTreeWidget;
class QVBoxLayout;

namespace lumora::report {

inline const QString kAllEntries = QStringLiteral("--全部--");
inline const QString kCurrentRecords = QStringLiteral("当前记录");
inline const QString kHistoryRecords = QStringLiteral("历史记录");
inline const QString kSummary = QStringLiteral("汇总");
inline const QString kDetail = QStringLiteral("明细");
inline const QString kBusyCaption = QStringLiteral("系统正在操作，请稍候...");
// A print with nothing to print: no row picked, or a run without rows.
inline const QString kNothingToPrint = QStringLiteral("请选择要打印的记录！");
inline const QString kNoCompany = QStringLiteral("没有企业信息，请先到masterdata中维护企业信息！");
QString RowCountText(int rows); // "共 N 条"

// A list of entries with a check box each and a tick-all box whose caption names the list ("区域").
// Every entry ticked sets no condition; none ticked refuses the query with "请选择" + name + "！".
class TickList : public QWidget {
    Q_OBJECT
public:
    TickList(const QString &name, const QString &listObjectName, const QString &tickAllObjectName,
             const QString &columnCaption, int columnTwips, QWidget *parent = nullptr);

    // One entry per row, in the set's order: the name trimmed ("无" for NULL), the key trimmed as
    // its tag. The entries start unticked; tickAll(true) ticks them.
    void setRows(const db::RecordSet &rows, const QString &nameField, const QString &keyField);
    void addEntry(const QString &text, const QString &tag);
    void clearEntries();

    // The tick-all box's click: sets the box and every entry.
    void tickAll(bool ticked);
    int count() const;
    bool isTicked(int entry) const;
    void setTicked(int entry, bool ticked);
    QString entryText(int entry) const;
    QString entryTag(int entry) const;

    const QString &name() const { return name_; }
    QString refusal() const { return QStringLiteral("请选择") + name_ + QStringLiteral("！"); }
    TickSelection selection() const;
    QCheckBox *tickAllBox() const { return tickAll_; }
    QTreeWidget *list() const { return list_; }

private:
    QString name_;
    QCheckBox *tickAll_;
    QTreeWidget *list_;
};

// The filters as they stood when a run started, or at the click of "打印". Two are equal when a run on
// either reads the same rows.
struct ReportFilters {
    TimeWindow window;
    bool history = false;                // "历史记录": the history tables
    bool detail = false;                 // "明细": the detail statement and grid
    QHash<QString, QString> texts;       // combos and boxes by object name, as typed (not trimmed)
    QHash<QString, TickSelection> ticks; // tick lists by their list's object name
    QString text(const QString &control) const { return texts.value(control); }
    // A combo whose text is neither empty nor "--全部--".
    bool picked(const QString &control) const {
        const QString t = texts.value(control);
        return !t.isEmpty() && t != kAllEntries;
    }
    TickSelection tick(const QString &list) const { return ticks.value(list); }
    // An editable combo whose text is none of its entries: typed by hand, so matched by
    // containment, where a picked entry is matched by equality.
    bool typed(const QString &control) const { return typedCombos.contains(control); }
    QStringList typedCombos;
    // The entry picked in each filter combo by object name: two entries may show one text (two
    // storerooms of one name).
    QHash<QString, int> entries;
    bool operator==(const ReportFilters &) const = default;
};

// What a query shows and how it reads: the grid's layout and the work run off the thread.
struct ReportQuery {
    GridLayout layout;
    RunWork work;
};

class ReportForm;
class WorkbookExport;
using QueryHook = std::function<ReportQuery(const ReportFilters &)>;
// Exports the grid as shown; answers "OK" or the status to show.
using ExportHook = std::function<QString(const ReportForm &, const ReportFilters &)>;
// After a fill, with the result and the filters of its run (closing lines and the like).
using ResultHook = std::function<void(const RunResult &, const ReportFilters &)>;
// Builds the workbook of an export on the interface thread (the grid's rows taken as shown), given the
// filters of the run the grid shows, which are the controls' at the click: "OK" or the status to show
// (then nothing is written). The form sets fill->progress and fill->cancelled itself.
using WorkbookHook = std::function<QString(const ReportForm &, const ReportFilters &, WorkbookFill *fill)>;

// The detail of the grid's current row: the detail grid's layout and the work that reads it.
struct DetailQuery {
    GridLayout layout;
    RunWork work;
};
// row as the grid shows it (row 0 the caption row); called for result rows only.
using DetailHook = std::function<DetailQuery(const ReportGrid &grid, int row, const ReportFilters &)>;

// How the parts of a form stand.
enum class FormArrangement {
    // The filters in one row, the time window in the next, the tick lists and side lists left of the
    // grids, and a bottom row of the count, the busy display and the buttons at its right.
    Strips,
    // The filters and the time window in one top row; the buttons below the window's end pickers, at
    // their right; the count and the busy display at the left under them; the grids below it all.
    // With FormFrame::windowFirst the window opens the row and the buttons stand under its end.
    OneRow,
    // The filters on a first line; the type choice, the time window and the buttons at its right end
    // on a second; the lists (their captions above them) left of the grids, with the count and the
    // busy display above the grids, level with the lists' captions; what stands below the grids under
    // them. With FormFrame::typeWithFilters the type choice stays on the first line and the second opens
    // with the time window.
    TwoLines,
};

// A tick list that "打印" checks at the click: nothing ticked refuses the print with refusal ("" for the
// list's own); with emptyRefused, so does a list without entries.
struct PrintCheck {
    TickList *list = nullptr;
    QString refusal{};
    bool emptyRefused = false;
};

// The names and captions of the frame's controls (these defaults are the insightdesk reports').
struct FormFrame {
    QString queryName = QStringLiteral("Command2"), queryCaption = QStringLiteral("查询");
    QString printName = QStringLiteral("Command3"), printCaption = QStringLiteral("打印");
    QString exitName = QStringLiteral("Command4"), exitCaption = QStringLiteral("退出");
    QString gridName = QStringLiteral("MSFlexGrid1");
    QString detailGridName = QStringLiteral("MSFlexGrid2");
    QString countName = QStringLiteral("Label1");
    QString countWords = {}; // before "共 N 条" in the count label ("帐单列表 "), none by default
    bool printButton = true; // false: the form has no print button
    // Taken by the first setFrame that names it, before the form adds rows of its own to mainLayout().
    FormArrangement arrangement = FormArrangement::Strips;
    bool windowFirst = false;     // OneRow: the time window before the filters in the row
    bool typeWithFilters = false; // TwoLines: the type choice among the filters, not on the second line
};

class ReportForm : public QWidget {
    Q_OBJECT
public:
    ReportForm(const QString &objectName, const QString &caption, QWidget *parent = nullptr);
    ~ReportForm() override;

    // Filters (each returns its control, named objectName, placed in the filter strip).
    QComboBox *addRangeCombo(const QString &objectName, const QString &label = QStringLiteral("范围"));
    QComboBox *addTypeCombo(const QString &objectName, const QString &label = QStringLiteral("类型"));
    // A list whose first entry is "--全部--"; setComboRows adds the rest.
    QComboBox *addFilterCombo(const QString &objectName, const QString &label, bool editable = false);
    QLineEdit *addTextBox(const QString &objectName, const QString &label);
    // A text box whose Enter replaces the text by the staff lookup's user name.
    QLineEdit *addStaffBox(const QString &objectName, const QString &label);
    TickList *addTickList(const QString &name, const QString &listObjectName,
                          const QString &tickAllObjectName, const QString &columnCaption,
                          int columnTwips = 2300);
    // A list of the form's own (one that is not a tick list) in the lists' column, its caption above
    // it; answers the caption.
    QLabel *addSideList(const QString &caption, QWidget *list);
    // A line of the form's own under the grids (a totals line, say).
    void addBelowGrids(QWidget *widget);
    // A button of the form's own in the buttons' row, after "打印" and those added before it, ahead of
    // "退出" (in every arrangement, and in the tab order too); the form connects it.
    QPushButton *addButton(const QString &objectName, const QString &caption);
    // "--全部--" then field of each row, in the set's order; the first entry selected.
    static void setComboRows(QComboBox *combo, const db::RecordSet &rows, const QString &field);
    // Without a time window the pickers and their labels are hidden and not saved.
    void setTimeWindowShown(bool shown);
    bool timeWindowShown() const { return timeWindow_; }
    // The window picks dates only, under the labels given: the time pickers are hidden, the window
    // runs from the start date's business day to the end date's, and the dates are remembered at
    // 00:00:00.
    void setDatesOnly(const QString &startLabel, const QString &endLabel);

    void setQuery(QueryHook hook) { query_ = std::move(hook); }
    // An export of the form's own, run on the interface thread with the controls at the click (a ticket
    // queued for the print service, a bill reprinted): it prints no run of the grid.
    void setExport(ExportHook hook) { export_ = std::move(hook); }
    // A workbook filled and written off the interface thread from the run it prints, whose filters it is
    // given; replaces setExport's hook.
    void setWorkbookExport(WorkbookHook hook);
    // The lists "打印" checks at the click, in this order (by default every tick list, in the order they
    // were added, each with its own refusal); none: the print leaves the checks to its query and export.
    void setPrintChecks(QVector<PrintCheck> checks);
    // "打印" stores the time window in config.ini at the click, before its checks, as "查询" does.
    void setPrintStoresWindow(bool stores) { printStoresWindow_ = stores; }
    // "打印" prints the result row the grid stands on, which the user picked, known by the text of its
    // keyField: after its checks a print with no result row picked says kNothingToPrint (titled
    // "错误信息"); a print that runs the query first stands the grid on the row of that key in the new
    // run and prints it, or, when the run does not list it, says the same and prints nothing.
    void setPrintsPickedRow(const QString &keyField) { pickedKeyField_ = keyField; }
    // "打印" runs the query at every click, as "查询" does (runQuery: the window stored, its refusals),
    // and then checks: a run refused, failed or without a result row says kNothingToPrint after its own
    // message, a house without its company record kNoCompany (both titled "错误信息"); otherwise the run
    // prints, its workbook hook reading the company's name from printCompany().
    void setPrintQueriesFirst(bool queries) { printQueriesFirst_ = queries; }
    // The company's name the check of a print that queries first read.
    const QString &printCompany() const { return printCompany_; }
    // A control of the form's own (one the component does not know) that the query reads: its value,
    // as value() gives it at the time, stands in the filters' texts under name, so a change of it makes
    // the next print run the query again.
    void addOwnFilter(const QString &name, std::function<QString()> value);
    // The detail grid (made on the first call) and the query of the current row's detail.
    void setDetailQuery(DetailHook hook);
    // Result fields that stand in a grid's layout as keys and are not shown (both grids).
    void setHiddenFields(const QStringList &fields);
    void setFrame(const FormFrame &frame);
    const FormFrame &frame() const { return frame_; }
    // The window given at opening: set, and never read from or written to the remembered window.
    void openOnWindow(const TimeWindow &window);
    bool windowRemembered() const { return rememberWindow_; }
    // Runs the query once when the form is first shown.
    void setRunOnOpen(bool run) { runOnOpen_ = run; }
    void setResultHook(ResultHook hook) { result_ = std::move(hook); }

    // The pickers: set from the remembered window (the business day when there is none).
    void loadWindow(const QDateTime &clock);
    void setWindow(const TimeWindow &window);
    TimeWindow window() const;

    // The filters as the controls stand now.
    ReportFilters currentFilters() const;
    // The filters of the run whose result the grid shows (currentFilters() before the first fill).
    ReportFilters shownFilters() const { return filled_ ? lastFilters_ : currentFilters(); }
    const RunResult &lastResult() const { return lastResult_; }
    bool filled() const { return filled_; }

    ReportGrid *grid() const { return grid_; }
    ReportGrid *detailGrid() const { return detail_; } // nullptr without setDetailQuery
    QLabel *countLabel() const { return count_; }
    bool busy() const { return running_ || filling_ || exporting_; }
    bool running() const { return running_; }
    bool exporting() const { return exporting_; }
    bool detailRunning() const { return detailRun_ && detailRun_->running(); }

    // "查询" and "打印", as the buttons run them. A form whose "查询" does more before the run (empties
    // lines of its own) does it in its runQuery, which a print that queries first runs too.
    virtual void runQuery();
    void runExport();
    // Drops the run at hand (closing the form does it too).
    void cancelRun();
    // Drops the workbook export at hand: nothing of it is left in temp/ (closing does it too).
    void cancelExport();

signals:
    // A run has passed the form's checks and emptied the grid; its work reads next.
    void runStarted();
    // filled false: the run failed (or its fill stopped as the form closed) and the grid shows its
    // captions alone.
    void runFinished(bool filled);
    void detailFinished(bool filled);
    // A workbook export ended: written (and opened) or not.
    void exportFinished(bool written);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // For a report's own controls beside the strip (a closing line below the grid, say).
    QHBoxLayout *filterRow() const { return filters_; }
    QVBoxLayout *mainLayout() const { return main_; }

private:
    QLabel *addFilter(const QString &label, QWidget *control);
    void arrange(FormArrangement arrangement);
    void setBusy();
    void lookUpStaff(QLineEdit *box);
    void finishRun(const ReportQuery &query, const ReportFilters &filters, const RunResult &result);
    QString countText(int rows) const;
    void runDetail(int row);
    void hideFields(ReportGrid *grid);
    void startRun(bool storesWindow);
    void storeWindow();
    bool refusedAtPrint();
    void startWorkbookExport(const ReportFilters &filters);
    void printRun();
    void printFilledRun();
    void printQueriedRun();
    int pickedKeyColumn() const;
    std::optional<QString> pickedKey() const;
    bool standOnPicked();
    void finishExport(bool written, const QString &shown);

    QVBoxLayout *main_;
    QHBoxLayout *filters_;
    QWidget *windowRow_;
    QHBoxLayout *windowLayout_;
    QHBoxLayout *bottom_;
    QVBoxLayout *tickColumn_;
    QDateEdit *startDate_, *endDate_;
    QTimeEdit *startTime_, *endTime_;
    QLabel *startLabel_ = nullptr, *endLabel_ = nullptr;
    ReportGrid *grid_;
    ReportGrid *detail_ = nullptr;
    QHBoxLayout *body_;
    QVBoxLayout *grids_;
    QLabel *count_, *busyLabel_;
    QProgressBar *progress_;
    QPushButton *queryButton_, *printButton_, *exitButton_;
    QVector<QPushButton *> ownButtons_; // addButton's, in the order added
    QHBoxLayout *buttonRow_;            // the row the buttons stand in
    QComboBox *range_ = nullptr;
    QComboBox *type_ = nullptr;
    QLabel *typeLabel_ = nullptr;
    QVector<QComboBox *> combos_;
    QVector<QLineEdit *> boxes_;
    QVector<TickList *> tickLists_;
    std::optional<QVector<PrintCheck>> printChecks_; // unset: every tick list, as added
    QVector<QPair<QString, std::function<QString()>>> ownFilters_;
    bool timeWindow_ = true;
    bool datesOnly_ = false;
    ReportRun *run_;
    ReportRun *detailRun_ = nullptr;
    QueryHook query_;
    ExportHook export_;
    WorkbookHook workbook_;
    DetailHook detailQuery_;
    QStringList hiddenFields_;
    FormFrame frame_;
    FormArrangement arranged_ = FormArrangement::Strips;
    WorkbookExport *workbookRun_;
    ResultHook result_;
    ReportFilters lastFilters_;
    RunResult lastResult_;
    bool filled_ = false;
    bool running_ = false;
    bool filling_ = false;     // the grid is filling (the window's events run between its slices)
    bool fillStopped_ = false; // the fill at hand is to stop at its next slice
    bool exporting_ = false;
    bool rememberWindow_ = true;
    bool runOnOpen_ = false;
    bool shownOnce_ = false;
    bool printStoresWindow_ = false;
    bool printQueriesFirst_ = false;
    QString printCompany_;
    QString pickedKeyField_;             // setPrintsPickedRow's; empty: the print takes the whole grid
    std::optional<QString> printPicked_; // the key of the row picked when the print at hand began
    bool printAfterRun_ = false;         // the run at hand was started by "打印": its fill is printed
    bool printAfterDetail_ = false;      // that fill's print waits for the detail run at hand
};

} // namespace lumora::report
