#pragma once
// The period row the storeroom's query windows share: a date box and a time box for each end, and
// the period each window remembers in config.ini's [设置] under keys of its own.
#include <QDateTime>
#include <QString>
#include <QStringList>

class QDateEdit;
class QHBoxLayout;
class QTimeEdit;
class QWidget;

namespace lumora::storekeeper {

// The time remembered under key, fallback when none is or it does not read as a time.
QDateTime RememberedTime(const QString &key, const QDateTime &fallback);

// A date box ("yyyy年M月d日", with its calendar) and a time box ("HH:mm:ss") named name, added to into.
QDateEdit *AddDateBox(QWidget *owner, const QString &name, QHBoxLayout *into);
QTimeEdit *AddTimeBox(QWidget *owner, const QString &name, QHBoxLayout *into);

// A period row's four boxes, the period remembered under "开始时间" and "截止时间".
struct PeriodBoxes {
    QDateEdit *startDate = nullptr, *endDate = nullptr;
    QTimeEdit *startTime = nullptr, *endTime = nullptr;

    // Shows the remembered period, today from 00:00:00 to 23:59:59 where none is.
    void restore() const;
    QString start() const;
    QString end() const;
    void remember() const;
};

// The labels "开始时间" and "截止时间", each with its date and time box, added to into; names holds the
// object names in that order (label, date, time of the start, then of the end).
PeriodBoxes AddPeriodBoxes(QWidget *owner, const QStringList &names, QHBoxLayout *into);

} // namespace lumora::storekeeper
