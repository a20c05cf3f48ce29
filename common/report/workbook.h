#pragma once
// The workbooks of the reports: real .xlsx files. A report's template is made by the project from a
// description (WriteTemplate; tools/lumora-templates writes every registered one into model/) and
// may be restyled by a house in any spreadsheet program. An export fills a copy of it
// (FillWorkbook) and opens the copy with the desktop's spreadsheet program or LibreOffice (OpenWorkbook).
//
// The template's first rows are its model rows: the title cell A1, the header lines below it, the
// caption row with the column captions (under a row of group captions where the description groups
// columns) and, right under it, one data row whose cells carry each column's style (number format,
// borders, alignment). The filler takes every style from those model
// cells, never from fixed style numbers, so a restyled template is followed. The data row itself
// is replaced by the copied grid rows. The signature line and the filter block below the table take
// the template's default cell style with their own alignment (right; left, top and wrapped).
//
// Printed, a template's columns fit the width of an A4 page and its caption row heads every page.
//
// Rows and columns are numbered from 1 as the sheet numbers them (row 1, column 1 = A1).
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <vector>

namespace lumora::report {

enum class CellAlign { General, Left, Centre, Right };

struct WorkbookFont {
    QString family = QStringLiteral("宋体");
    int points = 10;
    bool bold = false;
};

struct WorkbookColumn {
    QString caption;
    int width = 10;       // in characters
    QString numberFormat; // "#,##0.00", "0", "@" for text; empty for the general format
    CellAlign align = CellAlign::General;
};

// The paper every template prints on, as a sheet's page setup numbers it: A4.
inline constexpr int kA4PaperSize = 9;

// The widest table, in characters, that an A4 page in portrait holds between our margins at its
// natural size; a template whose columns are wider prints in landscape (still fitted to the width).
inline constexpr int kPortraitColumnsWidth = 98;

// A caption over neighbouring columns, first to last (sheet columns, from 1), in the row above the
// caption row, merged across them; a column in no group has its caption merged down both rows.
struct WorkbookColumnGroup {
    QString caption;
    int first = 1;
    int last = 1;
};

struct WorkbookDescription {
    QString baseName; // the file in model/ is baseName + ".xlsx"
    // The fills' "sheet1" (a sheet's name is matched without regard to case). Written "Sheet1":
    // LibreOffice re-saves a sheet named "sheet1" as "sheet1 -1", its print titles then naming none.
    QString sheetName = QStringLiteral("Sheet1");
    WorkbookFont titleFont{QStringLiteral("黑体"), 16, true};
    WorkbookFont bodyFont;
    int captionRow = 4; // rows 1 to captionRow - 1 hold the title and the header lines
    std::vector<WorkbookColumn> columns;
    // Given, the heading stands in two rows: the groups' row is captionRow - 1 (no header line there),
    // and both rows head every printed page.
    std::vector<WorkbookColumnGroup> groups;
};

// The template's file name in model/: baseName + ".xlsx".
QString TemplateFileName(const QString &baseName);

// Writes the template of the description to path (through path + ".part", renamed when whole).
// Answers "OK" or the reason it could not; a failed write leaves no file behind.
QString WriteTemplate(const WorkbookDescription &description, const QString &path);

// How the cells of the merged columns of the table (WorkbookFill::groupMergeColumns) are merged.
enum class GroupMerge {
    None,
    AtSubtotalRows, // the rows of each group that a "小计：" row in column A closes (or the table's end)
    AtTextChanges,  // in each column by itself, every run of two or more equal texts
};

// One level of groups in the table, outermost first: a row whose text in captionColumn is caption
// (a subtotal row) closes the level's open group, and that of every level inside it; each group's
// rows above it, two or more, are merged in each of its level's mergeColumns. A group still open at
// the end of the table ends there. Columns are the sheet's, from 1. The sheet is written row by row:
// the row after a group's row tells whether the group goes on, so no group is ever held.
struct WorkbookGroupLevel {
    int captionColumn = 1;
    QString caption = QStringLiteral("小计：");
    std::vector<int> mergeColumns;
};

// One value written at a fixed place of the sheet (the title, the header lines, a closing line).
struct WorkbookText {
    int row = 1;
    int column = 1;
    QString text;
};

// The table rows of an export: either lists of texts (built by hand) or rows made on demand, one
// at a time, by a maker (a grid's rows as shown, read from a snapshot of its cells on the filling
// thread, so that taking a big grid costs the interface thread nothing). Reading a row answers its
// texts by value; changing rows (push_back, a row through the non-const [] or back(), resize) first
// makes every row's texts into lists, which only a hook that prints a small table may want.
class TableRows {
public:
    using Maker = std::function<QStringList(int row)>;

    TableRows() = default;
    TableRows(std::vector<QStringList> lists) : lists_(std::move(lists)) {}
    TableRows(std::initializer_list<QStringList> lists) : lists_(lists) {}
    // count rows, each width texts wide, row i made by maker(i) when it is read.
    TableRows(int count, int width, Maker maker);

    std::size_t size() const { return maker_ ? std::size_t(count_) : lists_.size(); }
    bool empty() const { return size() == 0; }
    // Whether the rows are made on demand (none of their texts made yet).
    bool onDemand() const { return bool(maker_); }
    QStringList operator[](std::size_t row) const { return maker_ ? maker_(int(row)) : lists_[row]; }
    QStringList front() const { return (*this)[0]; }
    // The width of the first row narrower than width, -1 when none is.
    int narrowerThan(int width) const;

