#pragma once
// 取色板: the small modal dialog that offers 42 fixed colours as painted buttons and hands the
// chosen one back as a colour text (see colours.h). The table-layout scheme editors open it from
// the "..." beside each colour field and put the returned text into the field as it is.
#include <QDialog>
#include <QString>
#include <QVector>

class QLineEdit;

namespace lumora::masterdata {

// One colour button: its control name, where it stands, what it shows and what a click returns.
// `paintedSystem` >= 0 paints system colour `paintedSystem`; otherwise `paintedRgb` is painted.
struct PaletteButton {
    const char *name;
    int row;    // 0..5
    int column; // 0..6
    int paintedSystem;
    quint32 paintedRgb; // 00BBGGRR, when paintedSystem < 0
    const char *returns;
};
// The 42 buttons, rows top to bottom, columns left to right.
const QVector<PaletteButton> &PickerPalette();

// (No Q_OBJECT: the dialog declares no signals or slots of its own.)
class ColourPicker : public QDialog {
public:
    explicit ColourPicker(QWidget *parent = nullptr);
    // The result of this pick: the trimmed text of Text1 after "确认", empty otherwise.
    QString result() const { return result_; }

protected:
    void reject() override;

private:
    void confirm();
    void cancel();

    QLineEdit *text_ = nullptr;
    QString result_;
};

// Shows 取色板 modally, afresh, and returns the colour text picked with "确认": the last colour
// button clicked, or the empty text when none was; "取消" and the close box return the empty text.
QString PickColour(QWidget *parent = nullptr);

} // namespace lumora::masterdata
