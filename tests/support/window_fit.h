#pragma once
// Whether a window fits a screen of a given size: its smallest size fits, and at that size every
// shown named control lies whole inside the window and inside its parent, none cut by a neighbour's
// edge or by the window's.
#include <QApplication>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lumora::testing {

// The shown named controls of a window sized to `screen` that do not lie whole inside the window or
// inside their parent, each "name (x, y, w×h)"; empty when the window fits.
inline QStringList ControlsOutside(QWidget *window, const QSize &screen) {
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
