#pragma once
// What the cash desk's table map shows, read from the database afresh at every rebuild: the layout
// schemes, the look of the chosen scheme, its tables with their pictures and positions, the summary
// of a clicked table, and what opening a table leads to. No widgets here.
#include "db/decimal.h"

#include <QString>
#include <QVector>

namespace lumora::dining {

// Positions on the map, in twips (15 to a pixel), as the schemes store them.
using Twips = db::Fixed<2, 10>;
inline constexpr int kTwipsPerPixel = 15;
int PixelsOf(Twips position);
Twips TwipsOf(int pixels);

struct SchemeEntry {
    QString key;  // tprfnbr
    QString name; // tpname
};
// Every scheme, in the order the database returns them.
QString LoadSchemes(QVector<SchemeEntry> *schemes);

// The look of a scheme (kovarin_thposition); texts as stored, trimmed.
struct SchemeLook {
    bool exists = false;
    QString frameColour;    // tpbdbj_color: the window and its buttons
    QString listColour;     // tpct_color: the scheme list's background
    QString listTextColour; // tpbdfont_color
    QString background;     // tpbkpicture, a picture name
    QString captionColour;  // tptitle_color
    QString captionSize;    // tptitle_size
    QString captionFont;    // tptitle_font
    QString busyPictures;   // tptwzy: the base name of the ten in-use pictures
    QString freePictures;   // tptwkt: the base name of the ten free pictures
};
QString LoadSchemeLook(const QString &schemeKey, SchemeLook *look);

struct MapTable {
    QString key;        // thrfnbr
    QString number;     // thtainum
    QString state;      // thtaiweiflag
    QString pictureKey; // "kongtai_n" / "zhengyong_n"
    Twips top, left;    // 0, 0 without a stored position
};
// The tables placed on the scheme, by table number.
QString LoadSchemeTables(const QString &schemeKey, QVector<MapTable> *tables);

// The picture of a table: "kongtai_" for a free table, "zhengyong_" for one in use, followed by the
// seat picture: 1 for one seat or none (or a count that is no number), the count for 2 to 9, 10 for
// ten or more. A state that is neither shows as free.
QString PictureKey(const QString &state, const QString &seats);

struct IconPosition {
    QString tableKey;
    Twips top, left;
};
// Stores the positions of the scheme's tables, all in one transaction.
QString SaveIconPositions(const QString &schemeKey, const QVector<IconPosition> &positions);

// What the status bar shows of a clicked table, and its open bill under its number ("" if none).
struct TableSummary {
    QString billKey;
    QString text; // "当前台位：" + number, with guests and amounts when a bill is open
};
QString LoadTableSummary(const QString &tableKey, const QString &tableNumber, TableSummary *summary);

// What checkout asks of a bill before it opens: whether a bill window has it open, its lines and
// its unsaved lines.
struct BillCheck {
    bool inUse = false;
    int lines = 0;
    int unsaved = 0;
};
QString CheckBillForCheckout(const QString &billKey, BillCheck *check);

// What opening a table leads to.
struct OpeningPlan {
    enum class Kind { OpenNew, EnterBill, Share } kind = Kind::OpenNew;
    QString reservationAhead; // OpenNew: the time of a reservation less than five clock hours ahead
    QString billKey;          // EnterBill: the bill and its number
    QString billNumber;
    bool billInUse = false; // EnterBill: another bill window has the bill open
};
// Answers "OK" or the status text to show (the server's time that could not be read among them).
QString PlanOpening(const QString &tableKey, const QString &tableNumber, OpeningPlan *plan);

// Clock hours from one time to another ("yyyy-MM-dd hh:mm:ss"): the hour boundaries crossed.
qint64 ClockHoursBetween(const QString &from, const QString &to);

} // namespace lumora::dining
