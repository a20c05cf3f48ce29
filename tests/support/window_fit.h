#pragma once
// Whether a window fits a screen of a given size: its smallest size fits, and at that size every
// shown named control lies whole inside the window and inside its parent, none cut by a neighbour's
// edge or by the window's.
#include "platform/controls.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lumora::testing {

// An empty edit box is at least as wide as this text: a name of four characters.
inline const QString kLeastBoxText = QStringLiteral("四个字宽");

// "name (x, y, w×h)" of a control, where it stands in its window.
inline QString WhereText(const QWidget *control) {
    const QRect at(control->mapTo(control->window(), QPoint(0, 0)), control->size());
    const QString name = control->objectName().isEmpty()
                             ? QString::fromLatin1(control->metaObject()->className())
                             : control->objectName();
    return QStringLiteral("%1 (%2, %3, %4×%5)")
        .arg(name)
        .arg(at.x())
        .arg(at.y())
        .arg(at.width())
        .arg(at.height());
}

// The part of control that is in sight in its window: its rectangle cut by each parent's up to the
// window, in the window's coordinates.
inline QRect InSight(const QWidget *control) {
    const QWidget *window = control->window();
    QRect sight(control->mapTo(window, QPoint(0, 0)), control->size());
    for (const QWidget *parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        sight &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
        if (parent == window)
            break;
    }
    return sight;
}

// The width a box needs for what it shows, and the width it gives it: a list's current entry in its
// edit field, an edit's text (an empty one's kLeastBoxText) with its cursor, a picker's text in its own
// edit.
inline std::pair<int, int> BoxTextWidths(QWidget *box) {
    if (auto *list = qobject_cast<QComboBox *>(box)) {
        if (list->isEditable() && list->lineEdit())
            return BoxTextWidths(list->lineEdit());
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = false;
        option.frame = list->hasFrame();
        option.currentText = list->currentText();
        const QRect field =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        return {list->fontMetrics().horizontalAdvance(list->currentText()) + 2, field.width()};
    }
    if (auto *picker = qobject_cast<QAbstractSpinBox *>(box)) {
        // The picker's own edit, frameless: the text and the edit's margin of 2 pixels each side.
        if (auto *edit = picker->findChild<QLineEdit *>())
            return {edit->fontMetrics().horizontalAdvance(picker->text()) + 2 * 2, edit->width()};
        return {0, 0};
    }
    auto *edit = qobject_cast<QLineEdit *>(box);
    if (!edit)
        return {0, 0};
    QString text = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
    if (edit->echoMode() != QLineEdit::Normal)
        text = QString(text.size(), QChar(0x25CF));
    const bool own = qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) ||
                     qobject_cast<QComboBox *>(edit->parentWidget());
    if (text.isEmpty() && !own && !edit->isReadOnly())
        text = kLeastBoxText;
    return {platform::BoxWidthForText(edit, text), edit->width()};
}

