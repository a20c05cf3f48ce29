/*
 * Shows the logged calls in a modeless window and starts work from the chosen one: a reservation,
 * the member's bill history, a registration or a delete. Each button runs one method, which checks
 * what it needs (a right, a current row, a member in that row) before it acts. The list is filled
 * by query(), which runs once at the end of the constructor, on 查询 and again after a delete, so
 * the rows are a snapshot between those moments. ShowCallLog, CloseCallLog and OpenCallLog share
 * one guarded pointer, which keeps at most one log window registered at a time.
 */
#include "hostdesk/calllogwindow.h"

#include "frontcounter/memberregistrationdialog.h"
#include "hostdesk/calllog.h"
#include "hostdesk/memberbillswindow.h"
#include "hostdesk/reservationpicker.h"
#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"
#include "platform/windowroom.h"
#include "session/menuguard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

namespace lumora::hostdesk {

namespace {

const QString kInfo = QStringLiteral("信息");
const QString kChooseCall = QStringLiteral("请选择一条记录！");

class CallLogWindow : public QWidget {
public:
    explicit CallLogWindow(QWidget *parent);

private:
    void query();
    bool chosen(); // a call is current; says so otherwise
    void remove();
    void clear();
    void reserve();
    void billHistory();
    void join();

    // No signal of this list is connected, so a newly picked word takes effect at the next
    // query(), be it from 查询 or after a delete.
    QComboBox *filter_;
    QLabel *count_;
    platform::ListGrid *grid_;
};

// The pointer does not own the window. QPointer turns null by itself when the window is destroyed,
// so a log the user closed needs no extra bookkeeping here.
QPointer<CallLogWindow> &Shown() {
    static QPointer<CallLogWindow> shown;
    return shown;
}

CallLogWindow::CallLogWindow(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("来电显示"));
    setWindowTitle(QStringLiteral("来电显示"));
    // Closing also deletes the window, whether by 退出, the frame or CloseCallLog(); nothing else
    // here deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(12000 / platform::kTwipsPerPixel, 6000 / platform::kTwipsPerPixel);

    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    row->addWidget(platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("记录范围"), this));
    filter_ = platform::NamedList(QStringLiteral("Combo1"), this);
    filter_->addItems({kAllCalls, kNonMemberCalls, kMemberCalls});
    row->addWidget(filter_);
    const auto button = [&](const char *name, const QString &caption, void (CallLogWindow::*act)()) {
        QPushButton *b = platform::NamedButton(QString::fromLatin1(name), caption, this);
        connect(b, &QPushButton::clicked, this, act);
        row->addWidget(b);
    };
    button("Command1", QStringLiteral("查询"), &CallLogWindow::query);
    button("Command3", QStringLiteral("预定"), &CallLogWindow::reserve);
    button("Command6", QStringLiteral("消费记录"), &CallLogWindow::billHistory);
    button("Command7", QStringLiteral("加入会员"), &CallLogWindow::join);
    button("Command4", QStringLiteral("删除记录"), &CallLogWindow::remove);
    button("Command2", QStringLiteral("清空记录"), &CallLogWindow::clear);
    QPushButton *exit = platform::NamedButton(QStringLiteral("Command5"), QStringLiteral("退出"), this);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(exit);
    row->addStretch();

    count_ = platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("共 0 条"), this);
    // Every column is read-only: the window never writes a logged call.
    grid_ = new platform::ListGrid(QStringLiteral("DataGrid1"), count_, this);
    layout->addWidget(grid_->view(), 1);
    layout->addWidget(count_);

    filter_->setCurrentIndex(0);
    query();
}

// Rereads the log under the filter word. On a failure the message is shown and the grid keeps the
// rows it had.
void CallLogWindow::query() {
    std::shared_ptr<db::RecordSet> rows;
    if (platform::ShownFailure(ListCalls(filter_->currentText(), &rows), this))
        return;
    // Titles are matched to the columns of ListCalls by position, so both must change together.
    // The first two entries stay blank for the call key (0) and the member key (1); 来电号码 is then
    // column 2 and 会员名称 column 4, as the kCall...Column constants expect.
    grid_->show(rows, {{},
                       {},
                       {QStringLiteral("来电号码"), 2000},
                       {QStringLiteral("来电时间"), 2000},
                       {QStringLiteral("会员名称"), 1500},
                       {QStringLiteral("联系人"), 1000},
                       {QStringLiteral("电话"), 1500},
                       {QStringLiteral("手机"), 1500},
                       {QStringLiteral("地址"), 2500},
                       {QStringLiteral("生日"), 1500},
                       {QStringLiteral("电子邮件"), 2000},
                       {QStringLiteral("建立日期"), 1500},
                       {QStringLiteral("备注"), 2000}});
    // ListCalls puts the newest call first, so row 0 preselects the latest one.
    grid_->setCurrentRow(0);
}

