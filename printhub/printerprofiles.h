#pragma once
// The statements of the printer profile window: the list of every profile of kovarin_printer, the
// check of what the window is about to save, and the save itself. masterdata creates, renames and
// deletes the profiles; here only their printer, paper, cut, fonts and margins are written.
#include "db/decimal.h"
#include "db/recordset.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace lumora::printhub {

// The entries the window's lists offer (each list stays editable).
inline const QStringList kPaperWidths = {QStringLiteral("58"), QStringLiteral("80")};
inline const QStringList kAutoCutChoices = {QStringLiteral("是"), QStringLiteral("否")};
inline const QStringList kCutModes = {QStringLiteral("整单切纸"), QStringLiteral("单品切纸")};
inline const QStringList kFontNames = {QStringLiteral("宋体"), QStringLiteral("黑体"),
                                       QStringLiteral("楷体")};
inline const QStringList kFontSizes = {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"),
                                       QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
                                       QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20")};
inline const QStringList kFontStyles = {QStringLiteral("常规"), QStringLiteral("斜体"),
                                        QStringLiteral("粗体"), QStringLiteral("粗斜体")};

// A font size may be typed; it must lie between these points.
inline constexpr int kSmallestFontPoints = 4;
inline constexpr int kLargestFontPoints = 72;

// The five margins and the line gap as the column holds them (decimal(10,2)).
using MarginNumber = db::Fixed<2, 8>;

// The columns of the list, in this order; prrfnbr is the key.
enum ProfileColumn {
    kColName,
    kColPrinter,
    kColWidth,
    kColAutoCut,
    kColCutMode,
    kColTitleFont,
    kColContentFont,
    kColTitleSize,
    kColContentSize,
    kColTitleStyle,
    kColContentStyle,
    kColKey,
    kColTop,
    kColTitleLeft,
    kColSubtitleLeft,
    kColContentLeft,
    kColLineGap,
    kProfileColumnCount
};

// Every profile with its 17 columns (ProfileColumn), ordered by key; nullptr and the status in
// *status when the read failed.
std::shared_ptr<db::RecordSet> LoadPrinterProfiles(QString *status);

// What the window saves into a profile: ten texts stored as typed, and the five numbers as typed.
struct PrinterProfileEdit {
    QString prprinter;
    QString prwidth;
    QString przidong;
    QString prqiezhitype;
    QString prfont_title;
    QString prfont_content;
    QString prfontsize_title;
    QString prfontsize_content;
    QString prfonttype_title;
    QString prfonttype_content;
    QString prtop1;
    QString prleft_title1;
    QString prleft_title2;
    QString prleft_content;
    QString prhjj;
};

// The box at fault, named by its column.
enum class ProfileField {
    None,
    Printer,
    Width,
    TitleSize,
    ContentSize,
    Top,
    TitleLeft,
    SubtitleLeft,
    ContentLeft,
    LineGap
};

struct ProfileCheck {
    ProfileField field = ProfileField::None;
    QString message;
    bool ok() const { return field == ProfileField::None; }
};

// The first fault of an edit, in this order: a number box that is no number (top margin, title,
// subtitle and content margins, line gap); a top margin below 0; a line gap of 0 or less; a number
// outside -655..655, which the tickets cannot place (the left margins may be negative); a paper width other
// than "58" or "80"; a title or content size that is no number from 4 to 72 points; no printer. Font names
// and styles are free text.
ProfileCheck ValidatePrinterProfile(const PrinterProfileEdit &edit);

// Checks the edit, then writes it into the profile with that key in one update (the name and the
// key stay). Answers "OK", the check's message, or the status of a failed update. A profile that
// another station deleted meanwhile changes no row, and that is no failure.
QString SavePrinterProfile(const QString &key, const PrinterProfileEdit &edit);

} // namespace lumora::printhub
