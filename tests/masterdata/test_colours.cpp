// Colour texts read, the system colours, and 取色板 driven as a user drives it.
#include "masterdata/colourpicker.h"
#include "platform/colours.h"
#include "platform/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lumora::masterdata;
using namespace lumora::platform;

namespace {

// The exact form the picker writes: "&H", eight upper-case digits, "&".
bool IsColourText(const QString &text) {
    // The pattern is compiled on the first call and kept for the later ones. It is stricter than
    // ColourValue: "&hff&" reads as 255 there but fails here, being lower case and short.
    static const QRegularExpression form(QStringLiteral("^&H[0-9A-F]{8}&$"));
    return form.match(text).hasMatch();
}

} // namespace

// Each text is checked for its form and for its value. 0x8000000F and 0xFFFFFFFF have the top bit
// set, so the value has to be read as an unsigned 32-bit number.
TEST(ColourTexts, TheStoredFormReadsAsItsValue) {
    struct Case {
        quint32 value;
        const char *text;
    } cases[] = {
        {0x000000FF, "&H000000FF&"}, {0x00FFFFFF, "&H00FFFFFF&"}, {0, "&H00000000&"},
        {0x00C0E0FF, "&H00C0E0FF&"}, {0x8000000F, "&H8000000F&"}, {0xFFFFFFFF, "&HFFFFFFFF&"},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(IsColourText(QString::fromLatin1(c.text))) << c.text;
        // ColourValue answers an optional, and comparing that with a plain number holds only when
        // a value is present. So "&H00000000&" must give a present 0, not an empty answer.
        EXPECT_EQ(ColourValue(QString::fromLatin1(c.text)), c.value) << c.text;
    }
}

// Reading and the stored form are two questions: a text may be readable without being in the form
// the picker writes, so each row states both answers.
TEST(ColourTexts, ReadAsTheTableMapReadsThem) {
    struct Case {
        const char *text;
        std::optional<quint32> value;
        bool exactForm;
    } cases[] = {
        {"&H000000FF&", 0xFF, true},
        {" &H8000000F& ", 0x8000000F, false}, // blanks around: read, but not the stored form
        {"&hff&", 0xFF, false},               // short and lower case: read as a hexadecimal number
        {"&H00c0c0ff&", 0xC0C0FF, false},
        {"", std::nullopt, false},
        {"   ", std::nullopt, false},
        {"&H&", std::nullopt, false},
        {"&H000000FF", std::nullopt, false},
        {"H000000FF&", std::nullopt, false},
        {"#FF0000", std::nullopt, false},
        {"&H0000GGFF&", std::nullopt, false},
        {"&H1000000FF&", std::nullopt, false}, // nine digits
        {"&H-00000FF&", std::nullopt, false},
        {"red", std::nullopt, false},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(ColourValue(text), c.value) << c.text;
        EXPECT_EQ(IsColourText(text), c.exactForm) << c.text;
    }
}

TEST(ColourTexts, PaintedColours) {
    // Five roles get five different colours, so a system colour mapped to the wrong role shows up
    // as a wrong result. They are set in the Active group, which is the group a fresh palette
    // answers from.
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Midlight, QColor(4, 5, 6));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(7, 8, 9));
    palette.setColor(QPalette::Active, QPalette::ToolTipBase, QColor(10, 11, 12));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(13, 14, 15));
    // The lowest byte is red and the third is blue: 0x0080C0FF has FF, C0, 80 from the low end up,
    // which gives 255, 192, 128. A top byte of 80 makes the rest an index into the system colours,
    // so 0x8000000F asks for number 15; a top byte of 01 gives no colour.
    struct Case {
        const char *text;
        std::optional<QColor> colour;
    } cases[] = {
        {"&H000000FF&", QColor(255, 0, 0)},
        {"&H00FF0000&", QColor(0, 0, 255)},
        {"&H0080C0FF&", QColor(255, 192, 128)},
        {"&H8000000F&", QColor(1, 2, 3)},    // button face
        {"&H80000000&", QColor(4, 5, 6)},    // scroll bars
        {"&H80000005&", QColor(7, 8, 9)},    // window background
        {"&H80000018&", QColor(10, 11, 12)}, // tooltip background
        {"&H8000000D&", QColor(13, 14, 15)}, // selected item background
        {"&H80000019&", std::nullopt},       // 25: not a screen element
        {"&H8000001F&", std::nullopt},       // 31: beyond the table
        {"&H80000100&", std::nullopt},
        {"&H01000000&", std::nullopt},
        {"", std::nullopt},
        {"&HZZ&", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ColourOfText(QString::fromLatin1(c.text), palette), c.colour) << c.text;
    // Both ends of the table count: 0 and 30 have a role, and 25 is the one gap between them.
    // Number 31 is covered above through its text.
    for (int index = 0; index <= 30; ++index)
        EXPECT_EQ(SystemColourRoleOf(index).has_value(), index != 25) << index;
}

