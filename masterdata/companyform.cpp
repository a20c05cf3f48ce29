/*
 * Shows the company row in nine boxes and writes them back as one list of texts. The boxes are
 * created from kBoxes, but boxes_ holds them in the order of CompanyColumns(), and that shared
 * order is all that ties a box to its value in LoadCompany() and SaveCompany(). The constructor
 * builds everything first and loads last; a successful save reads the row again.
 */
#include "masterdata/companyform.h"

#include "masterdata/companytable.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::masterdata {

using lumora::platform::ShowMessage;

namespace {

struct CompanyBox {
    const char *column, *box, *label;
};

// Each column of CompanyColumns() needs an entry here, and the control names must be unique,
// because the constructor finds the boxes by both.
const CompanyBox kBoxes[] = {
    {"uqname_cn", "Text11", "企业名称"},   {"uqname_en", "Text9", "英文名称"},
    {"uqaddress_cn", "Text6", "地址"},     {"uqaddress_en", "Text4", "英文地址"},
    {"uqzhuying", "Text3", "主营业务"},    {"uqfaren", "Text5", "法人代表"},
    {"uqlinkphone", "Text10", "联系电话"}, {"uqkhh", "Text7", "开户行帐号"},
    {"uqshuihao", "Text8", "税号"},
};

} // namespace

CompanyForm::CompanyForm(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("企业信息"));
    setWindowTitle(QStringLiteral("企业信息"));
    auto *hidden = platform::NamedBox(QStringLiteral("Text2"), this); // nothing fills or reads it
    hidden->hide();

    // The boxes in the order of the columns they show.
    QHash<QString, QLineEdit *> byBox, byColumn;
    for (const CompanyBox &b : kBoxes) {
        auto *box = platform::NamedBox(QString::fromLatin1(b.box), this);
        byBox.insert(box->objectName(), box);
        byColumn.insert(QString::fromLatin1(b.column), box);
    }
    // Position i in boxes_ must match position i in the value lists. A column without an entry in
    // kBoxes would put a null pointer here, which loading, clearing and saving would then use.
    for (const QString &column : CompanyColumns())
        boxes_ << byColumn.value(column);
    // Two columns of four rows; the third row's right half holds two boxes.
    auto *grid = new QGridLayout;
    // Puts the caption in the given grid column and the box in the next one. With a span of 3 a
    // box beside a caption in column 2 covers columns 3 to 5, which lines it up with the two boxes
    // and the caption between them in the third row.
    auto place = [&](const char *box, const char *label, int row, int column, int span = 1) {
        auto *caption = new QLabel(QString::fromUtf8(label), this);
        caption->setBuddy(byBox.value(QString::fromLatin1(box)));
        grid->addWidget(caption, row, column);
        grid->addWidget(byBox.value(QString::fromLatin1(box)), row, column + 1, 1, span);
    };
    place("Text11", "企业名称", 0, 0);
    place("Text9", "英文名称", 0, 2, 3);
    place("Text6", "地址", 1, 0);
    place("Text4", "英文地址", 1, 2, 3);
    place("Text3", "主营业务", 2, 0);
    place("Text5", "法人代表", 2, 2);
    place("Text10", "联系电话", 2, 4);
    place("Text7", "开户行帐号", 3, 0);
    place("Text8", "税号", 3, 2, 3);

    auto *newButton = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("新建"), this);
    auto *saveButton = platform::NamedButton(QStringLiteral("Command1"), QStringLiteral("保存"), this);
    auto *exitButton = platform::NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(newButton);
    buttons->addWidget(saveButton);
    buttons->addWidget(exitButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(newButton, &QPushButton::clicked, this, &CompanyForm::newCompany);
    connect(saveButton, &QPushButton::clicked, this, &CompanyForm::save);
    connect(exitButton, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    // Has to come last, because loading writes into boxes_.
    load();
}

void CompanyForm::load() {
    loadCompany();
}

void CompanyForm::loadCompany() {
    QStringList values;
    const QString status = LoadCompany(&values);
    // After a failure the boxes are left untouched, so typed text is not lost when the read after
    // a save goes wrong.
    if (platform::ShownFailure(status, this))
        return;
    if (values.isEmpty())
        return; // no row: the boxes keep what they hold
    for (int i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setText(values.value(i));
}

void CompanyForm::newCompany() {
    // Only the screen is cleared; the table changes at the next save. As SaveCompany() updates an
    // existing row, "新建" followed by "保存" replaces the company's particulars and adds no second
    // company.
    for (QLineEdit *box : boxes_)
        box->clear();
}

void CompanyForm::save() {
    // The first box is the Chinese name only because uqname_cn stands first in CompanyColumns(); a
    // new order there would move this check to another field.
    if (boxes_.first()->text().isEmpty()) {
        ShowMessage(QStringLiteral("企业中文名称不可为空"), QStringLiteral("信息"), this);
        boxes_.first()->setFocus();
        return;
    }
    QStringList values;
    for (QLineEdit *box : boxes_)
        values << box->text();
    const QString status = SaveCompany(values);
    if (platform::ShownFailure(status, this))
        return;
    ShowMessage(QStringLiteral("保存成功"), QStringLiteral("信息"), this);
    // Shows the texts as they are stored, for example without the outer spaces that SaveCompany()
    // trims off.
    loadCompany();
}

} // namespace lumora::masterdata
