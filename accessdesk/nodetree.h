#pragma once
// The tree of the rights administration's windows (TreeView1). Every node carries the key of the
// row it shows, a tag telling what it stands for and one of the images "open", "closed" and
// "book"; each level is kept sorted by text, and expanding a node shows it "open", collapsing it
// "closed". Keys need not be unique: a lookup by key takes the first node in node order.
//
// With check boxes, nodeTicked reports only the user's own ticks: the ticks that filling the tree
// sets go through setTicked and are not reported.
#include "accessdesk/records.h"

#include <QTreeWidget>
#include <functional>

namespace lumora::accessdesk {

class NodeTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit NodeTree(bool withCheckBoxes, QWidget *parent = nullptr);

    // Empties the tree and adds its root, image "open".
    QTreeWidgetItem *resetWithRoot(const QString &key, const QString &text, const QString &tag);
    QTreeWidgetItem *root() const { return topLevelItemCount() > 0 ? topLevelItem(0) : nullptr; }
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &key, const QString &text,
                             const QString &tag, const QString &image = QStringLiteral("closed"));

    // Empties the tree, adds the root (the table's sentinel) and under it the whole table, every
    // level, each node with nodeTag and passed to added. A failed read leaves the root alone and
    // answers its status.
    QString loadTable(const TreeTable &table, const QString &rootText, const QString &rootTag,
                      const QString &nodeTag, const std::function<void(QTreeWidgetItem *)> &added = {});

    // The first node with that key in node order (depth first, each level in the order shown).
    QTreeWidgetItem *findNode(const QString &key) const;
    QList<QTreeWidgetItem *> nodesInOrder() const;

    // The first node with that key comes into view and is expanded; false when there is none.
    bool expandNode(const QString &key);

    static QString keyOf(const QTreeWidgetItem *node);
    static QString tagOf(const QTreeWidgetItem *node);
    static QString imageOf(const QTreeWidgetItem *node);
    static bool isTicked(const QTreeWidgetItem *node);
    // A node that stands for nothing one could grant shows no check box.
    void removeCheckBox(QTreeWidgetItem *node);
    // Sets the check mark without reporting it as the user's tick.
    void setTicked(QTreeWidgetItem *node, bool ticked);

signals:
    void nodeClicked(const QString &key);
    void nodeTicked(QTreeWidgetItem *node, bool ticked);

private:
    void setImage(QTreeWidgetItem *node, const QString &image);

    bool withCheckBoxes_;
    int quiet_ = 0; // > 0 while the program itself sets check marks
};

} // namespace lumora::accessdesk
