#include "printhub/printerprofiles.h"

#include "db/connection.h"
#include "db/status.h"
#include "print/ticketcanvas.h"

#include <array>

namespace lumora::printhub {

namespace {

struct NumberBox {
    ProfileField field;
    QString label;
    QString PrinterProfileEdit::*text;
};

const std::array<NumberBox, 5> &NumberBoxes() {
    static const std::array<NumberBox, 5> boxes = {{
        {ProfileField::Top, QStringLiteral("单据上边距"), &PrinterProfileEdit::prtop1},
        {ProfileField::TitleLeft, QStringLiteral("大标题左边距"), &PrinterProfileEdit::prleft_title1},
        {ProfileField::SubtitleLeft, QStringLiteral("小标题左边距"), &PrinterProfileEdit::prleft_title2},
        {ProfileField::ContentLeft, QStringLiteral("内容左边距"), &PrinterProfileEdit::prleft_content},
        {ProfileField::LineGap, QStringLiteral("内容行间距"), &PrinterProfileEdit::prhjj},
    }};
    return boxes;
}

// A margin as typed, in hundredths; nullopt when the text is no decimal number. Many integer digits
// are read, so that a large number is refused as out of range rather than as no number.
std::optional<std::int64_t> MarginUnits(const QString &text) {
    return db::decimal::ParseUnits(text.trimmed(), 2, 16);
}

// A font size the tickets can apply: a number the font setter reads, from 4 to 72 points.
bool IsFontSize(const QString &text) {
    const QString trimmed = text.trimmed();
    bool plain = false;
    trimmed.toDouble(&plain);
    const auto units = db::decimal::ParseUnits(trimmed, 2, 6);
    return plain && units && *units >= kSmallestFontPoints * 100 && *units <= kLargestFontPoints * 100;
}

} // namespace

std::shared_ptr<db::RecordSet> LoadPrinterProfiles(QString *status) {
    return db::QueryRows(
        QStringLiteral(
            "SELECT prname, prprinter, prwidth, przidong, prqiezhitype, prfont_title, prfont_content, "
            "prfontsize_title, prfontsize_content, prfonttype_title, prfonttype_content, prrfnbr, "
            "prtop1, prleft_title1, prleft_title2, prleft_content, prhjj "
            "FROM kovarin_printer ORDER BY prrfnbr"),
        {}, status);
}

ProfileCheck ValidatePrinterProfile(const PrinterProfileEdit &edit) {
    for (const NumberBox &box : NumberBoxes())
        if (!MarginUnits(edit.*box.text))
            return {box.field, box.label + QStringLiteral("内容不是数字！")};
    // A ticket starts at its top margin and steps down by the line gap: a margin above the paper's
    // edge cuts off its first lines, and a gap of nothing or less prints every line over the last.
    if (*MarginUnits(edit.prtop1) < 0)
        return {ProfileField::Top, QStringLiteral("单据上边距不能小于0！")};
    // The tickets take the gap to the nearest whole unit (a half to the even one): 0.5 and less is none.
    if (*MarginUnits(edit.prhjj) <= 50)
        return {ProfileField::LineGap, QStringLiteral("内容行间距必须大于0！")};
    const std::int64_t limit = print::kMarginUnitLimit * 100;
    for (const NumberBox &box : NumberBoxes()) {
        const std::int64_t units = *MarginUnits(edit.*box.text);
        if (units < -limit || units > limit)
            return {box.field,
                    box.label + QStringLiteral("超出范围（-%1 到 %1）！").arg(print::kMarginUnitLimit)};
    }
    if (!kPaperWidths.contains(edit.prwidth.trimmed()))
        return {ProfileField::Width, QStringLiteral("纸宽只能是58或80！")};
    if (!IsFontSize(edit.prfontsize_title))
        return {ProfileField::TitleSize, QStringLiteral("标题字号不是有效的字号！")};
    if (!IsFontSize(edit.prfontsize_content))
        return {ProfileField::ContentSize, QStringLiteral("内容字号不是有效的字号！")};
    if (edit.prprinter.trimmed().isEmpty())
        return {ProfileField::Printer, QStringLiteral("请选择实际打印机！")};
    // A file printer writes only inside the program folder; saying so here spares a failed ticket.
    if (print::PainterCanvas::IsPdfFolder(edit.prprinter) && !edit.prprinter.mid(4).trimmed().isEmpty() &&
        print::PainterCanvas::PdfFolder(edit.prprinter).isEmpty())
        return {ProfileField::Printer, print::PdfFolderOutsideMessage(edit.prprinter)};
    return {};
}

QString SavePrinterProfile(const QString &key, const PrinterProfileEdit &edit) {
    const ProfileCheck check = ValidatePrinterProfile(edit);
    if (!check.ok())
        return check.message;
    QVariantList values = {
        edit.prprinter,        edit.prwidth,           edit.przidong,         edit.prqiezhitype,
        edit.prfont_title,     edit.prfont_content,    edit.prfontsize_title, edit.prfontsize_content,
        edit.prfonttype_title, edit.prfonttype_content};
    for (const NumberBox &box : NumberBoxes())
        values << MarginNumber::FromUnits(*MarginUnits(edit.*box.text)).bound();
    values << key;
    // A profile deleted meanwhile matches no row: nothing is written, and nothing is reported.
    return db::Write(
               QStringLiteral("UPDATE kovarin_printer SET prprinter = ?, prwidth = ?, przidong = ?, "
                              "prqiezhitype = ?, prfont_title = ?, prfont_content = ?, "
                              "prfontsize_title = ?, prfontsize_content = ?, prfonttype_title = ?, "
                              "prfonttype_content = ?, prtop1 = ?, prleft_title1 = ?, prleft_title2 = ?, "
                              "prleft_content = ?, prhjj = ? WHERE prrfnbr = ?"),
               values)
        .status;
}

} // namespace lumora::printhub
