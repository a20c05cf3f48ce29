/*
 * Offers the tables of a layout scheme and opens the reservation form for the one chosen.
 * Activating the window refills the scheme lists and calls shuaxin, which rebuilds the table list
 * and selects its first row; clicks and refills alike go through select(), and confirm() uses just
 * the key and number kept there. Because a press on the inactive window can trigger such a refill,
 * eventFilter notes the pressed table beforehand and activate() restores it. ShowReservationPicker
 * keeps one picker in Shown(), and the form closes it after saving.
 */
#include "hostdesk/reservationpicker.h"
#include "frontcounter/schemelist.h"

#include "dining/tablemap.h"
#include "frontcounter/deskcalls.h"
#include "frontcounter/sharingwindow.h"
#include "hostdesk/reservationform.h"
#include "hostdesk/reservationrecords.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

namespace lumora::hostdesk {

using platform::ShowMessage;
using platform::ShownFailure;

namespace {

const QString kInfo = QStringLiteral("信息");
const QString kChooseTable = QStringLiteral("请先选择台位！");
// How long after a press on the inactive picker its activation still counts as that press's.
constexpr qint64 kPressActivates = 2000;

QPointer<ReservationPicker> &Shown() {
    static QPointer<ReservationPicker> shown;
    return shown;
}

} // namespace

ReservationPicker::ReservationPicker(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("预定选台"));
    setWindowTitle(QStringLiteral("预定选台"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    resize(640, 480);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    layout->addLayout(top);
    top->addWidget(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("台位方案"), this));
    names_ = platform::NamedList(QStringLiteral("Combo1"), this);
    names_->setMinimumWidth(200);
    keys_ = platform::NamedList(QStringLiteral("Combo2"), this);
    keys_->hide();
    top->addWidget(names_);
    top->addStretch();

    tables_ = new QListWidget(this);
    tables_->setObjectName(QStringLiteral("ListView1"));
    tables_->setViewMode(QListView::IconMode);
    tables_->setIconSize(QSize(58, 60));
    tables_->setResizeMode(QListView::Adjust);
    tables_->setMovement(QListView::Static);
    tables_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(tables_, 1);

    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch();
    QPushButton *ok = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("确认"), this);
    QPushButton *cancel = platform::NamedButton(QStringLiteral("Command6"), QStringLiteral("取消"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    // Entry i of the names belongs to entry i of the keys; a chosen key lists its tables.
    connect(names_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Changing keys_ fires its own signal, which runs shuaxin; calling it here as well would
        // read the tables twice. If keys_ already has the index no signal comes, so shuaxin is
        // called directly.
        if (keys_->currentIndex() != index)
            keys_->setCurrentIndex(index);
        else
            shuaxin();
    });
    connect(keys_, &QComboBox::currentIndexChanged, this, [this] { shuaxin(); });
    connect(tables_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { select(item); });
    connect(tables_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        select(item);
        confirm();
    });
    tables_->viewport()->installEventFilter(this);
    connect(ok, &QPushButton::clicked, this, &ReservationPicker::confirm);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void ReservationPicker::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    // ActivationChange also arrives when the window loses activation; only gaining it refills the
    // lists.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    if (failureShown_) {
        failureShown_ = false;
        return;
    }
    activate();
}

bool ReservationPicker::eventFilter(QObject *watched, QEvent *event) {
    if (watched == tables_->viewport() && event->type() == QEvent::MouseButtonPress && !isActiveWindow()) {
        const auto *press = static_cast<QMouseEvent *>(event);
        QListWidgetItem *item = tables_->itemAt(press->position().toPoint());
        // A press beside the tables stores an empty key, which also drops an earlier press. The
        // event is only observed and goes on to the base class.
        pressedInactive_ = item ? item->data(frontcounter::kTagRole).toString().trimmed() : QString();
        pressedInactiveAt_.start();
    }
    return QDialog::eventFilter(watched, event);
}

