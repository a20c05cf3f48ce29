#pragma once
// The statements of the table-layout schemes: the cash desk's schemes (kovarin_thposition with the
// placements kovarin_thdetail) and the handhelds' twins (kovarin_thpositionPDA, kovarin_thdetailPDA).
// A placement puts one table of kovarin_th on one scheme at a position in twips (1 px = 15 twips).
// Also the rule for the picture names typed into the layout editors. No widgets here.
#include "db/decimal.h"
#include "masterdata/linktable.h"
#include "masterdata/listtable.h"

#include <QString>
#include <QVector>
#include <memory>

namespace lumora::masterdata {

enum class SchemeKind { Pc, Pda };

inline constexpr int kTwipsPerPixel = 15;

// A position on a map in twips, as the placements keep it: decimal(12,2).
using Twips = db::Fixed<2, 10>;
// The whole pixel a position falls on (rounded half away from zero), and a pixel's position.
int PixelsOf(Twips position);
Twips TwipsOfPixels(int pixels);

struct SchemeTables {
    QString scheme;    // kovarin_thposition / kovarin_thpositionPDA
    QString placement; // kovarin_thdetail / kovarin_thdetailPDA
};
SchemeTables TablesOf(SchemeKind kind);

// The scheme list as a maintenance list: key tprfnbr first, then the ten columns in the grid's order
// (name, background, caption colour, size, font, main background, main foreground, control
// background, in-use pictures, free pictures). SaveRow/DeleteRow of listtable.h work on it.
ListTable SchemeList(SchemeKind kind);

// A table placed on a scheme, its icon's top and left in twips (NULL reads as 0).
struct Placement {
    QString detailKey;   // tdrfnbr
    QString tableKey;    // tdthnbr
    QString tableNumber; // thtainum, trimmed
    Twips top;
    Twips left;
};

// The placements of a scheme whose table still exists, in the order they were placed (by key).
QVector<Placement> LoadPlacements(SchemeKind kind, const QString &schemeKey, QString *status);

// The tables of an area (key and number, trimmed), as link rows for a table list.
QVector<LinkRow> AreaTables(const QString &areaKey, QString *status);

// Places a table on a scheme at 0, 0 under a new "td" key unless it is placed there already
// (*placed tells which).
QString PlaceTable(SchemeKind kind, const QString &schemeKey, const QString &tableKey,
                   bool *placed = nullptr);

// Removes the placements of a table from a scheme.
QString RemoveTable(SchemeKind kind, const QString &schemeKey, const QString &tableKey);

// Writes the top and left of every given placement of the scheme, in one transaction: either all
// positions are stored or none.
QString SavePositions(SchemeKind kind, const QString &schemeKey, const QVector<Placement> &placements);

// Deletes a scheme with its placements (in one transaction), so that no placement is left on a
// scheme that is gone.
QString DeleteScheme(SchemeKind kind, const QString &schemeKey);

// The number of schemes in *count.
QString CountSchemes(SchemeKind kind, int *count);

// Picture names are paths relative to the pictures folder beside the program; "\" and "/" both
// separate folders. The refusal of a name that is absolute, has a drive letter or climbs out of the
// folder with "..", as label + message; empty when the name is acceptable (the empty name is).
QString RefusePictureName(const QString &label, const QString &name);

// Where a picture name points: ProgramPath("pictures/" + name).
QString PicturePath(const QString &name);

} // namespace lumora::masterdata
