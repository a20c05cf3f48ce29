/*
 * Builds the small widgets the forms are made of and works out how narrow an edit box or a button
 * may get. The builders give a new widget its object name, by which findChild reaches it, and hand
 * it to the parent, which deletes it with itself; with a null parent the caller owns it. The
 * widths are taken once from the font, style and text of the moment, so a later change to one of
 * these needs another call.
 */
#include "platform/controls.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHBoxLayout>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimeEdit>
#include <QToolButton>
#include <algorithm>

namespace lumora::platform {

QLabel *NamedLabel(const QString &objectName, const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

QPushButton *NamedButton(const QString &objectName, const QString &caption, QWidget *parent) {
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    return button;
}

QLineEdit *NamedBox(const QString &objectName, QWidget *parent) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(objectName);
    return box;
}

// A QMdiSubWindow closes its inner widget first and stays open if that refuses, so the form's
// closeEvent is still asked. form must not be null.
void CloseForm(QWidget *form) {
    if (form->parentWidget() && form->parentWidget()->inherits("QMdiSubWindow"))
        form->parentWidget()->close();
    else
        form->close();
}

QDateEdit *NamedDateBox(const QString &objectName, QWidget *parent) {
    auto *box = new QDateEdit(parent);
    box->setObjectName(objectName);
    box->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    box->setCalendarPopup(true);
    return box;
}

QTimeEdit *NamedTimeBox(const QString &objectName, QWidget *parent) {
    auto *box = new QTimeEdit(parent);
    box->setObjectName(objectName);
    box->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return box;
}

void FitBoxToText(QLineEdit *box, const QString &text) {
    box->setMinimumWidth(BoxWidthForText(box, text));
}

int BoxWidthForText(const QLineEdit *box, const QString &text) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = box->textMargins(), contents = box->contentsMargins();
    // The line edit's own margin of 2 pixels on each side, and one for the cursor.
    const int inner = box->fontMetrics().horizontalAdvance(text) + 2 * 2 + 1 + margins.left() +
                      margins.right() + contents.left() + contents.right();
    const QSize outer = box->style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                       QSize(inner, box->sizeHint().height()), box);
    // The greater of a sum done by hand and the style's own answer, for a style that adds less
    // than the frame. With 100 pixels of text, no margins and a 2-pixel frame, inner is 105 and
    // the first figure 109.
    return std::max(inner + 2 * option.lineWidth, outer.width());
}

void LetButtonNarrowToCaption(QPushButton *button) {
    const QStyle *style = button->style();
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                       style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    // The "&" marks the shortcut letter and is not drawn, so it takes no width. In a layout, a
    // minimum set by hand replaces the button's minimum size hint: a 28-pixel caption with metrics
    // of 4 and 2 gives 28 + 2 * 6 = 40.
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QString(button->text()).remove('&')) +
                            2 * margin);
}

QComboBox *NamedList(const QString &objectName, QWidget *parent) {
    auto *list = new QComboBox(parent);
    list->setObjectName(objectName);
    return list;
}

QToolButton *NamedArrow(const QString &objectName, Qt::ArrowType arrow, QWidget *parent) {
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QPushButton *AddConfirmRow(QDialog *dialog, QBoxLayout *layout, const QString &okName,
                           const QString &cancelName) {
    auto *row = new QHBoxLayout;
    row->addStretch();
    QPushButton *ok = NamedButton(okName, QStringLiteral("确认"), dialog);
    QPushButton *cancel = NamedButton(cancelName, QStringLiteral("取消"), dialog);
    ok->setDefault(true);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    // reject is virtual, so a dialog's own override runs here; "确认" has no handler until the
    // caller connects the returned button.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

} // namespace lumora::platform