// What keeps a shown window from fitting the available area of its screen (its available geometry),
// each "what (x, y, w×h)" in the window's coordinates:
// - the window with its frame outside available;
// - a shown button or box that is not whole in sight: cut by the window's edge or a parent's (a
//   scrolled area's, that of the frame's child window the form stands in);
// - a push button narrower than its caption, a box narrower than its text (BoxTextWidths).
// Empty when the window fits.
inline QStringList WindowFitFailures(QWidget *window, const QRect &available) {
    QStringList failures;
    const QRect frame = window->frameGeometry();
    if (!available.contains(frame))
        failures << QStringLiteral("the window's frame (%1, %2, %3×%4) outside (%5, %6, %7×%8)")
                        .arg(frame.x())
                        .arg(frame.y())
                        .arg(frame.width())
                        .arg(frame.height())
                        .arg(available.x())
                        .arg(available.y())
                        .arg(available.width())
                        .arg(available.height());
    for (QWidget *control : window->findChildren<QWidget *>()) {
        const bool button = qobject_cast<QAbstractButton *>(control) != nullptr;
        const bool box =
            qobject_cast<QComboBox *>(control) || qobject_cast<QAbstractSpinBox *>(control) ||
            (qobject_cast<QLineEdit *>(control) && !qobject_cast<QComboBox *>(control->parentWidget()) &&
             !qobject_cast<QAbstractSpinBox *>(control->parentWidget()));
        if ((!button && !box) || !control->isVisibleTo(window) || control->window() != window ||
            control->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QRect at(control->mapTo(window, QPoint(0, 0)), control->size());
        if (InSight(control) != at)
            failures << WhereText(control) + QStringLiteral(" not whole in sight");
        if (auto *push = qobject_cast<QAbstractButton *>(control);
            push && !push->text().isEmpty() && push->inherits("QPushButton")) {
            const int caption = push->fontMetrics().horizontalAdvance(QString(push->text()).remove('&')) + 4;
            if (push->width() < caption)
                failures << WhereText(control) + QStringLiteral(" narrower than \"%1\"").arg(push->text());
        }
        if (box) {
            const auto [needed, given] = BoxTextWidths(control);
            if (given < needed)
                failures
                    << WhereText(control) +
                           QStringLiteral(" gives its text %1 of the %2 it needs").arg(given).arg(needed);
        }
    }
    return failures;
}

// The shown named controls of a window sized to `screen` that do not lie whole inside the window or
// inside their parent, each "name (x, y, w×h)"; empty when the window fits. A main window that opens
// maximised takes that size here instead of the test screen's.
inline QStringList ControlsOutside(QWidget *window, const QSize &screen) {
    window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
    window->resize(screen);
    window->show();
    QApplication::processEvents();
    QStringList outside;
    const QRect whole = window->rect();
    if (whole.width() > screen.width() || whole.height() > screen.height())
        outside << QStringLiteral("the window (%1×%2)").arg(whole.width()).arg(whole.height());
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (control->objectName().isEmpty() || !control->isVisibleTo(window) ||
            control->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QRect at(control->mapTo(window, QPoint(0, 0)), control->size());
        const QWidget *parent = control->parentWidget();
        const QRect parentAt(parent->mapTo(window, QPoint(0, 0)), parent->size());
        if (!whole.contains(at) || !parentAt.contains(at))
            outside << QStringLiteral("%1 (%2, %3, %4×%5)")
                           .arg(control->objectName())
                           .arg(at.x())
                           .arg(at.y())
                           .arg(at.width())
                           .arg(at.height());
    }
    return outside;
}

// Where a named control stands on the form, in the form's coordinates (empty when there is none).
inline QRect PlaceOf(const QWidget &form, const char *name) {
    const auto *w = form.findChild<QWidget *>(QString::fromUtf8(name));
    if (!w)
        return {};
    return QRect(w->mapTo(&form, QPoint(0, 0)), w->size());
}

// Where the label that reads text stands on the form (empty when there is none).
inline QRect PlaceOfCaption(const QWidget &form, const char *text) {
    for (const QLabel *label : form.findChildren<QLabel *>())
        if (label->text() == QString::fromUtf8(text))
            return QRect(label->mapTo(&form, QPoint(0, 0)), label->size());
    return {};
}

// Two controls in one row: each one's middle lies within the other's height.
inline bool SameRow(const QRect &a, const QRect &b) {
    return a.center().y() >= b.top() && a.center().y() <= b.bottom() && b.center().y() >= a.top() &&
           b.center().y() <= a.bottom();
}

// The controls of row stand in one row, left to right, each shown: none empty, each in the row of
// row[reference], each starting where the one before it ends or after.
inline void ExpectOneRow(const std::vector<QRect> &row, const std::string &what, int reference = 0) {
    for (int i = 0; i < int(row.size()); ++i) {
        EXPECT_FALSE(row[i].isEmpty()) << what << " " << i;
        EXPECT_TRUE(SameRow(row[i], row[reference])) << what << " " << i;
        if (i > 0) {
            EXPECT_GE(row[i].left(), row[i - 1].right()) << what << " " << i;
        }
    }
}

} // namespace lumora::testing
