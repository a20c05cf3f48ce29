#include "storekeeper/queryperiod.h"

#include "db/settings.h"
#include "stock/bookstock.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QTimeEdit>

namespace lumora::storekeeper {

QDateTime RememberedTime(const QString &key, const QDateTime &fallback) {
    QString text;
    db::ReadIni(QStringLiteral("设置"), key, text);
    const QDateTime when = QDateTime::fromString(text.trimmed(), kStockTimeFormat);
    return when.isValid() ? when : fallback;
}

QDateEdit *AddDateBox(QWidget *owner, const QString &name, QHBoxLayout *into) {
    auto *box = new QDateEdit(owner);
    box->setObjectName(name);
    box->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    box->setCalendarPopup(true);
    into->addWidget(box);
    return box;
}

QTimeEdit *AddTimeBox(QWidget *owner, const QString &name, QHBoxLayout *into) {
    auto *box = new QTimeEdit(owner);
    box->setObjectName(name);
    box->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    into->addWidget(box);
    return box;
}

} // namespace lumora::storekeeper
