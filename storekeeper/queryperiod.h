#pragma once
// The period row the storeroom's query windows share: a date box and a time box for each end, and
// the period each window remembers in config.ini's [设置] under keys of its own.
#include <QDateTime>
#include <QString>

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

} // namespace lumora::storekeeper
