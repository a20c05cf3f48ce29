/*
 * Keeps a visible list of reason names and a hidden list of keys in step by position, and ends a
 * dialog after its write. MakeReasonLists() comes first, as it makes the link between the lists;
 * FillReasonLists() then adds entries to both.
 */
#include "frontcounter/reasonlists.h"

#include "db/status.h"
#include "dining/billrecords.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "session/session.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace lumora::frontcounter {

namespace {
const QString kInfo = QStringLiteral("信息");
}

QLineEdit *AddItemNameRow(QWidget *dialog, QGridLayout *grid) {
    grid->addWidget(platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("商品名称"), dialog), 0, 0);
    QLineEdit *name = platform::NamedBox(QStringLiteral("Text2"), dialog);
    name->setReadOnly(true);
    name->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(name, 0, 1);
    return name;
}

ReasonLists MakeReasonLists(QWidget *dialog) {
    ReasonLists lists{new QComboBox(dialog), new QComboBox(dialog)};
    lists.names->setObjectName(QStringLiteral("Combo1"));
    lists.keys->setObjectName(QStringLiteral("Combo2"));
    lists.keys->setVisible(false);
    // The link runs one way, from names to keys. It passes on a position, not a text, so two
    // reasons with the same name still lead to their own keys.
    QObject::connect(lists.names, &QComboBox::currentIndexChanged, lists.keys, &QComboBox::setCurrentIndex);
    return lists;
}

void FillReasonLists(const ReasonLists &lists, const QVector<dining::LineReason> &reasons) {
    for (const dining::LineReason &r : reasons) {
        // The key goes in first: the first name added makes index 0 current, and the link passes
        // that index to the key list, which by then has its entry.
        lists.keys->addItem(r.key);
        lists.names->addItem(r.name);
    }
}

void FinishAuthorisedWrite(QDialog *dialog, const db::Outcome &out, const QString &action,
                           const QString &billKey, const QString &lineKey,
                           const dining::Authoriser &authoriser) {
    if (!out.ok()) {
        platform::ShowMessage(out.status, kInfo, dialog);
        if (out.status == dining::kBillClosed)
            dialog->done(dining::kBillClosedResult);
        return;
    }
    const QString logged =
        dining::RecordAuthorisation(action, billKey, lineKey, session::CurrentUser(), authoriser);
    // A failed trace does not hold the dialog open, because the write already stands and
    // confirming again would repeat it.
    if (!db::IsOk(logged))
        platform::ShowMessage(logged, kInfo, dialog);
    dialog->accept();
}

} // namespace lumora::frontcounter
