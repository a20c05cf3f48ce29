#pragma once
// The line dialogs of a bill window: "点菜信息" (caption "更改数量") changes a line's quantity and
// second quantity, "加价" sets its markup per unit. The reception desk opens the same two dialogs;
// its quantity dialog makes one check of each box with its own messages. Each dialog writes the
// line itself (lineedits.h) and closes after a write that went through.
#include "db/decimal.h"
#include "dining/lineedits.h"

#include <QDialog>
#include <QString>

class QLineEdit;

namespace lumora::frontcounter {

// Whose bill window opens the quantity dialog: its checks and messages differ.
enum class QuantityDesk { FrontCounter, HostDesk };

class QuantityDialog : public QDialog {
    Q_OBJECT
public:
    explicit QuantityDialog(QuantityDesk desk = QuantityDesk::FrontCounter, QWidget *parent = nullptr);

    // The line, its name and the second quantity it has; the quantity box starts empty.
    void setLine(const QString &billKey, const QString &lineKey, const QString &itemName,
                 const QString &quantity2Text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirm();
    // The first failed check of the boxes, with the box to put the focus in; "" when all pass.
    QString check(db::Quantity *quantity, db::Quantity *quantity2, QLineEdit **box) const;

    QuantityDesk desk_;
    QString billKey_;
    QString lineKey_;
    QLineEdit *name_;
    QLineEdit *quantity_;
    QLineEdit *quantity2_;
};

class MarkupDialog : public QDialog {
    Q_OBJECT
public:
    explicit MarkupDialog(QWidget *parent = nullptr);
    void setLine(const QString &billKey, const QString &lineKey, const QString &itemName);

private:
    void confirm();

    QString billKey_;
    QString lineKey_;
    QLineEdit *name_;
    QLineEdit *markup_;
};

// Each shows its dialog fresh and modally over parent; answers how it ended.
dining::LineDialogEnd RunQuantityDialog(const QString &billKey, const QString &lineKey,
                                        const QString &itemName, const QString &quantity2Text,
                                        QWidget *parent, QuantityDesk desk = QuantityDesk::FrontCounter);
dining::LineDialogEnd RunMarkupDialog(const QString &billKey, const QString &lineKey, const QString &itemName,
                                      QWidget *parent);

} // namespace lumora::frontcounter
