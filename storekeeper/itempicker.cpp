// The storeroom's item picker (see itempicker.h).
#include "storekeeper/itempicker.h"

#include "platform/messages.h"
#include "stock/catalogue.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

namespace lumora::storekeeper {

namespace {

// Lists the items with the first one chosen; its key or "".
QString ListItems(QTreeWidget *items, const QVector<stock::PickItem> &rows) {
    for (const stock::PickItem &p : rows) {
        auto *row = new QTreeWidgetItem(items, {p.item.name, p.item.unit, p.pinyin, p.code, p.item.unit2});
        row->setData(0, kPickerKeyRole, p.item.key);
    }
    if (rows.isEmpty())
        return {};
    SelectOnly(items, 0);
    return rows.first().item.key;
}

} // namespace

QTreeWidget *MakePickerList(const QString &name, const QVector<QPair<QString, int>> &columns,
                            QWidget *parent) {
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    SetPickerColumns(list, columns);
    return list;
}

void SetPickerColumns(QTreeWidget *list, const QVector<QPair<QString, int>> &columns) {
    list->clear();
    list->setColumnCount(static_cast<int>(columns.size()));
    QStringList headers;
    for (const auto &c : columns)
        headers << c.first;
    list->setHeaderLabels(headers);
    for (int i = 0; i < columns.size(); ++i)
        list->setColumnWidth(i, columns[i].second / 15);
}

void SelectOnly(QTreeWidget *list, int row) {
    list->clearSelection();
    if (QTreeWidgetItem *item = list->topLevelItem(row)) {
        list->setCurrentItem(item);
        item->setSelected(true);
    }
}

void SelectLast(QTreeWidget *list) {
    if (list->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem *last = list->topLevelItem(list->topLevelItemCount() - 1);
    last->setSelected(true);
    list->scrollToItem(last);
}

QTreeWidget *MakePickItemList(QWidget *parent) {
    return MakePickerList(QStringLiteral("ListView2"),
                          {{QStringLiteral("商品名称"), 2800},
                           {QStringLiteral("单位"), 1000},
                           {QStringLiteral("拼音码"), 1000},
                           {QStringLiteral("编码"), 1000},
                           {QStringLiteral("辅助单位"), 1000}},
                          parent);
}

void ListCategories(QTreeWidget *list, const QVector<stock::KeyedName> &categories) {
    for (const stock::KeyedName &c : categories) {
        auto *row = new QTreeWidgetItem(list, {c.name});
        row->setData(0, kPickerKeyRole, c.key);
    }
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
}

QString ListItemsOfCategory(const QTreeWidget *categories, QTreeWidget *items, QWidget *owner) {
    items->clear();
    const QTreeWidgetItem *current = categories->currentItem();
    if (!current)
        return {};
    QVector<stock::PickItem> rows;
    if (platform::ShownFailure(ReadCategoryItems(current->data(0, kPickerKeyRole).toString(), &rows), owner))
        return {};
    return ListItems(items, rows);
}

QString ListItemsTyped(const QString &text, QTreeWidget *items, QWidget *owner) {
    items->clear();
    if (text.trimmed().isEmpty())
        return {};
    QVector<stock::PickItem> rows;
    if (platform::ShownFailure(SearchItems(stock::SearchText(text), &rows), owner))
        return {};
    return ListItems(items, rows);
}

bool CurrentPick(const QTreeWidget *items, stock::StagedItem *item) {
    const QTreeWidgetItem *row = items->currentItem();
    if (!row)
        return false;
    *item = {row->data(0, kPickerKeyRole).toString(), row->text(0), row->text(1), row->text(4)};
    return true;
}

void ClearEntry(QLineEdit *entry) {
    const bool hadText = !entry->text().isEmpty();
    entry->blockSignals(!hadText);
    entry->clear();
    entry->blockSignals(false);
    entry->setFocus();
}

bool PickerKey(QObject *watched, QEvent *event, QLineEdit *entry, QTreeWidget *items,
               const std::function<void()> &stage) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == entry && key->key() == Qt::Key_Down) {
        items->setFocus();
        return true;
    }
    if (watched == items && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        stage();
        return true;
    }
    return false;
}

} // namespace lumora::storekeeper