bool CallLogWindow::chosen() {
    if (grid_->currentRow() >= 0)
        return true;
    platform::ShowMessage(kChooseCall, kInfo, this);
    return false;
}

void CallLogWindow::remove() {
    if (grid_->rowCount() == 0)
        return;
    // The log names the callers: only a user who may see it deletes from it.
    if (!session::Allowed(kCallLogRight, QStringLiteral("来电显示"), this) || !chosen())
        return;
    // Read before the question is asked, so the answer applies to the row that was current at that
    // moment.
    const QString key = grid_->currentText(kCallKeyColumn);
    if (platform::AskQuestion(QStringLiteral("您确认要删除该记录吗？"), QMessageBox::Ok | QMessageBox::Cancel,
                              kInfo, this) != QMessageBox::Ok)
        return;
    if (platform::ShownFailure(DeleteCall(key), this))
        return;
    query();
}

// Empties the whole log, not just the rows shown: ClearCalls takes no filter. With 会员 chosen and
// three calls listed, the non-member calls go as well.
void CallLogWindow::clear() {
    if (grid_->rowCount() == 0)
        return;
    if (!session::Allowed(kCallLogRight, QStringLiteral("来电显示"), this))
        return;
    if (platform::AskQuestion(QStringLiteral("您确认要清空所有记录吗？"),
                              QMessageBox::Ok | QMessageBox::Cancel, kInfo, this) != QMessageBox::Ok)
        return;
    if (platform::ShownFailure(ClearCalls(), this))
        return;
    query();
}

void CallLogWindow::reserve() {
    if (!session::Allowed(kReserveFromCallRight, QStringLiteral("预定"), this) || !chosen())
        return;
    const QString member = grid_->currentText(kCallMemberColumn).trimmed();
    // The raw value is tested beside the text, so a NULL member key and one made of blanks are
    // both refused: the picker needs a real member key.
    if (grid_->rows().rows().at(grid_->currentRow()).value(kCallMemberColumn).isNull() || member.isEmpty()) {
        platform::ShowMessage(QStringLiteral("该记录不是会员，不能预定，请先加入会员！"), kInfo, this);
        return;
    }
    // The picker belongs to the main window: it outlives a log window the poll reopens.
    ShowReservationPicker(member, parentWidget());
}

// Unlike the other commands on a call, this one asks for no right; it needs a current row with a
// member key.
void CallLogWindow::billHistory() {
    if (!chosen())
        return;
    const QString member = grid_->currentText(kCallMemberColumn).trimmed();
    if (member.isEmpty()) {
        platform::ShowMessage(QStringLiteral("不是会员，没有消费记录！"), kInfo, this);
        return;
    }
    RunMemberBillHistory(member, this);
}

void CallLogWindow::join() {
    if (!session::Allowed(kJoinFromCallRight, QStringLiteral("加入会员"), this) || !chosen())
        return;
    // Membership is judged here by NULL in the copied name, not by the member key as in reserve();
    // an empty name that is not NULL still counts as a member.
    if (!grid_->rows().rows().at(grid_->currentRow()).value(kCallMemberNameColumn).isNull()) {
        platform::ShowMessage(QStringLiteral("该记录已经是会员！"), kInfo, this);
        return;
    }
    frontcounter::RegistrationSetup setup;
    setup.objectName = QStringLiteral("frmhuiyuan1");
    setup.caption = QStringLiteral("加入会员");
    // The line prefix is cut off for the form: "线 1:5551234" has four characters before the
    // number, so the phone becomes "5551234".
    setup.phone = NumberOfLoggedCall(grid_->currentText(kCallNumberColumn));
    QWidget *mainWindow = parentWidget();
    // Runs with the saved member, so a caller who has just joined can be given a reservation at
    // once. It holds the main window and not this one, as the picker may outlive the log.
    setup.afterSave = [mainWindow](const dining::TillMember &saved) {
        ShowReservationPicker(saved.key, mainWindow);
    };
    frontcounter::MemberRegistrationDialog dialog(setup, this);
    dialog.exec();
}

} // namespace

// An open log is replaced, not raised, so the new window starts with a fresh query and the first
// filter word.
void ShowCallLog(QWidget *parent) {
    CloseCallLog();
    auto *window = new CallLogWindow(parent);
    Shown() = window;
    platform::PlaceInRoom(window, parent);
    window->show();
}

void CloseCallLog() {
    if (CallLogWindow *open = Shown().data()) {
        // Cleared before close(), because the deletion that follows a close is deferred to the
        // event loop; OpenCallLog() thus answers nullptr at once. With no window open the function
        // does nothing, so callers may repeat it freely.
        Shown() = nullptr;
        open->close();
    }
}

QWidget *OpenCallLog() {
    return Shown().data();
}

} // namespace lumora::hostdesk