    // The rows as lists: rows made on demand are made here, all of them.
    std::vector<QStringList> &lists();
    QStringList &operator[](std::size_t row) { return lists()[row]; }
    QStringList &back() { return lists().back(); }
    void push_back(QStringList row) { lists().push_back(std::move(row)); }
    void reserve(std::size_t rows) { lists().reserve(rows); }
    void resize(std::size_t rows) { lists().resize(rows); }

private:
    std::vector<QStringList> lists_;
    int count_ = 0, width_ = 0;
    Maker maker_;
};

// What one export writes into a copy of a template. Table texts are written as the grid shows them,
// and are taken as a spreadsheet takes typed entries: under a column whose model cell is not
// text-formatted ("@"), a plain decimal number ("-1234.50", "0", "3.") is written as that number,
// digit for digit (Money::text() and the other fixed-point texts are such numbers), never through
// a binary double. Any other text (a leading zero, more than 15 digits, a date) is written as text.
struct WorkbookFill {
    QString templateBaseName; // read from model/ + TemplateFileName(templateBaseName)
    // The sheet filled: the one of this name without regard to case, else this name with the " -1"
    // LibreOffice may add when it re-saves the template, else the template's only sheet.
    QString sheetName = QStringLiteral("sheet1");
    QString outputPrefix; // the copy is temp/ + outputPrefix + time stamp + ".xlsx"

    std::vector<WorkbookText> header; // each takes the style of the template's cell at its place
    int firstDataRow = 5;             // the template's model data row; the caption row is above it
    int tableWidth = 0;               // grid columns copied, into sheet columns 1 to tableWidth
    TableRows rows;                   // the grid rows below the captions, subtotals and totals included
    GroupMerge groupMerge = GroupMerge::None;
    std::vector<int> groupMergeColumns = {1}; // the sheet's columns groupMerge merges, from 1
    // Group levels (ReportGrid's WorkbookGroupLevels gives a grid's); when given, they merge in place of
    // groupMerge. Every merged cell shows its text at the top of its span.
    std::vector<WorkbookGroupLevel> groupLevels;

    // Below the table, L being the last table row (the caption row when rows is empty):
    QString closingLine;          // A(L + 1) when not empty
    int signatureFirstColumn = 0; // row L + signatureRowsBelow, merged and aligned right; 0 = none
    int signatureLastColumn = 0;  // up to the table's last column
    int signatureRowsBelow = 3;
    QString signature;       // e.g. SignatureText(user name)
    bool filterBlock = true; // row L + filterRowsBelow, columns 1 to tableWidth merged
    int filterRowsBelow = 4;
    int filterRowHeight = 100;                            // points
    QString filterCaption = QStringLiteral("查询条件："); // what the block's text starts with
    QString filterText;                                   // what follows the caption

    // Called as the rows are copied (rows done, rows in all), at most once per per cent.
    std::function<void(int done, int total)> progress;
    // Asked before each row is copied, before the copy is begun on disk and before it is renamed into
    // place (on the filling thread): true stops the fill, leaves no file and answers
    // kWorkbookCancelled.
    std::function<bool()> cancelled;
};

// What FillWorkbook answers when the fill's cancelled() said so.
inline const QString kWorkbookCancelled = QStringLiteral("导出已取消");

struct WorkbookOutcome {
    QString status = QStringLiteral("OK"); // "OK" or the reason nothing was written
    QString path;                          // the copy written, when OK
};

// "制单人：" + the signed-in user's name.
QString SignatureText(const QString &userName);

// The time stamp of a copy's name: the day number since 30 December 1899 and the time of day as
// eight decimals of a day, without the point (26 December 2026 09:51:07 gives "4638241049769").
QString WorkbookStamp(const QDateTime &when);

// Fills a copy of the template and saves it under the program folder's temp/ with a name of its
// own: a second copy within the same second gets "-2", "-3", ... after the stamp. The copy is
// written as a ".part" file and renamed when complete; on any failure nothing is left behind and
// the outcome says why (a missing template: "找不到报表模板“NAME”！"). A fill whose last row (the
// table's, or that of a line below it) would pass the sheet's 1,048,576 rows is refused before any
// row is made: "共N行，超过工作表的最大行数，请缩小查询范围后再打印！".
WorkbookOutcome FillWorkbook(const WorkbookFill &fill);

// Opens a workbook with the desktop's spreadsheet program; answers "OK" or the message to show. Unless
// a test installed its own opener (SetWorkbookOpener), the desktop's opener is asked first and, when
// none answers (a machine without a desktop opener), LibreOffice is started on the file.
QString OpenWorkbook(const QString &path);

// The desktop's opener (QDesktopServices, xdg-open on a plain X session): false when there is none.
bool OpenWithDesktop(const QString &path);

// Starts LibreOffice on the workbook, detached: the first of soffice and libreoffice found on PATH,
// the file's path its one argument. False when neither is found or neither starts.
bool OpenWithLibreOffice(const QString &path);

// What OpenWorkbook calls: by default the desktop's opener, then LibreOffice. Tests install their own;
// nullptr restores the default. Answers the previous opener.
using WorkbookOpener = std::function<bool(const QString &path)>;
WorkbookOpener SetWorkbookOpener(WorkbookOpener opener);

} // namespace lumora::report
