/*
 * Builds the dialog that gathers method text for one bill line and writes it on confirmation. The
 * opener sets the line and the item key first and loads the list after that. Both ways of loading
 * hand their status and names to one filler, and entries picked by Enter or double click are
 * appended to the text of the method box. Confirming passes that text to the dining layer, and the
 * status it returns decides whether the dialog accepts, stays open or rejects.
 */
#include "frontcounter/cookingmethod.h"

#include "db/guardedrows.h"
#include "db/status.h"
#include "dining/billrecords.h"
#include "dining/cookingmethodrecords.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace lumora::frontcounter {

using platform::NamedBox;
using platform::NamedButton;
using platform::NamedLabel;

namespace {

// Enter pressed in the method list picks its current entry.
class EnterPicks : public QObject {
public:
    // The dialog is also the QObject parent, so Qt deletes the filter together with it and the
    // pointer kept here does not outlive its target.
    EnterPicks(CookingMethodDialog *dialog) : QObject(dialog), dialog_(dialog) {}
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                dialog_->pickCurrent();
                // Consuming the key keeps the list from handling the same press as well.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CookingMethodDialog *dialog_;
};

} // namespace

CookingMethodDialog::CookingMethodDialog(QWidget *parent)
    : QDialog(parent), name_(NamedBox(QStringLiteral("Text3"), this)), list_(new QListWidget(this)),
      method_(NamedBox(QStringLiteral("Text1"), this)),
      own_(NamedButton(QStringLiteral("Command2"), QStringLiteral("个性做法"), this)),
      all_(NamedButton(QStringLiteral("Command1"), QStringLiteral("全部做法"), this)),
      ok_(NamedButton(QStringLiteral("Command5"), QStringLiteral("确认"), this)),
      cancel_(NamedButton(QStringLiteral("Command4"), QStringLiteral("取消"), this)) {
    setObjectName(QStringLiteral("做法"));
    setWindowTitle(QStringLiteral("做法"));
    name_->setReadOnly(true);
    list_->setObjectName(QStringLiteral("ListView2"));
    list_->setViewMode(QListView::IconMode);
    list_->setResizeMode(QListView::Adjust);
    list_->setMovement(QListView::Static);
    list_->setMinimumSize(420, 220);
    // The filter sits on the list alone, so Enter in the method box picks nothing.
    list_->installEventFilter(new EnterPicks(this));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
    // one of them. With this off, Enter in the list or in a box cannot confirm or cancel by
    // accident.
    for (QPushButton *button : {own_, all_, ok_, cancel_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto *fields = new QGridLayout;
    fields->addWidget(NamedLabel(QStringLiteral("Label1"), QStringLiteral("商品名称"), this), 0, 0);
    fields->addWidget(name_, 0, 1);
    fields->addWidget(NamedLabel(QStringLiteral("Label2"), QStringLiteral("做法列表"), this), 1, 0,
                      Qt::AlignTop);
    fields->addWidget(list_, 1, 1);
    fields->addWidget(NamedLabel(QStringLiteral("Label3"), QStringLiteral("做法"), this), 2, 0);
    fields->addWidget(method_, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(own_);
    buttons->addWidget(all_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(own_, &QPushButton::clicked, this, &CookingMethodDialog::Loadzf);
    connect(all_, &QPushButton::clicked, this, &CookingMethodDialog::showAllMethods);
    connect(ok_, &QPushButton::clicked, this, &CookingMethodDialog::confirm);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // pickCurrent reads the list's current entry, not the clicked item, so the item is made
    // current before the call.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        list_->setCurrentItem(item);
        pickCurrent();
    });
}

// The item name is kept nowhere but in its box. confirm reads it back from there, both for the
// write and to recognise the already-saved status, so this has to run before confirming.
void CookingMethodDialog::setLine(const QString &lineKey, const QString &itemName, const QString &method) {
    lineKey_ = lineKey.trimmed();
    name_->setText(itemName);
    method_->setText(method);
}

void CookingMethodDialog::setItemKey(const QString &itemKey) {
    itemKey_ = itemKey.trimmed();
}

// The list is cleared before the status is looked at, so a failed read leaves it empty instead of
// showing entries from an earlier load.
void CookingMethodDialog::fill(const QString &status, const QStringList &names) {
    list_->clear();
    if (platform::ShownFailure(status, this))
        return;
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const QString &name : names)
        list_->addItem(new QListWidgetItem(icon, name));
}

void CookingMethodDialog::Loadzf() {
    QStringList names;
    const QString status = dining::OfferedMethods(itemKey_, &names);
    fill(status, names);
}

void CookingMethodDialog::showAllMethods() {
    QStringList names;
    const QString status = dining::AllMethods(&names);
    fill(status, names);
}

// Qt can hold a current item that is not selected; such an item is not picked, and neither is
// anything from an empty list.
void CookingMethodDialog::pickCurrent() {
    QListWidgetItem *item = list_->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString text = method_->text();
    // With a blank box, picking A gives "A", and picking B next gives "A,B". Repeats are not
    // filtered, so a second pick of A gives "A,B,A".
    method_->setText(text.trimmed().isEmpty() ? item->text() : text + QLatin1Char(',') + item->text());
}

void CookingMethodDialog::confirm() {
    const QString status = dining::WriteLineMethod(lineKey_, name_->text(), method_->text());
    if (db::IsOk(status)) {
        accept();
        return;
    }
    // Every failure is reported, including those that go on to close the dialog.
    platform::ShowMessage(status, QStringLiteral("信息"), this);
    // A line that can no longer take a method (its bill closed, the line saved or gone) keeps the
    // dialog from writing at all; any other failure leaves it open for another try.
    if (status == dining::LineAlreadySaved(name_->text()) || status == dining::kBillClosed ||
        status == db::kRowGone)
        reject();
}

// The item key must be set before Loadzf, which queries by it. The result of exec is dropped, so
// the caller is not told whether a method was written.
void RunCookingMethodDialog(const QString &lineKey, const QString &itemKey, const QString &itemName,
                            const QString &method, QWidget *parent) {
    CookingMethodDialog dialog(parent);
    dialog.setLine(lineKey, itemName, method);
    dialog.setItemKey(itemKey);
    dialog.Loadzf();
    dialog.exec();
}

} // namespace lumora::frontcounter
