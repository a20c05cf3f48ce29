#include "print/pdfticket.h"

#include "db/gbk.h"

#include <QHash>
#include <QVector>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>

namespace lumora::print {

namespace {

constexpr double kPointsPerTwip = 1.0 / 20.0;
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// The reader's own font for a family of the profiles; an unknown family prints as 宋体.
QByteArray BaseFontOf(const QString &family) {
    if (family == QStringLiteral("黑体"))
        return "STHeiti-Regular";
    if (family == QStringLiteral("楷体"))
        return "STKaiti-Regular";
    return "STSong-Light";
}

QByteArray Number(double value) {
    // Two decimals are finer than any printer dot; no exponent, no "-0".
    const double rounded = std::round(value * 100.0) / 100.0;
    QByteArray text = QByteArray::number(rounded == 0 ? 0.0 : rounded, 'f', 2);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

// Whether the readers' Chinese fonts have the character: ASCII and the two-byte GBK area, which lies
// in the basic plane. Each answer is worked out once and kept for every thread: two threads asking at
// the same moment both work it out and store the same answer.
bool InFonts(char32_t c) {
    if (c >= 0x20 && c < 0x7f)
        return true;
    if (c > 0xffff)
        return false;
    enum : std::uint8_t { Unknown, Has, Lacks };
    static std::array<std::atomic<std::uint8_t>, 0x10000> known{};
    std::atomic<std::uint8_t> &entry = known[c];
    std::uint8_t answer = entry.load(std::memory_order_relaxed);
    if (answer == Unknown) {
        answer = db::GbkCode(c) >= 0 ? Has : Lacks;
        entry.store(answer, std::memory_order_relaxed);
    }
    return answer == Has;
}

// The text as the font's encoding reads it: UTF-16, big-endian, in hexadecimal. A character the
// fonts lack prints as "?", so the characters after it keep their places.
QByteArray Utf16Hex(const QString &text) {
    QByteArray bytes;
    bytes.reserve(text.size() * 4 + 2);
    bytes += '<';
    for (const char32_t c : text.toUcs4()) {
        const char16_t u = InFonts(c) ? static_cast<char16_t>(c) : u'?';
        bytes += QByteArray::number(u >> 8 & 0xff, 16).rightJustified(2, '0');
        bytes += QByteArray::number(u & 0xff, 16).rightJustified(2, '0');
    }
    bytes += '>';
    return bytes;
}

class PdfFile {
public:
    // Adds an object and answers its number; objects are numbered from 1 in the order added.
    int add(const QByteArray &body) {
        objects_ << body;
        return static_cast<int>(objects_.size());
    }
    void set(int number, const QByteArray &body) { objects_[number - 1] = body; }
    int reserve() { return add(QByteArray()); }

    QByteArray bytes(int root) const {
        QByteArray out("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
        QVector<qsizetype> offsets;
        for (int i = 0; i < objects_.size(); ++i) {
            offsets << out.size();
            out += QByteArray::number(i + 1) + " 0 obj\n" + objects_[i] + "\nendobj\n";
        }
        const qsizetype xref = out.size();
        out += "xref\n0 " + QByteArray::number(objects_.size() + 1) + "\n0000000000 65535 f \n";
        for (qsizetype offset : offsets)
            out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        out += "trailer\n<< /Size " + QByteArray::number(objects_.size() + 1) + " /Root " +
               QByteArray::number(root) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return out;
    }

private:
    QVector<QByteArray> objects_;
};

// A Type 0 font over a CID font of the Adobe-GB1 collection, with the reader's own glyphs. Latin
// characters take half the width of a Chinese one.
int AddFont(PdfFile &pdf, const QByteArray &baseFont) {
    const int descriptor =
        pdf.add("<< /Type /FontDescriptor /FontName /" + baseFont +
                " /Flags 6 /FontBBox [-25 -254 1000 880] /ItalicAngle 0 /Ascent 880 /Descent -120 "
                "/CapHeight 880 /StemV 93 >>");
    const int cidFont = pdf.add("<< /Type /Font /Subtype /CIDFontType0 /BaseFont /" + baseFont +
                                " /CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) /Supplement 4 >> "
                                "/FontDescriptor " +
                                QByteArray::number(descriptor) + " 0 R /DW 1000 /W [1 95 500] >>");
    return pdf.add("<< /Type /Font /Subtype /Type0 /BaseFont /" + baseFont +
                   " /Encoding /UniGB-UTF16-H /DescendantFonts [" + QByteArray::number(cidFont) + " 0 R] >>");
}

} // namespace

QByteArray TicketPdf(const TicketDrawing &drawing, double pageLengthMm, const AscentOf &ascentTwips) {
    PdfFile pdf;
    const int catalog = pdf.reserve();
    const int pages = pdf.reserve();
    const int page = pdf.reserve();
    const double width = drawing.paperMillimetres * kPointsPerMillimetre;
    const double height = pageLengthMm * kPointsPerMillimetre;

    QHash<QByteArray, QByteArray> fontNames; // base font -> resource name
    QByteArray resources;
    QByteArray content("0 g 0 G\n");
    for (const CanvasItem &item : drawing.items) {
        const double x = item.x * kPointsPerTwip;
        if (item.kind == CanvasItem::Kind::Bar) {
            content += Number(x) + ' ' + Number(height - (item.y + item.height) * kPointsPerTwip) + ' ' +
                       Number(item.width * kPointsPerTwip) + ' ' + Number(item.height * kPointsPerTwip) +
                       " re f\n";
            continue;
        }
        if (item.text.isEmpty())
            continue;
        const QByteArray baseFont = BaseFontOf(item.font.family);
        QByteArray name = fontNames.value(baseFont);
        if (name.isEmpty()) {
            name = "F" + QByteArray::number(fontNames.size() + 1);
            fontNames.insert(baseFont, name);
            resources += '/' + name + ' ' + QByteArray::number(AddFont(pdf, baseFont)) + " 0 R ";
        }
        const double size = item.font.points;
        const double baseline = height - (item.y + ascentTwips(item.font)) * kPointsPerTwip;
        content += "BT /" + name + ' ' + Number(size) + " Tf ";
        // Bold: the outline stroked as well as filled; italic: the text slanted by a twelfth turn.
        if (item.font.bold)
            content += "2 Tr " + Number(size * 0.04) + " w ";
        content += "1 0 " + QByteArray(item.font.italic ? "0.21" : "0") + " 1 " + Number(x) + ' ' +
                   Number(baseline) + " Tm " + Utf16Hex(item.text) + " Tj ET\n";
    }
    const int stream =
        pdf.add("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream");
    pdf.set(page, "<< /Type /Page /Parent " + QByteArray::number(pages) + " 0 R /MediaBox [0 0 " +
                      Number(width) + ' ' + Number(height) + "] /Resources << /Font << " + resources +
                      ">> >> /Contents " + QByteArray::number(stream) + " 0 R >>");
    pdf.set(pages, "<< /Type /Pages /Kids [" + QByteArray::number(page) + " 0 R] /Count 1 >>");
    pdf.set(catalog, "<< /Type /Catalog /Pages " + QByteArray::number(pages) + " 0 R >>");
    return pdf.bytes(catalog);
}

} // namespace lumora::print
