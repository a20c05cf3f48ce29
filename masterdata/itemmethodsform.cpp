#include "masterdata/itemmethodsform.h"

#include "db/status.h"
#include "masterdata/linkeditor.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::masterdata {

using lumora::platform::ShowMessage;

namespace {
const QString kTooMany = QStringLiteral("做法超过了15个！");
constexpr int kColumnTwips = 2300;

void MakeMethodColumn(QTreeWidget *list) {
    list->setColumnCount(1);
    list->setHeaderLabels({QStringLiteral("做法")});
    list->setColumnWidth(0, kColumnTwips / 15);
}
} // namespace

LinkTable ItemMethodLinks() {
    return {QStringLiteral("kovarin_szrelation"),
            QStringLiteral("szspnbr"),
            QStringLiteral("szzfnbr"),
            QStringLiteral("szrfnbr"),
            QStringLiteral("sz"),
            6,
            QStringLiteral("select zfrfnbr, zfname, zforder from kovarin_zf, kovarin_szrelation "
                           "where zfrfnbr = szzfnbr and szspnbr = ? order by zforder")};
}

ItemMethodsForm::ItemMethodsForm(QWidget *parent)
    : QWidget(parent),
      chosen_(MakeLinkList(QStringLiteral("ListView2"), QStringLiteral("做法"), kColumnTwips, this)),
      candidates_(MakeLinkList(QStringLiteral("ListView3"), QStringLiteral("做法"), kColumnTwips, this)),
      editorAdd_(new QPushButton(this)), editorSave_(new QPushButton(this)) {
    setObjectName(QStringLiteral("商品做法"));
    editorAdd_->hide();
    editorSave_->hide();
    auto *add = platform::NamedButton(QStringLiteral("Command9"), QStringLiteral("<<"), this);
    auto *remove = platform::NamedButton(QStringLiteral("Command5"), QStringLiteral(">>"), this);
    auto *save = platform::NamedButton(QStringLiteral("Command10"), QStringLiteral("保存"), this);
    editor_ = new LinkEditor(
        ItemMethodLinks(), {chosen_, candidates_, editorAdd_, remove, editorSave_},
        [this] { return itemKey_; }, QStringLiteral("请选择商品！"), this);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("已选的做法"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("待选的做法"), this), 0, 2);
    layout->addWidget(chosen_, 1, 0);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(save);
    buttons->addStretch();
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(candidates_, 1, 2);

    connect(add, &QPushButton::clicked, this, &ItemMethodsForm::add);
    connect(save, &QPushButton::clicked, this, &ItemMethodsForm::save);
    MakeColumns2();
    MakeColumns3();
    loadCandidates();
}

void ItemMethodsForm::MakeColumns2() {
    MakeMethodColumn(chosen_);
}
void ItemMethodsForm::MakeColumns3() {
    MakeMethodColumn(candidates_);
}

void ItemMethodsForm::loadCandidates() {
    QString status;
    const QVector<LinkRow> rows =
        LoadLinkRows(QStringLiteral("select zfrfnbr, zfname from kovarin_zf order by zforder"), {}, &status);
    if (platform::ShownFailure(status, this))
        return;
    FillLinkList(candidates_, rows);
}

void ItemMethodsForm::setItem(const QString &itemKey, const QString &itemName) {
    itemKey_ = itemKey;
    setWindowTitle(itemName);
    editor_->loadChosen();
}

void ItemMethodsForm::add() {
    // The candidates are taken from the top until the chosen list holds 15; the rest stay out.
    QStringList chosen = editor_->chosenKeys();
    QVector<QTreeWidgetItem *> heldBack;
    bool full = false;
    for (int i = 0; i < candidates_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *candidate = candidates_->topLevelItem(i);
        const QString key = candidate->data(0, Qt::UserRole).toString();
        if (!candidate->isSelected() || chosen.contains(key))
            continue;
        if (full || chosen.size() >= kMaxItemMethods) {
            full = true;
            heldBack << candidate;
            continue;
        }
        chosen << key;
    }
    for (QTreeWidgetItem *candidate : heldBack)
        candidate->setSelected(false);
    editorAdd_->click();
    for (QTreeWidgetItem *candidate : heldBack)
        candidate->setSelected(true);
    if (full)
        ShowMessage(kTooMany, QStringLiteral("信息"), this);
}

void ItemMethodsForm::save() {
    if (!itemKey_.isEmpty() && editor_->chosenKeys().size() > kMaxItemMethods) {
        ShowMessage(kTooMany, QStringLiteral("信息"), this);
        return;
    }
    editorSave_->click(); // "请选择商品！" without an item
}

ItemMethodsForm *OpenItemMethods(const QString &itemKey, const QString &itemName, QWidget *parent) {
    auto *form = new ItemMethodsForm(parent);
    form->setWindowFlag(Qt::Window);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setItem(itemKey, itemName);
    form->show();
    return form;
}

} // namespace lumora::masterdata
