/*
 * Searches members by the filter boxes and hands the chosen one to the caller. The constructor
 * builds the window, loads the categories and runs the first search; after that a search starts
 * from the button or from a change of category. The combo box and categoryKeys_ run in parallel,
 * entry by entry, so that an index in one finds the key in the other. chosen_ is set only just
 * before accept(), so a cancelled window returns nullopt. A member saved in the registration
 * window takes the same way out as a confirmed row.
 */
#include "frontcounter/memberquerydialog.h"

#include "db/status.h"
#include "frontcounter/memberlistdialog.h"
#include "frontcounter/memberregistrationdialog.h"
#include "platform/controls.h"
#include "platform/listgrid.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace lumora::frontcounter {

namespace {

constexpr int kBoxHeight = 300;

QRect twips(int left, int top, int width, int height = kBoxHeight) {
    const int t = platform::kTwipsPerPixel;
    return {left / t, top / t, width / t, height / t};
}

} // namespace

MemberQueryDialog::MemberQueryDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("会员查询"));
    setWindowTitle(QStringLiteral("会员查询"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(14685 / platform::kTwipsPerPixel, 9540 / platform::kTwipsPerPixel);

    platform::NamedLabel(QStringLiteral("Label10"), QStringLiteral("会员类型"), this)
        ->setGeometry(twips(300, 300, 900));
    categories_ = new QComboBox(this);
    categories_->setObjectName(QStringLiteral("Combo1"));
    categories_->setGeometry(twips(1200, 300, 2055));
    platform::NamedLabel(QStringLiteral("Label2"), QStringLiteral("会员名称"), this)
        ->setGeometry(twips(3480, 300, 840));
    name_ = platform::NamedBox(QStringLiteral("Text2"), this);
    name_->setGeometry(twips(4320, 300, 1860));
    platform::NamedLabel(QStringLiteral("Label9"), QStringLiteral("卡号"), this)
        ->setGeometry(twips(6480, 300, 480));
    card_ = platform::NamedBox(QStringLiteral("Text8"), this);
    card_->setGeometry(twips(6960, 300, 1845));
    platform::NamedLabel(QStringLiteral("Label3"), QStringLiteral("电话/手机"), this)
        ->setGeometry(twips(9000, 300, 960));
    phone_ = platform::NamedBox(QStringLiteral("Text3"), this);
    phone_->setGeometry(twips(9960, 300, 1845));
    QPushButton *find = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("查询"), this);
    find->setGeometry(twips(12000, 300, 1095));
    QPushButton *add = platform::NamedButton(QStringLiteral("Command3"), QStringLiteral("新建"), this);
    add->setGeometry(twips(13080, 300, 1095));
    count_ = platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("共 0 条"), this);
    count_->setGeometry(twips(300, 720, 2175, 240));
    grid_ = new platform::ListGrid(QStringLiteral("DataGrid1"), count_, this);
    grid_->view()->setGeometry(twips(300, 960, 13860, 7800));
    QPushButton *ok = platform::NamedButton(QStringLiteral("Command5"), QStringLiteral("确认"), this);
    ok->setGeometry(twips(12000, 8880, 1095, 400));
    ok->setDefault(true);
    QPushButton *cancel = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("取消"), this);
    cancel->setGeometry(twips(13080, 8880, 1095, 400));

    connect(categories_, &QComboBox::currentIndexChanged, this, &MemberQueryDialog::categoryChosen);
    connect(find, &QPushButton::clicked, this, &MemberQueryDialog::search);
    connect(add, &QPushButton::clicked, this, &MemberQueryDialog::addMember);
    connect(ok, &QPushButton::clicked, this, &MemberQueryDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The loading: the categories, "--全部--" chosen, one search.
    categories_->addItem(kAllMemberCategories);
    // The caption doubles as the key of the first entry; search() compares against it to leave the
    // category out of the filter.
    categoryKeys_ << kAllMemberCategories;
    QVector<dining::MemberCategory> found;
    const QString status = LoadCategories(&found);
    if (!db::IsOk(status)) {
        // No entry stays chosen after a failed read, so search() answers with its message until
        // one is picked. loaded_ stays false as well, so picking one does not search by itself and
        // the button is needed.
        categories_->setCurrentIndex(-1);
        platform::ShownFailure(status, this);
        return;
    }
    for (const dining::MemberCategory &c : found) {
        categories_->addItem(c.name);
        categoryKeys_ << c.key;
    }
    // The first entry became current when it was added, so this normally raises no signal, and the
    // search has to be called outright.
    categories_->setCurrentIndex(0);
    search();
    // Set last: the signals raised while the list was being filled must not start searches of
    // their own.
    loaded_ = true;
}

void MemberQueryDialog::categoryChosen(int index) {
    Q_UNUSED(index);
    if (loaded_)
        search();
}

void MemberQueryDialog::search() {
    const int index = categories_->currentIndex();
    if (index < 0 || categories_->currentText().isEmpty()) {
        platform::ShowMessage(QStringLiteral("请您先维护会员类型！"), QStringLiteral("信息"), this);
        return;
    }
    dining::MemberFilter filter;
    // For "--全部--" the filter's categoryKey stays as constructed; the other conditions go in as
    // typed, empty or not.
    if (categoryKeys_.value(index) != kAllMemberCategories)
        filter.categoryKey = categoryKeys_.value(index);
    filter.name = name_->text();
    filter.cardNumber = card_->text();
    filter.phone = phone_->text();
    std::shared_ptr<db::RecordSet> rows;
    // After a failed search the grid keeps the rows it had.
    if (platform::ShownFailure(SearchMembers(filter, &rows), this))
        return;
    grid_->show(rows, MemberGridColumns(true));
    // Makes the first hit current, so that "确认" can take it without a click.
    grid_->setCurrentRow(0);
}

void MemberQueryDialog::addMember() {
    // The registration checks the right and, after a save, puts the new member on the bill and
    // ends this window too.
    if (auto member = RunMemberRegistration(this)) {
        chosen_ = member;
        accept();
    }
}

void MemberQueryDialog::confirm() {
    // Reads the grid's own rows, so a condition typed since the last search has no effect on what
    // is taken.
    chosen_ = dining::MemberOfRow(grid_->rows(), grid_->currentRow());
    accept();
}

std::optional<dining::TillMember> RunMemberQuery(QWidget *parent) {
    MemberQueryDialog dialog(parent);
    dialog.exec();
    return dialog.chosen();
}

} // namespace lumora::frontcounter
