/*
 * Moves rows from a candidate list to a chosen list and stores the chosen keys as the complete set
 * of one owner's links. The widgets themselves hold the state: a row's key sits under Qt::UserRole
 * in column 0, where FillLinkList and add put it and chosenKeys reads it back. The flag loaded_
 * gates add and save; loadChosen sets it from the outcome of the read and forget clears it. The
 * owner is asked for anew at each load and save, so loadChosen has to run whenever the owner
 * changes.
 */
#include "masterdata/linkeditor.h"

#include "db/status.h"
#include "platform/messages.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::masterdata {

using lumora::platform::ShowMessage;

QGridLayout *LinkEditor::Layout(const Widgets &w, QLabel *chosenLabel, QLabel *candidatesLabel) {
    auto *links = new QGridLayout;
    links->addWidget(chosenLabel, 0, 0);
    links->addWidget(candidatesLabel, 0, 2);
    links->addWidget(w.chosen, 1, 0);
    auto *arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(w.add);
    arrows->addWidget(w.remove);
    arrows->addStretch();
    links->addLayout(arrows, 1, 1);
    // Spans both lower rows, so the candidates reach down beside "保存", which sits under the chosen
    // list alone.
    links->addWidget(w.candidates, 1, 2, 2, 1);
    links->addWidget(w.save, 2, 0);
    return links;
}

QTreeWidget *MakeLinkList(const QString &objectName, const QString &header, int twips, QWidget *parent) {
    auto *list = new QTreeWidget(parent);
    list->setObjectName(objectName);
    list->setColumnCount(1);
    list->setHeaderLabels({header});
    // Whole-number division: 3000 twips give 200 pixels, and a remainder is dropped.
    list->setColumnWidth(0, twips / 15);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

void FillLinkList(QTreeWidget *list, const QVector<LinkRow> &rows) {
    list->clear();
    for (const LinkRow &row : rows) {
        auto *item = new QTreeWidgetItem(list, {row.name});
        item->setData(0, Qt::UserRole, row.key);
    }
}

LinkEditor::LinkEditor(LinkTable table, Widgets widgets, std::function<QString()> owner,
                       QString noOwnerMessage, QObject *parent)
    : QObject(parent), table_(std::move(table)), w_(widgets), owner_(std::move(owner)),
      noOwnerMessage_(std::move(noOwnerMessage)) {
    connect(w_.add, &QPushButton::clicked, this, &LinkEditor::add);
    connect(w_.remove, &QPushButton::clicked, this, &LinkEditor::remove);
    connect(w_.save, &QPushButton::clicked, this, &LinkEditor::save);
}

bool LinkEditor::loadChosen() {
    const QString owner = owner_();
    QString status = db::kOk;
    // Without an owner nothing is read and status stays OK, so the empty list counts as loaded and
    // save can still answer with noOwnerMessage_.
    const QVector<LinkRow> rows = owner.isEmpty() ? QVector<LinkRow>() : LoadChosen(table_, owner, &status);
    loaded_ = db::IsOk(status);
    FillLinkList(w_.chosen, rows); // emptied on a failed read: nothing of the owner before stays
    w_.add->setEnabled(loaded_);
    w_.save->setEnabled(loaded_);
    if (!loaded_)
        ShowMessage(status, QStringLiteral("信息"), w_.chosen->window());
    return loaded_;
}

void LinkEditor::forget() {
    loaded_ = false;
    w_.chosen->clear();
    w_.add->setEnabled(false);
    w_.save->setEnabled(false);
}

void LinkEditor::setLimit(int limit, const QString &message) {
    limit_ = limit;
    limitMessage_ = message;
}

QStringList LinkEditor::chosenKeys() const {
    QStringList keys;
    for (int i = 0; i < w_.chosen->topLevelItemCount(); ++i)
        keys << w_.chosen->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return keys;
}

void LinkEditor::add() {
    if (!loaded_)
        return;
    QStringList chosen = chosenKeys();
    for (int i = 0; i < w_.candidates->topLevelItemCount(); ++i) {
        QTreeWidgetItem *candidate = w_.candidates->topLevelItem(i);
        const QString key = candidate->data(0, Qt::UserRole).toString();
        // Rows already chosen are skipped before the limit is tested, so selecting only those in a
        // full list shows no message.
        if (!candidate->isSelected() || chosen.contains(key))
            continue;
        // With a limit of 2, one row chosen and three new ones selected, the first is added and
        // the second brings the message and ends the loop.
        if (limit_ > 0 && chosen.size() >= limit_) {
            // Full: the later candidates stay out.
            ShowMessage(limitMessage_, QStringLiteral("信息"), w_.chosen->window());
            return;
        }
        auto *item = new QTreeWidgetItem(w_.chosen, {candidate->text(0)});
        item->setData(0, Qt::UserRole, key);
        // Kept in step with the widget, so a key that occurs twice among the candidates is added
        // once and the limit counts the rows added in this pass.
        chosen << key;
    }
}

void LinkEditor::remove() {
    // Deleting a QTreeWidgetItem also takes it out of its tree; selectedItems returns a list of
    // its own, so the deletions don't disturb the iteration. The stored links change only with
    // save.
    qDeleteAll(w_.chosen->selectedItems());
}

void LinkEditor::save() {
    if (!loaded_)
        return;
    const QString owner = owner_();
    if (owner.isEmpty()) {
        if (!noOwnerMessage_.isEmpty())
            ShowMessage(noOwnerMessage_, QStringLiteral("信息"), w_.chosen->window());
        return;
    }
    const QStringList keys = chosenKeys();
    // Tested again because loadChosen applies no limit: links stored earlier may already exceed
    // it.
    if (limit_ > 0 && keys.size() > limit_) {
        ShowMessage(limitMessage_, QStringLiteral("信息"), w_.chosen->window());
        return;
    }
    // SaveLinks replaces the whole set, so an empty chosen list deletes all links of the owner.
    const QString status = SaveLinks(table_, owner, keys);
    ShowMessage(db::IsOk(status) ? QStringLiteral("保存成功！") : status, QStringLiteral("信息"),
                w_.chosen->window());
}

} // namespace lumora::masterdata
