/*
 * Lays out the period row and carries its two ends between the boxes and config.ini.
 * AddPeriodBoxes must come first, since the other PeriodBoxes methods use the four pointers
 * unchecked. Writing and reading share stock::kStockTimeFormat, so a remembered period parses
 * back.
 */
#include "storekeeper/queryperiod.h"

#include "db/settings.h"
#include "platform/controls.h"
#include "stock/bookstock.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QTimeEdit>

namespace lumora::storekeeper {

// The parse alone decides: empty text, or text not in the stock format once trimmed, gives an
// invalid time and so the fallback.
QDateTime RememberedTime(const QString &key, const QDateTime &fallback) {
    QString text;
    db::ReadIni(QStringLiteral("设置"), key, text);
    const QDateTime when = QDateTime::fromString(text.trimmed(), stock::kStockTimeFormat);
    return when.isValid() ? when : fallback;
}

QDateEdit *AddDateBox(QWidget *owner, const QString &name, QHBoxLayout *into) {
    QDateEdit *box = platform::NamedDateBox(name, owner);
    into->addWidget(box);
    return box;
}

QTimeEdit *AddTimeBox(QWidget *owner, const QString &name, QHBoxLayout *into) {
    QTimeEdit *box = platform::NamedTimeBox(name, owner);
    into->addWidget(box);
    return box;
}

// Each end falls back on its own, so a remembered start can stand beside today's 23:59:59.
void PeriodBoxes::restore() const {
    const QDate today = QDate::currentDate();
    const QDateTime from = RememberedTime(QStringLiteral("开始时间"), QDateTime(today, QTime(0, 0)));
    const QDateTime to = RememberedTime(QStringLiteral("截止时间"), QDateTime(today, QTime(23, 59, 59)));
    startDate->setDate(from.date());
    startTime->setTime(from.time());
    endDate->setDate(to.date());
    endTime->setTime(to.time());
}

QString PeriodBoxes::start() const {
    return QDateTime(startDate->date(), startTime->time()).toString(stock::kStockTimeFormat);
}

QString PeriodBoxes::end() const {
    return QDateTime(endDate->date(), endTime->time()).toString(stock::kStockTimeFormat);
}

void PeriodBoxes::remember() const {
    db::WriteIniKeys({{db::kSectionSettings, QStringLiteral("开始时间"), start()},
                      {db::kSectionSettings, QStringLiteral("截止时间"), end()}});
}

// value() yields an empty name for an index past the end, so a short list leaves boxes unnamed
// instead of failing.
PeriodBoxes AddPeriodBoxes(QWidget *owner, const QStringList &names, QHBoxLayout *into) {
    PeriodBoxes boxes;
    into->addWidget(platform::NamedLabel(names.value(0), QStringLiteral("开始时间"), owner));
    boxes.startDate = AddDateBox(owner, names.value(1), into);
    boxes.startTime = AddTimeBox(owner, names.value(2), into);
    into->addWidget(platform::NamedLabel(names.value(3), QStringLiteral("截止时间"), owner));
    boxes.endDate = AddDateBox(owner, names.value(4), into);
    boxes.endTime = AddTimeBox(owner, names.value(5), into);
    return boxes;
}

} // namespace lumora::storekeeper