namespace {

// Finds a button by its object name, letter case included. A missing one is reported with EXPECT,
// as ASSERT cannot be used in a function that returns a value, so the caller still gets the null.
QAbstractButton *button(QWidget *picker, const char *name) {
    auto *b = picker->findChild<QAbstractButton *>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

// Runs PickColour, and once the dialog is up clicks `clicks` in order, then ends it by `close`:
// "确认", "取消" or "box" (the window's close box).
QString pickBy(QStringList clicks, QString close, QString *textSeen = nullptr) {
    // The timer is queued before PickColour is called, because that call returns only when the
    // dialog has ended; the clicks therefore run inside the dialog's own event loop. The lambda
    // copies its arguments, but textSeen stays a pointer to the caller's variable.
    QTimer::singleShot(0, [=] {
        QWidget *picker = QApplication::activeModalWidget();
        if (!picker || picker->objectName() != QStringLiteral("取色板")) {
            ADD_FAILURE() << "取色板 is not up";
            // Some other modal window is closed here, since leaving it open would keep the test
            // waiting for a user.
            if (picker)
                picker->close();
            return;
        }
        auto *text = picker->findChild<QLineEdit *>("Text1");
        // Checked on every run, so a text left over from the dialog before would fail the next
        // one.
        EXPECT_TRUE(text->text().isEmpty());
        for (const QString &name : clicks)
            QTest::mouseClick(button(picker, name.toLatin1().constData()), Qt::LeftButton);
        // Taken while the dialog is still up and before it is ended, so the clicked text is known
        // even when the answer is empty.
        if (textSeen)
            *textSeen = text->text();
        if (close == "确认")
            QTest::mouseClick(button(picker, "command3"), Qt::LeftButton);
        else if (close == "取消")
            QTest::mouseClick(button(picker, "Command2"), Qt::LeftButton);
        else
            picker->close();
    });
    return PickColour();
}

} // namespace

// With several clicks the last one counts: Command7, Command25 and Command44 in turn return the
// text of Command44. Confirming without a click returns an empty text, as do cancelling and the
// close box.
TEST(ColourPickerDialog, ReturnsTheLastColourClickedOnlyOnConfirm) {
    struct Case {
        QStringList clicks;
        QString close;
        QString returns;
    } cases[] = {
        {{}, "确认", ""},
        {{"Command7"}, "确认", "&H000000FF&"},
        {{"Command7", "Command25", "Command44"}, "确认", "&H00000000&"},
        {{"Command1"}, "确认", "&H8000000F&"},
        {{"Command29"}, "确认", "&H8000000F&"},
        {{"Command35"}, "确认", "&H00FFFFFF&"},
        {{"Command4"}, "确认", "&H80000018&"},
        {{"Command7", "Command8"}, "取消", ""},
        {{"Command7"}, "box", ""},
        {{}, "取消", ""},
    };
    for (const Case &c : cases) {
        QString seen;
        EXPECT_EQ(pickBy(c.clicks, c.close, &seen), c.returns) << c.clicks.join(',').toStdString();
        // The clicks did reach the text box, so an empty answer after "取消" or the close box comes
        // from how the dialog ended and not from a click that missed.
        if (!c.clicks.isEmpty()) {
            EXPECT_FALSE(seen.isEmpty());
        }
    }
    // A pick does not survive into the next one: the next dialog opens empty (checked in pickBy).
    EXPECT_EQ(pickBy({"Command9"}, "确认"), "&H00000040&");
    EXPECT_EQ(pickBy({}, "确认"), "");
}

TEST(ColourPickerDialog, ControlsAndPalette) {
    // Built directly and not through PickColour, so the controls can be read without a modal loop
    // running.
    ColourPicker picker;
    EXPECT_EQ(picker.windowTitle(), "取色板");
    EXPECT_EQ(picker.findChild<QLabel *>("Label1")->text(), "取色");
    EXPECT_TRUE(picker.findChild<QLineEdit *>("Text1")->isReadOnly());
    EXPECT_EQ(picker.findChild<QPushButton *>("command3")->text(), "确认");
    EXPECT_EQ(picker.findChild<QPushButton *>("Command2")->text(), "取消");

    // Every colour button once, all texts in the stored form; 41 different texts.
    const auto &palette = PickerPalette();
    // The number of entries is settled first, since the set sizes further down are compared with
    // it.
    ASSERT_EQ(palette.size(), 42);
    QSet<QString> names, texts;
    QSet<std::pair<int, int>> places;
    for (const PaletteButton &entry : palette) {
        names.insert(entry.name);
        texts.insert(entry.returns);
        places.insert({entry.row, entry.column});
        EXPECT_TRUE(IsColourText(entry.returns)) << entry.name;
        auto *b = button(&picker, entry.name);
        ASSERT_NE(b, nullptr);
        // No caption may cover the middle of a button, where the colour is read further down.
        EXPECT_TRUE(b->text().isEmpty());
        // Below the top line, in a grid: the further right or down, the further on screen.
        EXPECT_EQ(b->x(), 20 + 40 * entry.column) << entry.name;
        EXPECT_EQ(b->y(), 64 + 24 * entry.row) << entry.name;
    }
    EXPECT_EQ(names.size(), 42);
    EXPECT_EQ(places.size(), 42);
    EXPECT_EQ(texts.size(), 41);
    EXPECT_TRUE(names.contains("Command1") && names.contains("Command4") && names.contains("Command44"));
    // Command2 is the cancel button, so a colour button of that name would make the search by name
    // ambiguous.
    EXPECT_FALSE(names.contains("Command2") || names.contains("Command3"));

    // Command1 and Command29 return the same text but show different colours.
    picker.show();
    // Lets the event loop handle the showing of the window before the picture is taken.
    QTest::qWait(20);
    const QImage image = picker.grab().toImage();
    auto middle = [&](const char *name) {
        QWidget *b = button(&picker, name);
        // The button's geometry is in logical units while the image is in device pixels: at a
        // ratio of 2 the middle (40, 76) is read at pixel (80, 152). geometry() is relative to the
        // parent, so the buttons have to lie directly in the picker.
        return image.pixelColor(b->geometry().center() * image.devicePixelRatio()).rgb();
    };
    // The system colours are compared with the picker's own palette, as they differ between
    // styles; the plain colours below have fixed values.
    EXPECT_EQ(middle("Command1"), picker.palette().color(QPalette::Midlight).rgb());
    EXPECT_EQ(middle("Command29"), picker.palette().color(QPalette::Button).rgb());
    EXPECT_NE(middle("Command1"), middle("Command29"));
    EXPECT_EQ(middle("Command35"), picker.palette().color(QPalette::Base).rgb());
    EXPECT_EQ(middle("Command7"), qRgb(255, 0, 0));
    EXPECT_EQ(middle("Command25"), qRgb(0, 0, 255));
    EXPECT_EQ(middle("Command10"), qRgb(255, 224, 192));
}

TEST(ColourPickerDialog, PictureForAReviewer) {
    const QString folder = QStringLiteral(LUMORA_SCREENSHOT_DIR);
    // mkpath also creates missing parent folders and succeeds when the folder is already there.
    QDir().mkpath(folder);
    ColourPicker picker;
    picker.show();
    // One colour is clicked first, so the picture shows the dialog with a text chosen.
    QTest::mouseClick(picker.findChild<QAbstractButton *>("Command11"), Qt::LeftButton);
    QTest::qWait(50);
    // The test checks that the picture could be saved; what it shows is left to a person.
    EXPECT_TRUE(lumora::platform::SaveWindowPicture(&picker, folder + "/masterdata-colours.png"));
}
