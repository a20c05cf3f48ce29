/*
 * Builds a fixed-size dialog from a constant table of colours and returns the text that belongs to
 * the chosen one. A click on a swatch only writes its text into the read-only box; confirm()
 * copies the box into result_ and closes, while every way of cancelling empties both. PickColour()
 * runs one such dialog from start to end and reads result_ afterwards. What a swatch paints and
 * what it returns are separate values of its table entry.
 */
#include "masterdata/colourpicker.h"

#include "platform/colours.h"
#include "platform/controls.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace lumora::masterdata {

using namespace lumora::platform;

namespace {

constexpr int kTwipsPerPixel = 15;
// The positions below are given in twips and divide by 15 without remainder, for example 4785 to
// 319 pixels. A new position that is no multiple of 15 would be cut down to the whole pixel.
int px(int twips) {
    return twips / kTwipsPerPixel;
}

// A button with no caption that shows its colour over its whole face, sunk while pressed.
class ColourSwatch : public QAbstractButton {
public:
    ColourSwatch(const PaletteButton &entry, QWidget *parent) : QAbstractButton(parent), entry_(entry) {
        setObjectName(QString::fromLatin1(entry.name));
        // Takes the focus by Tab as well as by click; paintEvent shows it with a dotted frame.
        setFocusPolicy(Qt::StrongFocus);
    }
    QColor colour() const {
        // An entry with paintedSystem of 0 or more is turned into a flagged system colour number,
        // so 0 is a valid system colour and only a negative number selects paintedRgb. The
        // widget's palette is passed along to resolve it, and black is painted if no colour comes
        // back.
        const quint32 value = entry_.paintedSystem >= 0 ? (kSystemColourFlag | quint32(entry_.paintedSystem))
                                                        : entry_.paintedRgb;
        return ColourOfValue(value, palette()).value_or(QColor(Qt::black));
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        const QRect r = rect();
        p.fillRect(r, colour());
        const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Shadow);
        // Swapping the light and dark edges while the button is held makes the face look sunk; the
        // fill stays the same, so the colour can still be judged.
        const bool down = isDown();
        p.setPen(down ? dark : light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(down ? light : dark);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        if (hasFocus()) {
            p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
            // drawRect with a one-pixel pen reaches one pixel beyond the rectangle's width and
            // height, hence -4 against 3. On a swatch 41 pixels wide the frame runs from 3 to 37
            // and leaves three pixels free on either side.
            p.drawRect(r.adjusted(3, 3, -4, -4));
        }
    }

private:
    PaletteButton entry_;
};

} // namespace

