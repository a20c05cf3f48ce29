#pragma once
// The statements of the table-layout schemes: the cash desk's schemes (kovarin_thposition with the
// placements kovarin_thdetail) and the handhelds' twins (kovarin_thpositionPDA, kovarin_thdetailPDA).
// A placement puts one table of kovarin_th on one scheme at a position in twips (1 px = 15 twips).
// No widgets here.
#include "db/decimal.h"
#include "masterdata/floorrows.h"
#include "masterdata/linktable.h"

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

// The look of a scheme, as its fields hold it.
struct SchemeValues {
    QString name, background, captionColour, size, font, mainBack, mainFore, controlBack, inUse, free;
};
// The schemes: key tprfnbr first, then the ten columns in the order of SchemeValues.
std::shared_ptr<db::RecordSet> LoadSchemes(SchemeKind kind, QString *status);
// Updates the scheme of key, or adds one under a new "tp" key. Refuses an empty name
// ("方案名称不可为空！"), empty table pictures ("正用台位图片不可为空！", "空台位图片不可为空！") and a
// picture name a table map cannot read (platform::RefusePictureName), each with its field.
floorrows::Saved SaveScheme(SchemeKind kind, const QString &key, const SchemeValues &values);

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
// (*placed tells which); a scheme or a table deleted meanwhile is refused. The table is held against
// its delete at another station until the placement is written (db::Reference), and the scheme's
// delete waits for the placement (the write lock of the scheme's placements).
QString PlaceTable(SchemeKind kind, const QString &schemeKey, const QString &tableKey,
                   bool *placed = nullptr);

// Removes the placements of a table from a scheme.
QString RemoveTable(SchemeKind kind, const QString &schemeKey, const QString &tableKey);

// Writes the top and left of every given placement of the scheme, in one transaction: either all
// positions are stored or none.
QString SavePositions(SchemeKind kind, const QString &schemeKey, const QVector<Placement> &placements);

// Deletes a scheme with its placements (in one transaction), so that no placement is left on a
// scheme that is gone, under the lock a placement on it takes: one placed at another station
// meanwhile goes with the others, or is refused for the scheme that is gone.
QString DeleteScheme(SchemeKind kind, const QString &schemeKey);

// The number of schemes in *count.
QString CountSchemes(SchemeKind kind, int *count);

} // namespace lumora::masterdata
