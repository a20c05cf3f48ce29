#pragma once
// The lines one bill window wrote itself, by key. Two stations order on one bill at the same time, so
// what a window takes back when it closes is only what it added; and a save checks that the lines its
// grid shows are still on the bill. No widgets here.
#include <QString>
#include <QStringList>
#include <QVector>

namespace lumora::frontcounter {

// The keys of the lines one add wrote (the item's line and, for a set, its components after it):
// from lastKey, the last line the add wrote, down to the item's own line. The add held the bill
// while it wrote, so no other station's line lies between them.
QString AddedLineKeys(const QString &billKey, const QString &itemKey, const QString &lastKey,
                      QStringList *keys);

// Deletes the listed lines with their promotion links while each is still unsaved and the bill is
// still open (or a reservation); refused with "此帐单已经结帐！" otherwise. A line saved or gone
// meanwhile stays as it is. *deleted receives the lines deleted.
QString DeleteWindowLines(const QString &billKey, const QStringList &keys, int *deleted = nullptr);

// A line a window's grid shows.
struct GridLine {
    QString key, name;
};

// The names of the shown lines that are no longer on the bill (deleted at another station).
QString GoneLines(const QString &billKey, const QVector<GridLine> &shown, QStringList *goneNames);

// What a save says instead of saving when some of the lines shown are gone.
QString GoneLinesMessage(const QStringList &names);

} // namespace lumora::frontcounter