// Built on the first call and shared from then on, so the returned reference stays valid. In the
// byte order used here 0x0000FF is red and 0xFF0000 blue. The returned text can't be derived from
// the painted colour: Command35 paints system colour 5 but returns the fixed &H00FFFFFF&.
const QVector<PaletteButton> &PickerPalette() {
    // RGB values are 00BBGGRR.
    static const QVector<PaletteButton> palette = {
        {"Command1", 0, 0, 0, 0, "&H8000000F&"},          {"Command32", 0, 1, 1, 0, "&H80000001&"},
        {"Command33", 0, 2, 2, 0, "&H80000002&"},         {"Command34", 0, 3, 3, 0, "&H80000003&"},
        {"Command35", 0, 4, 5, 0, "&H00FFFFFF&"},         {"Command36", 0, 5, 6, 0, "&H80000006&"},
        {"Command37", 0, 6, 10, 0, "&H8000000A&"},        {"Command26", 1, 0, 11, 0, "&H8000000B&"},
        {"Command27", 1, 1, 12, 0, "&H8000000C&"},        {"Command28", 1, 2, 13, 0, "&H8000000D&"},
        {"Command29", 1, 3, 15, 0, "&H8000000F&"},        {"Command30", 1, 4, 19, 0, "&H80000013&"},
        {"Command31", 1, 5, 21, 0, "&H80000015&"},        {"Command4", 1, 6, 24, 0, "&H80000018&"},
        {"Command5", 2, 0, -1, 0xC0C0FF, "&H00C0C0FF&"},  {"Command6", 2, 1, -1, 0x8080FF, "&H008080FF&"},
        {"Command7", 2, 2, -1, 0x0000FF, "&H000000FF&"},  {"Command8", 2, 3, -1, 0x0000C0, "&H000000C0&"},
        {"Command9", 2, 4, -1, 0x000040, "&H00000040&"},  {"Command10", 2, 5, -1, 0xC0E0FF, "&H00C0E0FF&"},
        {"Command11", 2, 6, -1, 0x80C0FF, "&H0080C0FF&"}, {"Command12", 3, 0, -1, 0x0080FF, "&H000080FF&"},
        {"Command13", 3, 1, -1, 0x0040C0, "&H000040C0&"}, {"Command14", 3, 2, -1, 0x80FFFF, "&H0080FFFF&"},
        {"Command15", 3, 3, -1, 0x00C0C0, "&H0000C0C0&"}, {"Command16", 3, 4, -1, 0x004040, "&H00004040&"},
        {"Command17", 3, 5, -1, 0xC0FFC0, "&H00C0FFC0&"}, {"Command18", 3, 6, -1, 0x80FF80, "&H0080FF80&"},
        {"Command19", 4, 0, -1, 0x008000, "&H00008000&"}, {"Command20", 4, 1, -1, 0xFFFFC0, "&H00FFFFC0&"},
        {"Command21", 4, 2, -1, 0xC0C000, "&H00C0C000&"}, {"Command22", 4, 3, -1, 0x808000, "&H00808000&"},
        {"Command23", 4, 4, -1, 0xFFC0C0, "&H00FFC0C0&"}, {"Command24", 4, 5, -1, 0xFF8080, "&H00FF8080&"},
        {"Command25", 4, 6, -1, 0xFF0000, "&H00FF0000&"}, {"Command38", 5, 0, -1, 0x800000, "&H00800000&"},
        {"Command39", 5, 1, -1, 0x400000, "&H00400000&"}, {"Command40", 5, 2, -1, 0xFFC0FF, "&H00FFC0FF&"},
        {"Command41", 5, 3, -1, 0xC000C0, "&H00C000C0&"}, {"Command42", 5, 4, -1, 0x400040, "&H00400040&"},
        {"Command43", 5, 5, -1, 0x404040, "&H00404040&"}, {"Command44", 5, 6, -1, 0x000000, "&H00000000&"},
    };
    return palette;
}

ColourPicker::ColourPicker(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("取色板"));
    setWindowTitle(QStringLiteral("取色板"));
    setModal(true);
    setFixedSize(px(4785), px(3420));

    auto *label = platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("取色"), this);
    label->setGeometry(px(300), px(300), px(540), px(360));

    text_ = platform::NamedBox(QStringLiteral("Text1"), this);
    // Nobody can type here, so the box holds either nothing or the text of a palette entry.
    text_->setReadOnly(true);
    text_->setGeometry(px(840), px(270), px(1800), px(360));

    auto *ok = platform::NamedButton(QStringLiteral("command3"), QStringLiteral("确认"), this);
    ok->setGeometry(px(2760), px(255), px(915), px(390));
    connect(ok, &QPushButton::clicked, this, &ColourPicker::confirm);

    auto *no = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("取消"), this);
    no->setGeometry(px(3735), px(255), px(915), px(390));
    connect(no, &QPushButton::clicked, this, &ColourPicker::cancel);

    for (const PaletteButton &entry : PickerPalette()) {
        auto *swatch = new ColourSwatch(entry, this);
        // Swatches stand 40 pixels apart but are 41 wide, and 24 apart but 25 high, so neighbours
        // share their edge line. The last one, column 6 of row 5, starts at 260, 184 and ends
        // inside the 319 by 228 dialog.
        swatch->setGeometry(px(300 + 600 * entry.column), px(960 + 360 * entry.row), px(615), px(375));
        const QString returns = QString::fromLatin1(entry.returns);
        // A click does not close the dialog; a later click replaces the text.
        connect(swatch, &QAbstractButton::clicked, this, [this, returns] { text_->setText(returns); });
    }
}

void ColourPicker::confirm() {
    // An empty box is accepted too, so the caller gets the same empty text as after a cancel.
    result_ = text_->text().trimmed();
    accept();
}

void ColourPicker::cancel() {
    text_->clear();
    result_.clear();
    // The base version must be named: a plain reject() would reach the override below, which calls
    // cancel() again without end.
    QDialog::reject();
}

void ColourPicker::reject() {
    // Escape and the close box (QDialog turns a close into reject): no colour.
    cancel();
}

QString PickColour(QWidget *parent) {
    ColourPicker picker(parent);
    // The return code of exec() isn't needed, since result_ is empty after a cancel. The result()
    // read next is the picker's own text, which hides the integer result() of QDialog.
    picker.exec();
    return picker.result();
}

} // namespace lumora::masterdata