void ReservationPicker::activate() {
    // Taken and cleared at once, so the press counts for one activation even if the reading below
    // fails.
    const QString pressed = std::exchange(pressedInactive_, QString());
    // The main window's scheme is chosen, or the first.
    if (ShownFailure(frontcounter::FillSchemeList(names_, keys_, frontcounter::ShownScheme()), this)) {
        failureShown_ = true;
        tables_->clear();
        select(nullptr);
        return;
    }
    shuaxin();
    // The press that brought the picker forward chose its table: it is kept over the first one.
    if (pressed.isEmpty() || pressedInactiveAt_.elapsed() > kPressActivates)
        return;
    // The rows were rebuilt, so the table is found by key and not by position: pressed 1500 ms ago
    // and now in row 4, it gets row 4. After more than 2000 ms, or if the key is gone, the first
    // row stays selected.
    for (int row = 0; row < tables_->count(); ++row)
        if (tables_->item(row)->data(frontcounter::kTagRole).toString().trimmed() == pressed) {
            tables_->setCurrentRow(row);
            select(tables_->item(row));
            return;
        }
}

void ReservationPicker::shuaxin() {
    tables_->clear();
    // A scheme without tables leaves nothing chosen: never a table of the scheme shown before.
    select(nullptr);
    QVector<dining::MapTable> tables;
    if (ShownFailure(dining::LoadSchemeTables(keys_->currentText().trimmed(), &tables), this)) {
        failureShown_ = true;
        return;
    }
    for (const dining::MapTable &t : tables) {
        // Naming tables_ as parent adds the item and gives it to the list; clear() deletes it, so
        // item pointers must not be kept over a refill.
        auto *item = new QListWidgetItem(frontcounter::TableStatePicture(t.state), t.number, tables_);
        item->setData(frontcounter::kTagRole, t.key);
        item->setData(frontcounter::kPictureRole, t.state);
    }
    if (tables_->count() > 0) {
        // setCurrentRow moves the highlight without an itemClicked signal, so select() must be
        // called to store the key.
        tables_->setCurrentRow(0);
        select(tables_->item(0));
    }
}

// The one place that sets key and number, so they change together; both are copies and outlive the
// item. A null item clears them.
void ReservationPicker::select(QListWidgetItem *item) {
    tableKey_ = item ? item->data(frontcounter::kTagRole).toString().trimmed() : QString();
    tableNumber_ = item ? item->text().trimmed() : QString();
}

void ReservationPicker::confirm() {
    if (tableKey_.isEmpty()) {
        ShowMessage(kChooseTable, kInfo, this);
        return;
    }
    ReservationMember member;
    if (ShownFailure(LoadReservationMember(memberKey, &member), this))
        return;
    if (!member.found) {
        ShowMessage(kReservationMemberGone, kInfo, this);
        return;
    }
    // The form belongs to the main window: the picker closes once the form has saved.
    ReservationForm *form = NewReservationForm(parentWidget());
    form->tableKey = tableKey_;
    form->tableNumber = tableNumber_;
    form->memberKey = member.key;
    form->memberName = member.name;
    form->mobile = member.mobile;
    form->address = member.address;
    form->telephone = member.telephone;
    form->contact = member.contact;
    form->note = member.note;
    form->reservationKey.clear();
    // Both loads read the fields set above. If the table cannot be read, its message is shown and
    // the form still opens.
    form->loadtaiwei();
    form->loadhuiyuan();
    form->show();
}

void ShowReservationPicker(const QString &memberKey, QWidget *parent) {
    CloseReservationPicker();
    auto *picker = new ReservationPicker(parent);
    Shown() = picker;
    picker->memberKey = memberKey.trimmed();
    picker->show();
    // Called directly so that the list is filled without waiting for an activation event.
    picker->activate();
}

void CloseReservationPicker() {
    if (ReservationPicker *open = Shown().data()) {
        // Cleared first, so OpenReservationPicker returns nullptr at once although the dialog is
        // deleted later.
        Shown() = nullptr;
        open->close();
    }
}

ReservationPicker *OpenReservationPicker() {
    return Shown().data();
}

} // namespace lumora::hostdesk
