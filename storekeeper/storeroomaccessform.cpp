// 库房管理: the storerooms each user works in, and the storerooms shared with the front of house.
#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"
#include "stock/catalogue.h"
#include "storekeeper/choicelist.h"
#include "storekeeper/storeforms.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::storekeeper {

using platform::NamedButton;
using platform::NamedLabel;
using platform::ShownFailure;

namespace {

const QString kRoomHeader = QStringLiteral("库房名称");
constexpr int kRoomTwips = 2400;
// The third column of the user grid, shown with width 0 and no caption. It holds the key by which
// a user's storerooms are read and saved, so it must move along with any change to the columns in
// load().
constexpr int kUserKeyColumn = 2;

// A frame of two lists with "<<" and ">>" between them and "保存" below.
struct Picker {
    // The widgets belong to the frame they were made in. A Picker only points at them, so it can
    // be copied freely but must not be used once the frame is gone.
    QTreeWidget *chosen, *candidates;
    QPushButton *save;
};

// Builds the lists, the arrows and the save button, and connects the arrows only. The caller
// connects p.save, because what a save writes differs between the two frames.
Picker makePicker(QGroupBox *frame, const QString &chosenName, const QString &candidatesName,
                  const QString &addName, const QString &removeName, const QString &saveName,
                  QWidget *extra = nullptr) {
    auto *layout = new QGridLayout(frame);
    int column = 0;
    // The extra widget takes the first column over all three rows and pushes the rest one to the
    // right: the chosen list, arrows and candidates then stand in columns 1, 2 and 3 instead of 0,
    // 1 and 2.
    if (extra)
        layout->addWidget(extra, 0, column++, 3, 1);
    Picker p;
    layout->addWidget(new QLabel(QStringLiteral("已选的库房"), frame), 0, column);
    p.chosen = MakeChoiceList(chosenName, kRoomHeader, kRoomTwips, frame);
    layout->addWidget(p.chosen, 1, column);
    auto *arrows = new QVBoxLayout;
    QPushButton *add = NamedButton(addName, QStringLiteral("<<"), frame);
    QPushButton *remove = NamedButton(removeName, QStringLiteral(">>"), frame);
    arrows->addStretch();
    arrows->addWidget(add);
    arrows->addWidget(remove);
    arrows->addStretch();
    layout->addLayout(arrows, 1, column + 1);
    layout->addWidget(new QLabel(QStringLiteral("待选的库房"), frame), 0, column + 2);
    p.candidates = MakeChoiceList(candidatesName, kRoomHeader, kRoomTwips, frame);
    layout->addWidget(p.candidates, 1, column + 2);
    p.save = NamedButton(saveName, QStringLiteral("保存"), frame);
    layout->addWidget(p.save, 2, column + 2, Qt::AlignRight);
    // p is captured by value because the local one ends with this function. Both arrows change the
    // lists on screen and store nothing; that waits for the save button. Removing works on the
    // chosen list alone.
    QObject::connect(add, &QPushButton::clicked, frame, [p] { AddSelected(p.candidates, p.chosen); });
    QObject::connect(remove, &QPushButton::clicked, frame, [p] { RemoveSelected(p.chosen); });
    return p;
}

// The upper frame belongs to the current row of the user grid and is refilled as that row changes.
// The lower one has a single list for the whole system and is filled once, in load().
class StoreroomAccessForm : public QWidget {
public:
    StoreroomAccessForm() {
        setObjectName(QStringLiteral("库房管理"));
        setWindowTitle(QStringLiteral("库房管理"));
        auto *layout = new QVBoxLayout(this);

        auto *users = new QGroupBox(QStringLiteral("用户权限设置（设置每个客户能够操作的库房）"), this);
        users->setObjectName(QStringLiteral("Frame2"));
        auto *userColumn = new QWidget(users);
        auto *userLayout = new QVBoxLayout(userColumn);
        userLayout->setContentsMargins(0, 0, 0, 0);
        userLayout->addWidget(new QLabel(QStringLiteral("用户列表"), userColumn));
        // Made before the grid, which takes the label in its constructor, though it is laid out
        // below it.
        auto *count = NamedLabel(QStringLiteral("Label5"), QStringLiteral("共 0 条"), userColumn);
        grid_ = new platform::ListGrid(QStringLiteral("DataGrid1"), count, userColumn);
        userLayout->addWidget(grid_->view());
        userLayout->addWidget(count);
        userRooms_ = makePicker(users, QStringLiteral("ListView1"), QStringLiteral("ListView4"),
                                QStringLiteral("Command4"), QStringLiteral("Command2"),
                                QStringLiteral("Command7"), userColumn);
        layout->addWidget(users);

        auto *shared = new QGroupBox(QStringLiteral("与前台系统共用的库房（主要是各个档口和部门）"), this);
        shared->setObjectName(QStringLiteral("Frame1"));
        sharedRooms_ =
            makePicker(shared, QStringLiteral("ListView2"), QStringLiteral("ListView3"),
                       QStringLiteral("Command6"), QStringLiteral("Command5"), QStringLiteral("Command3"));
        layout->addWidget(shared);
        auto *exit = NamedButton(QStringLiteral("Command1"), QStringLiteral("退出"), this);
        layout->addWidget(exit, 0, Qt::AlignRight);

        // Connected before load() runs, so that the row load() makes current reaches showUser()
        // and the first user's storerooms appear at once.
        connect(grid_, &platform::ListGrid::rowChanged, this, [this](int row) { showUser(row); });
        connect(userRooms_.save, &QPushButton::clicked, this, [this] { saveUser(); });
        connect(sharedRooms_.save, &QPushButton::clicked, this, [this] { saveShared(); });
        connect(exit, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
        load();
    }

private:
    // Without the users nothing else is loaded. After that the two storeroom reads stand alone:
    // when the full list fails, the shared ones are still read and shown.
    void load() {
        QString status;
        const auto users = stock::ReadStoreroomUsers(&status);
        if (ShownFailure(status, this))
            return;
        grid_->show(users,
                    {{QStringLiteral("姓名"), 3000}, {QStringLiteral("登录ID"), 2500}, {QString(), 0}});
        // With no users there is no row to select, and the chosen list of the upper frame stays
        // empty.
        if (grid_->rowCount() > 0)
            grid_->setCurrentRow(0);
        QVector<stock::Choice> rooms;
        // One read fills the candidates of both frames, as any storeroom can be given to a user or
        // shared.
        if (!ShownFailure(ReadAllStorerooms(&rooms), this)) {
            FillChoices(userRooms_.candidates, rooms);
            FillChoices(sharedRooms_.candidates, rooms);
        }
        if (!ShownFailure(ReadSharedStorerooms(&rooms), this))
            FillChoices(sharedRooms_.chosen, rooms);
    }

    void showUser(int row) {
        if (row < 0)
            return;
        // Cleared before the read, so that a failing one does not leave the previous user's
        // storerooms standing under the new name. Arrow changes that were not saved are lost here
        // as well when the user moves to another row.
        userRooms_.chosen->clear();
        QVector<stock::Choice> rooms;
        if (!ShownFailure(ReadUserStorerooms(grid_->text(row, kUserKeyColumn), &rooms), this))
            FillChoices(userRooms_.chosen, rooms);
    }

    // Hands over the complete chosen list under the current user's key, not the single changes. An
    // emptied list is passed on like any other.
    void saveUser() {
        if (grid_->currentRow() < 0)
            return;
        const QString status =
            stock::SaveUserStorerooms(grid_->currentText(kUserKeyColumn), ChoiceKeys(userRooms_.chosen));
        if (!ShownFailure(status, this))
            platform::ShowMessage(QStringLiteral("保存成功！"), QStringLiteral("信息"), this);
    }

    // Needs no current row, as the shared storerooms belong to no user.
    void saveShared() {
        if (!ShownFailure(stock::SaveSharedStorerooms(ChoiceKeys(sharedRooms_.chosen)), this))
            platform::ShowMessage(QStringLiteral("保存成功！"), QStringLiteral("信息"), this);
    }

    platform::ListGrid *grid_;
    // Empty braces keep the pointers null until makePicker() has run for each frame in the
    // constructor.
    Picker userRooms_{}, sharedRooms_{};
};

} // namespace

// The window is made without a parent; placing it and its lifetime are up to the caller.
QWidget *MakeStoreroomAccessForm() {
    return new StoreroomAccessForm;
}

} // namespace lumora::storekeeper
