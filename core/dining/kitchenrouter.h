#pragma once
// Kitchen ticket routing: which kitchen departments and pass stations hear of some lines of a bill,
// each with which of those lines; the destination switches of a ticket kind; and the writer that
// queues one print-queue row per destination. Every ticket and notice the cash desk sends to the
// kitchen (order, hurry, call-up, return and resend tickets, the whole-table notices, the table-move
// and merge notices, the reservation's split tickets) goes through here. No widgets here.
//
// The rule, for lines L and the table of the bill:
// - the departments D are the kitchen departments (kovarin_fkf) that cook the category of the item
//   of at least one line of L (kovarin_sfrelation) and serve the area of the table
//   (kovarin_syfrelation); each gets the lines of L whose category it cooks;
// - the pass stations S are those linked (kovarin_ckrelation) to at least one department of D; each
//   gets the lines of L whose category is cooked by ANY department linked to it, whether or not that
//   department serves the area;
// - each destination once, departments and stations in key order, lines in the order given.
#include "session/session.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace lumora::dining {

// ---- the print settings of a ticket kind (kovarin_dfcrelation) ----

// A destination switch is on only when its value, without the blanks around it, is exactly "是".
bool SwitchOn(const QVariant &value);

struct PrintSwitches {
    bool found = false;   // the kind has a settings row
    bool local = false;   // dfcbddy: the issuing station's own printer
    bool kitchen = false; // dfcchuda: the kitchen departments
    bool pass = false;    // dfcccbda: the pass stations
};

// The switches of the first settings row of kind; all off and found false when there is none.
QString ReadPrintSwitches(const QString &kind, PrintSwitches *switches);

// What a ticket says when its kind has no settings row: "请先到masterdata定义" + kind + "的打印类型！".
QString MissingSettingsMessage(const QString &kind);

// ---- lines ----

// A line as the routing sees it: its key and its item. A notice about items rather than lines
// leaves the line key empty.
struct RouteLine {
    QString lineKey;
    QString itemKey;
};

enum class BillLines {
    All,         // every line, returned ones included
    NotReturned, // the lines with an empty return reason (deutnbr)
};

// The lines of a bill in key order; none (and "OK") for an empty bill key.
QString ReadBillLines(const QString &billKey, BillLines which, QVector<RouteLine> *lines);

// The lines of a bill among the given line keys, in key order, whatever their states; keys of
// other bills drop out. Each key is bound as a value of its own.
QString ReadBillLinesByKeys(const QString &billKey, const QStringList &lineKeys, QVector<RouteLine> *lines);

// Item keys as lines without line keys (a notice about items).
QVector<RouteLine> ItemLines(const QStringList &itemKeys);

// ---- the route ----

struct Destination {
    QString key;        // fkrfnbr or ccbrfnbr
    QString name;       // fkname or ccbname
    QString printerKey; // fkprnbr or ccbprnbr, as stored (printhub logs a row without a printer)
    QStringList lineKeys;
};

struct Route {
    QVector<Destination> departments;
    QVector<Destination> stations;
};

// The departments and stations of lines on the table tableKey (the rule above). Lines without an
// item, items without a category and a table without an area reach no department.
QString RouteLines(const QVector<RouteLine> &lines, const QString &tableKey, Route *route);

// ---- queueing ----

// What the rows of one ticket carry.
struct RoutedTicket {
    enum class Content {
        LineKeys, // each row its own line-key list; a destination without lines gets no row
        Text,     // every row the same text (a notice)
    };
    QString kind;    // ddtype
    QString person;  // ddperson: the name of the user who sends the ticket
    QString billKey; // ddzhangdanid
    Content content = Content::LineKeys;
    QString text; // dddesc of every row, for Content::Text
    PrintSwitches switches;
    QString localPrinterKey;
    QStringList localLines; // the local row's lines, for Content::LineKeys
    QString localMark;      // ddxnbr and ddto of the local row (empty on kitchen tickets)
    bool localLast = false; // the local row after the department and station rows
    // The department and station rows go to the local printer too (the reservation's split
    // tickets), still naming their destination in ddxnbr and ddto.
    bool routedToLocalPrinter = false;
};

// Queues the rows of ticket: the local row when its switch is on (for line-key tickets only with
// lines), a row per department when the kitchen switch is on, a row per station when the pass
// switch is on; every row carries ticket.person. All rows of one call are written in one
// transaction: a failure part-way writes none. *rows, when given, receives the rows written.
QString QueueRoutedTickets(const RoutedTicket &ticket, const Route &route, int *rows = nullptr);

// How far a kitchen ticket goes beyond the local printer, within what its settings switch on (the
// resend's choice: "传菜部和厨房", "传菜部", "厨房").
enum class KitchenReach { Everywhere, StationsOnly, DepartmentsOnly };

// What a kitchen ticket reached: the rows written, and the handed lines split into those that some
// row carries and those that none does. The local row carries every line; so with the local switch
// on no line goes unreached.
struct KitchenQueued {
    int rows = 0;
    QStringList carried; // line keys, in the order handed
    QStringList unreached;
};

// The bill window's kitchen tickets ("点菜单", "催菜单", "叫起单", "退菜单", "重送厨") about lines
// of billKey on the table tableKey, narrowed to reach: the settings of kind (MissingSettingsMessage
// when it has none, nothing written), then the local row with all lines, the department rows and the
// station rows, each with its own line-key list, op's name in ddperson. *queued is filled on success
// only (and emptied first). The rows join the caller's transaction, so a caller marks the carried
// lines in the same one: marking them printed is the caller's business, it knows the lines it handed.
QString QueueKitchenTickets(const QString &kind, const QString &billKey, const QString &tableKey,
                            const QVector<RouteLine> &lines, KitchenReach reach, const session::User &op,
                            KitchenQueued *queued);

} // namespace lumora::dining
