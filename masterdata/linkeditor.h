#pragma once
// The link editor: a chosen list (label "已选…") beside a candidate list (label "待选…"), "<<" adds
// the selected candidates that are not chosen yet, ">>" removes the selected chosen rows, "保存"
// writes the chosen list as the owner's links. The lists are report views of one column; each row
// carries the linked row's key as its tag. A candidate list may serve two editors. The form lays the
// widgets out and tells the editor whose links it shows. When the owner's links cannot be read the
// chosen list is emptied and "<<" and "保存" stay off until a read succeeds: the list never shows
// another owner's links, and a save never writes them onto this one.
#include "masterdata/linktable.h"

#include <QObject>
#include <functional>

class QGridLayout;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace lumora::masterdata {

// A report-view list of one column with the given header and width (in twips).
QTreeWidget *MakeLinkList(const QString &objectName, const QString &header, int twips, QWidget *parent);

// Fills a list with rows (emptied first).
void FillLinkList(QTreeWidget *list, const QVector<LinkRow> &rows);

class LinkEditor : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        QTreeWidget *chosen;
        QTreeWidget *candidates;
        QPushButton *add;    // "<<"
        QPushButton *remove; // ">>"
        QPushButton *save;   // "保存"
    };

    // owner gives the key whose links are edited (empty: none); noOwnerMessage is shown when "保存"
    // finds no owner (an empty message: nothing is shown).
    LinkEditor(LinkTable table, Widgets widgets, std::function<QString()> owner, QString noOwnerMessage,
               QObject *parent = nullptr);

    // Refills the chosen list with the owner's links; a failure shows its status, empties the list,
    // turns "<<" and "保存" off and answers false.
    bool loadChosen();
    // As after a failed read, without reading: the chosen list emptied, "<<" and "保存" off (the
    // lists after one that failed to read, which are not read then).
    void forget();
    // Whether the chosen list holds the owner's links as last read (false after a failed read): a
    // form that saves the links with texts of its own asks it first.
    bool loaded() const { return loaded_; }

    // At most limit links: "<<" stops at the limit and "保存" refuses more, both with message.
    void setLimit(int limit, const QString &message);

    QStringList chosenKeys() const;

    // The editor's usual layout: the two labels above the lists, "<<" and ">>" between them, "保存"
    // below the chosen list.
    static QGridLayout *Layout(const Widgets &widgets, QLabel *chosenLabel, QLabel *candidatesLabel);

private:
    void add();
    void remove();
    void save();

    LinkTable table_;
    Widgets w_;
    std::function<QString()> owner_;
    QString noOwnerMessage_;
    bool loaded_ = true;
    int limit_ = 0; // 0: none
    QString limitMessage_;
};

} // namespace lumora::masterdata
