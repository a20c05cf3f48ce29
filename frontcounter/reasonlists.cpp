#include "frontcounter/reasonlists.h"

#include <QComboBox>

namespace lumora::frontcounter {

ReasonLists MakeReasonLists(QWidget *dialog) {
    ReasonLists lists{new QComboBox(dialog), new QComboBox(dialog)};
    lists.names->setObjectName(QStringLiteral("Combo1"));
    lists.keys->setObjectName(QStringLiteral("Combo2"));
    lists.keys->setVisible(false);
    QObject::connect(lists.names, &QComboBox::currentIndexChanged, lists.keys, &QComboBox::setCurrentIndex);
    return lists;
}

void FillReasonLists(const ReasonLists &lists, const QVector<dining::LineReason> &reasons) {
    for (const dining::LineReason &r : reasons) {
        lists.keys->addItem(r.key);
        lists.names->addItem(r.name);
    }
}

} // namespace lumora::frontcounter
