/*
 * Keeps a sorted tree whose items carry their key, tag, image name and last seen mark in their own
 * data roles. loadTable resets the tree to its root, reads the rows and adds them level by level
 * through addNode. Changes to an item arrive at one itemChanged handler, which compares the mark
 * with the one last seen to pick out real ticks. The program's own changes run with quiet_ above
 * zero, so the handler records their marks without emitting nodeTicked.
 */
#include "accessdesk/nodetree.h"

#include <QApplication>
#include <QHeaderView>
#include <QMultiHash>
#include <QSet>
#include <QStyle>

namespace lumora::accessdesk {

namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kTickRole = Qt::UserRole + 3; // the last check state seen, to tell ticks from renames

// A name other than "open" or "book" gets the closed folder.
QIcon imageIcon(const QString &image) {
    QStyle *style = QApplication::style();
    if (image == QLatin1String("open"))
        return style->standardIcon(QStyle::SP_DirOpenIcon);
    if (image == QLatin1String("book"))
        return style->standardIcon(QStyle::SP_FileIcon);
    return style->standardIcon(QStyle::SP_DirClosedIcon);
}

// Puts a node before its children, which gives the depth-first order that findNode relies on.
void collect(QTreeWidgetItem *node, QList<QTreeWidgetItem *> *out) {
    *out << node;
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), out);
}

} // namespace

NodeTree::NodeTree(bool withCheckBoxes, QWidget *parent)
    : QTreeWidget(parent), withCheckBoxes_(withCheckBoxes) {
    setObjectName(QStringLiteral("TreeView1"));
    setColumnCount(1);
    header()->hide();
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *node) { setImage(node, QStringLiteral("open")); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem *node) { setImage(node, QStringLiteral("closed")); });
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { emit nodeClicked(keyOf(node)); });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *node, int) {
        if (!withCheckBoxes_)
            return;
        const bool ticked = isTicked(node);
        if (node->data(0, kTickRole).toBool() == ticked)
            return; // the text or the image changed, not the mark
        // Stored before the signal goes out, and this write itself raises itemChanged again. That
        // nested call finds the mark and the stored state equal and returns, so one tick is
        // reported once.
        node->setData(0, kTickRole, ticked);
        if (quiet_ == 0)
            emit nodeTicked(node, ticked);
    });
}

// Deletes the items the tree held, so node pointers taken earlier are no longer valid. The new
// root joins the tree before it is filled, so the changes below raise itemChanged and need quiet_.
QTreeWidgetItem *NodeTree::resetWithRoot(const QString &key, const QString &text, const QString &tag) {
    clear();
    auto *node = new QTreeWidgetItem;
    addTopLevelItem(node);
    ++quiet_;
    node->setText(0, text);
    node->setData(0, kKeyRole, key);
    node->setData(0, kTagRole, tag);
    setImage(node, QStringLiteral("open"));
    if (withCheckBoxes_) {
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
        node->setCheckState(0, Qt::Unchecked);
        node->setData(0, kTickRole, false);
    }
    --quiet_;
    return node;
}

QTreeWidgetItem *NodeTree::addNode(QTreeWidgetItem *parent, const QString &key, const QString &text,
                                   const QString &tag, const QString &image) {
    auto *node = new QTreeWidgetItem;
    ++quiet_;
    node->setText(0, text);
    node->setData(0, kKeyRole, key);
    node->setData(0, kTagRole, tag);
    if (withCheckBoxes_) {
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
        node->setCheckState(0, Qt::Unchecked);
        node->setData(0, kTickRole, false);
    }
    parent->addChild(node);
    // setImage raises and lowers quiet_ itself, which is why it is a counter: it goes 1, 2, 1 here
    // and reaches 0 only below. A plain flag would be cleared too early by the inner call.
    setImage(node, image);
    --quiet_;
    return node;
}

