#pragma once
// The pass's statements: the list of saved lines this pass handles, the crossing off of a dish and
// its undo, the look-up of a line by the serial printed on the kitchen ticket, and the countdown
// and urgency of a listed dish against its item's standard serving time.
//
// The pass handles the departments and item categories chosen in kovarin_hc (the settings dialog
// writes them; every pass on one database shares them). A line is listed once for every department
// its category is linked to, provided at least one of those departments is chosen.
#include "db/connection.h"
#include "db/decimal.h"
#include "dining/billrecords.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

namespace lumora::passdesk {

// The states of the list: dishes still to go, and dishes crossed off.
inline const QString kNotCrossed = QStringLiteral("未划");
inline const QString kCrossed = QStringLiteral("已划");

// The pass choice's kinds in kovarin_hc.hctype.
inline const QString kChoiceDepartment = QStringLiteral("库房");
inline const QString kChoiceCategory = QStringLiteral("商品类");

// Messages of the crossing off.
inline const QString kNoSuchDish = QStringLiteral("该菜品不存在，请重新扫描或输入流水号！");
// Another pass crossed the dish off between this pass's list and its write.
inline const QString kCrossedElsewhere = QStringLiteral("该菜品已经被其他划菜台划掉了，不能重复划菜！");
// A scanned dish that was crossed off before.
inline const QString kAlreadyCrossed = QStringLiteral("该菜品已经划菜了，不能重复划菜！");
// "确认" while no row of the list is current.
inline const QString kChooseDish = QStringLiteral("请先选择要划菜的菜品！");
inline const QString kReturnedDish = QStringLiteral("该菜品已退菜，不能划菜！");
inline const QString kNotCrossedYet = QStringLiteral("该菜品还没有划菜，不能取消划菜！");

// The standard serving time of an item, in minutes (kovarin_sp.spsctime).
using ServingMinutes = db::Fixed<2, 5>;

// What the list is asked for. Texts are taken as typed; the query trims them.
struct PassFilter {
    QString start; // "yyyy-mm-dd hh:mm:ss", included
    QString end;   // "yyyy-mm-dd hh:mm:ss", included
    bool crossed = false;
    QString table;  // part of the table number
    QString item;   // part of the pinyin code, the number code or the name
    QString serial; // part of the line key
};

// One row of the list.
struct PassLine {
    QString lineKey;  // derfnbr, trimmed
    QString itemName; // spname_cn, trimmed
    QString method;   // dezuofa, trimmed
    db::Quantity quantity;
    QString table;                          // udthtainum
    QString department;                     // fkname, trimmed
    QString savedAt;                        // dedytime "yyyy-mm-dd hh:mm:ss"
    QString crossedAt;                      // dewctime "yyyy-mm-dd hh:mm:ss", empty while not crossed off
    QString hold;                           // deqcflag
    QString billNote;                       // uddesc
    std::optional<ServingMinutes> standard; // spsctime; none when the item has none

    QString serial() const { return dining::CrossingOffSerial(lineKey); }
    // The item's name, with "/" and the cooking method when there is one.
    QString shownName() const;
};

// The lines of the pass for the filter, ordered by saved time, then item name (then key and
// department, so that the order never changes between two refreshes). Returned lines are left out.
QString QueryPassLines(const PassFilter &filter, QVector<PassLine> *lines);

// The line saved in the period whose serial is exactly serial (trimmed), whatever its state; the
// latest saved when several are. Answers "OK" with *found false when there is none (a text that is
// not a whole serial never finds one).
struct SerialMatch {
    QString lineKey;
    bool returned = false;
    bool crossed = false;
};
QString FindLineBySerial(const QString &serial, const QString &start, const QString &end, bool *found,
                         SerialMatch *match);

// Crosses the line off with the server's time and the user's key and name, only while it is not
// crossed off and not returned: refused with kCrossedElsewhere, kReturnedDish or kNoSuchDish.
db::Outcome CrossOff(const QString &lineKey, const QString &userKey, const QString &userName);

// Undoes a crossing off: time, user key and name are cleared, only while the line is crossed off
// (refused with kNotCrossedYet or kNoSuchDish).
db::Outcome UndoCrossOff(const QString &lineKey);

// ---- the countdown ----
enum class Urgency { None, Green, Yellow, Red };

// A stored date-time "yyyy-mm-dd hh:mm:ss" (a "T" for the blank also does); false for any other text.
bool ReadStamp(const QString &text, QDate *date, QTime *time);

// Whole seconds from the saved time to now (negative when the station's clock is behind the
// server's); nullopt when the saved time cannot be read.
std::optional<qint64> ElapsedSeconds(const QString &savedAt, const QDateTime &now);

// Red once the standard is used up, yellow from half of it, green before; None without a standard.
Urgency UrgencyOf(const std::optional<ServingMinutes> &standard, qint64 elapsedSeconds);

// Minutes left, "#0.0" (rounded half away from zero), with "-" once the standard is exceeded; empty
// without a standard.
QString Countdown(const std::optional<ServingMinutes> &standard, qint64 elapsedSeconds);

} // namespace lumora::passdesk