QString NodeTree::loadTable(const TreeTable &table, const QString &rootText, const QString &rootTag,
                            const QString &nodeTag, const std::function<void(QTreeWidgetItem *)> &added) {
    QTreeWidgetItem *top = resetWithRoot(table.root, rootText, rootTag);
    QVector<TreeRow> rows;
    const QString status = ReadTreeRows(table, &rows);
    // Points into rows, which must stay unchanged until grow has finished.
    QMultiHash<QString, const TreeRow *> children;
    for (const TreeRow &row : rows)
        children.insert(row.parent, &row);
    // Depth first from the root; a row is placed once, so a cycle in the parents cannot loop.
    QSet<QString> placed{table.root};
    // Only rows whose parents lead up to table.root are placed. If X names Y as parent and Y names
    // X, neither is reached and neither is shown. A row that carries the root's own key is
    // skipped, because that key counts as placed from the start.
    std::function<void(QTreeWidgetItem *)> grow = [&](QTreeWidgetItem *parent) {
        QList<const TreeRow *> below = children.values(keyOf(parent));
        std::reverse(below.begin(), below.end()); // QMultiHash gives the latest first
        for (const TreeRow *row : below) {
            if (placed.contains(row->key))
                continue;
            placed.insert(row->key);
            QTreeWidgetItem *node = addNode(parent, row->key, row->name, nodeTag);
            // The callback gets the node when it is already in the tree but has no children yet.
            if (added)
                added(node);
            grow(node);
        }
    };
    grow(top);
    return status;
}

// The list is a copy of the pointers, so callers may add nodes while walking it, but the pointers
// end with the next reset.
QList<QTreeWidgetItem *> NodeTree::nodesInOrder() const {
    QList<QTreeWidgetItem *> out;
    for (int i = 0; i < topLevelItemCount(); ++i)
        collect(topLevelItem(i), &out);
    return out;
}

QTreeWidgetItem *NodeTree::findNode(const QString &key) const {
    for (QTreeWidgetItem *node : nodesInOrder())
        if (keyOf(node) == key)
            return node;
    return nullptr;
}

bool NodeTree::expandNode(const QString &key) {
    QTreeWidgetItem *node = findNode(key);
    if (!node)
        return false;
    scrollToItem(node);
    node->setExpanded(true);
    // A node that is already expanded raises no itemExpanded, so the image is set here as well.
    setImage(node, QStringLiteral("open"));
    return true;
}

// A null node gives an empty string, as in tagOf and imageOf, so the result of findNode can be
// passed on unchecked.
QString NodeTree::keyOf(const QTreeWidgetItem *node) {
    return node ? node->data(0, kKeyRole).toString() : QString();
}
QString NodeTree::tagOf(const QTreeWidgetItem *node) {
    return node ? node->data(0, kTagRole).toString() : QString();
}
QString NodeTree::imageOf(const QTreeWidgetItem *node) {
    return node ? node->data(0, kImageRole).toString() : QString();
}
bool NodeTree::isTicked(const QTreeWidgetItem *node) {
    return node && node->checkState(0) == Qt::Checked;
}

// Not for a node that went through removeCheckBox: writing a check state makes its box appear
// again.
void NodeTree::setTicked(QTreeWidgetItem *node, bool ticked) {
    ++quiet_;
    node->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    node->setData(0, kTickRole, ticked);
    --quiet_;
}

// Both steps are needed. Clearing the flag stops the user from toggling the box, and only an empty
// check state stops it from being drawn.
void NodeTree::removeCheckBox(QTreeWidgetItem *node) {
    ++quiet_;
    node->setFlags(node->flags() & ~Qt::ItemIsUserCheckable);
    node->setData(0, Qt::CheckStateRole, QVariant());
    --quiet_;
}

void NodeTree::setImage(QTreeWidgetItem *node, const QString &image) {
    ++quiet_;
    // The name is kept beside the icon because imageOf could not read it back from a QIcon.
    node->setData(0, kImageRole, image);
    node->setIcon(0, imageIcon(image));
    --quiet_;
}

} // namespace lumora::accessdesk
