#include "masterdata/layoutform.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/status.h"
#include "masterdata/colourpicker.h"
#include "masterdata/floorlist.h"
#include "masterdata/floortable.h"
#include "masterdata/linkeditor.h"
#include "platform/colours.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lumora::masterdata {

using namespace lumora::platform;

using lumora::platform::NamedBox;
using lumora::platform::NamedButton;
using lumora::platform::NamedLabel;
using lumora::platform::ShowMessage;

namespace {

const QString kInfo = QStringLiteral("信息");

const QVector<platform::GridColumn> kColumns = {{"", 0},
                                                {"方案名称", 1000},
                                                {"背景图片", 2000},
                                                {"台位标题字体颜色", 1550},
                                                {"台位标题字号", 1200},
                                                {"台位标题字体名称", 1550},
                                                {"主窗体背景颜色", 1400},
                                                {"主窗体前景颜色", 1400},
                                                {"控件背景颜色", 1550},
                                                {"正用台位图片", 1600},
                                                {"空台位图片", 1600}};

} // namespace

// ---- the canvas ------------------------------------------------------------------------------

LayoutCanvas::LayoutCanvas(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture1"));
    setMinimumSize(600, 300);
    setAutoFillBackground(false);
}

void LayoutCanvas::setPlacements(const QVector<Placement> &placements) {
    placements_ = placements;
    dragging_ = -1;
    moved_ = false;
    grow();
    update();
}

void LayoutCanvas::setLook(const QString &background, const QString &caption, const QString &font,
                           int points) {
    const auto back = ColourOfText(background, palette());
    const auto text = ColourOfText(caption, palette());
    background_ = back ? *back : QColor(Qt::white);
    caption_ = text ? *text : QColor(Qt::black);
    font_ = font;
    points_ = points > 0 ? points : 9;
    update();
}

QRect LayoutCanvas::rectOf(const Placement &p) const {
    return QRect(PixelsOf(p.left), PixelsOf(p.top), kIconWidth, kIconHeight);
}

QRect LayoutCanvas::iconRect(const QString &tableKey) const {
    for (const Placement &p : placements_)
        if (p.tableKey == tableKey)
            return rectOf(p);
    return {};
}

void LayoutCanvas::grow() {
    QRect all(0, 0, 600, 300);
    for (const Placement &p : placements_)
        all |= rectOf(p).adjusted(0, 0, 20, 20);
    setMinimumSize(all.size());
}

void LayoutCanvas::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), background_.isValid() ? background_ : QColor(Qt::white));
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    if (!font_.isEmpty())
        font.setFamily(font_);
    font.setPointSize(points_);
    painter.setFont(font);
    for (int i = 0; i < placements_.size(); ++i) {
        const QRect r = rectOf(placements_[i]);
        painter.setPen(QPen(QColor(90, 90, 90), i == dragging_ ? 2 : 1));
        painter.setBrush(i == dragging_ ? QColor(255, 236, 179) : QColor(200, 230, 201));
        painter.drawRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
        painter.setPen(caption_.isValid() ? caption_ : QColor(Qt::black));
        painter.drawText(r, Qt::AlignCenter, placements_[i].tableNumber);
    }
}

void LayoutCanvas::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // The icon drawn last lies on top.
    for (int i = placements_.size() - 1; i >= 0; --i) {
        if (rectOf(placements_[i]).contains(at)) {
            dragging_ = i;
            grab_ = at - rectOf(placements_[i]).topLeft();
            update();
            return;
        }
    }
}

void LayoutCanvas::mouseMoveEvent(QMouseEvent *event) {
    if (dragging_ < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint topLeft = event->position().toPoint() - grab_;
    Placement &p = placements_[dragging_];
    p.left = TwipsOfPixels(std::max(0, topLeft.x()));
    p.top = TwipsOfPixels(std::max(0, topLeft.y()));
    moved_ = true;
    update();
}

void LayoutCanvas::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || dragging_ < 0)
        return;
    mouseMoveEvent(event); // the release point counts as the last move
    dragging_ = -1;
    grow();
    update();
}

// ---- the form --------------------------------------------------------------------------------

LayoutSchemeForm::LayoutSchemeForm(SchemeKind kind, QWidget *parent)
    : QWidget(parent), kind_(kind),
      list_(new FloorList(this, QStringLiteral("Label6"), kColumns, FloorList::Current::Last)) {
    const bool pda = kind == SchemeKind::Pda;
    setObjectName(pda ? QStringLiteral("PDA台位方案") : QStringLiteral("台位布局"));
    setWindowTitle(pda ? QStringLiteral("PDA台位方案") : QStringLiteral("PC台位方案"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    name_ = NamedBox(QStringLiteral("Text1"), this);
    background_ = NamedBox(QStringLiteral("Text2"), this);
    captionColour_ = NamedBox(QStringLiteral("Text6"), this);
    mainBack_ = NamedBox(QStringLiteral("Text4"), this);
    mainFore_ = NamedBox(QStringLiteral("Text5"), this);
    controlBack_ = NamedBox(QStringLiteral("Text7"), this);
    inUse_ = NamedBox(QStringLiteral("Text8"), this);
    free_ = NamedBox(QStringLiteral("Text9"), this);
    key_ = NamedBox(QStringLiteral("Text3"), this);
    key_->hide();
    size_ = new QComboBox(this);
    size_->setObjectName(QStringLiteral("Combo2"));
    font_ = new QComboBox(this);
    font_->setObjectName(QStringLiteral("Combo3"));
    areas_ = new QComboBox(this);
    areas_->setObjectName(QStringLiteral("Combo4"));
    areaKeys_ = new QComboBox(this);
    areaKeys_->setObjectName(QStringLiteral("Combo5"));
    areaKeys_->hide();

    auto *fields = new QGridLayout;
    int column = 0, line = 0;
    auto field = [&](const char *label, QWidget *w, QPushButton *picker = nullptr) {
        auto *l = new QLabel(QString::fromUtf8(label), this);
        l->setBuddy(w);
        fields->addWidget(l, line, column);
        auto *cell = new QHBoxLayout;
        cell->addWidget(w, 1);
        if (picker) {
            picker->setFixedWidth(28);
            cell->addWidget(picker);
        }
        fields->addLayout(cell, line, column + 1);
        column += 2;
    };
    auto pickerFor = [&](const char *name, QLineEdit *target) {
        QPushButton *b = NamedButton(QString::fromLatin1(name), QStringLiteral("..."), this);
        connect(b, &QPushButton::clicked, this, [this, target] {
            // The colour is chosen here, in 取色板; its text goes into the field as it comes back.
            target->setText(PickColour(this));
            updateLook();
        });
        return b;
    };
    field("方案名称", name_);
    field("背景图片", background_);
    field("台位标题字号", size_);
    field("台位标题字体颜色", captionColour_, pickerFor("Command10", captionColour_));
    line = 1, column = 0;
    field("主窗体背景颜色", mainBack_, pickerFor("Command8", mainBack_));
    field("主窗体前景颜色", mainFore_, pickerFor("Command9", mainFore_));
    field("台位标题字体名称", font_);
    field("控件背景颜色", controlBack_, pickerFor("Command11", controlBack_));
    line = 2, column = 0;
    field("正用台位图片", inUse_);
    field("空台位图片", free_);

    QPushButton *add = NamedButton(QStringLiteral("Command5"), QStringLiteral("添加"), this);
    QPushButton *saveButton = NamedButton(QStringLiteral("command3"), QStringLiteral("保存"), this);
    QPushButton *removeButton = NamedButton(QStringLiteral("Command6"), QStringLiteral("删除"), this);
    QPushButton *leave = NamedButton(QStringLiteral("Command4"), QStringLiteral("退出"), this);
    auto *commands = new QHBoxLayout;
    commands->addWidget(list_->count());
    commands->addStretch();
    for (QPushButton *b : {add, saveButton, removeButton, leave})
        commands->addWidget(b);

    list_->rowCopy = [this](const QVariantList &row) { copyRow(row); };
    // No scheme left: the fields are those of a new one, and no table is placed.
    list_->noRow = [this] {
        newScheme();
        placed_->clear();
        canvas_->setPlacements({});
    };

    candidates_ = MakeLinkList(QStringLiteral("ListView1"), QStringLiteral("台位名称"), 2000, this);
    placed_ = MakeLinkList(QStringLiteral("ListView2"), QStringLiteral("台位名称"), 2000, this);
    QPushButton *placeButton = NamedButton(QStringLiteral("Command7"), QStringLiteral(">>"), this);
    QPushButton *unplaceButton = NamedButton(QStringLiteral("Command2"), QStringLiteral("<<"), this);
    auto *tables = new QGridLayout;
    tables->addWidget(new QLabel(QStringLiteral("区域"), this), 0, 0);
    tables->addWidget(areas_, 0, 1);
    tables->addWidget(new QLabel(QStringLiteral("待选台位"), this), 1, 0, 1, 2);
    tables->addWidget(new QLabel(QStringLiteral("已选台位"), this), 1, 3);
    tables->addWidget(candidates_, 2, 0, 1, 2);
    auto *arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(placeButton);
    arrows->addWidget(unplaceButton);
    arrows->addStretch();
    tables->addLayout(arrows, 2, 2);
    tables->addWidget(placed_, 2, 3);

    canvas_ = new LayoutCanvas(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(canvas_);
    scroll->setWidgetResizable(true);
    QPushButton *positions = NamedButton(QStringLiteral("Command12"), QStringLiteral("保存位置"), this);

    auto *middle = new QHBoxLayout;
    middle->addWidget(list_->grid(), 3);
    middle->addLayout(tables, 2);
    auto *mapLine = new QHBoxLayout;
    mapLine->addWidget(new QLabel(QStringLiteral("台位图（拖动台位图标摆放位置）"), this));
    mapLine->addStretch();
    mapLine->addWidget(positions);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(commands);
    layout->addLayout(middle, 2);
    layout->addLayout(mapLine);
    layout->addWidget(scroll, 3);

    connect(add, &QPushButton::clicked, this, &LayoutSchemeForm::newScheme);
    connect(saveButton, &QPushButton::clicked, this, &LayoutSchemeForm::save);
    connect(removeButton, &QPushButton::clicked, this, &LayoutSchemeForm::remove);
    connect(placeButton, &QPushButton::clicked, this, &LayoutSchemeForm::place);
    connect(unplaceButton, &QPushButton::clicked, this, &LayoutSchemeForm::unplace);
    connect(positions, &QPushButton::clicked, this, &LayoutSchemeForm::savePositions);
    connect(leave, &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    for (QLineEdit *b : {captionColour_, mainBack_})
        connect(b, &QLineEdit::textChanged, this, [this] { updateLook(); });
    connect(size_, &QComboBox::currentIndexChanged, this, [this] { updateLook(); });
    connect(font_, &QComboBox::currentIndexChanged, this, [this] { updateLook(); });

    connect(areas_, &QComboBox::activated, this, &LayoutSchemeForm::chooseArea);
    load();
}

void LayoutSchemeForm::load() {
    // The areas, then the two lists of choices, then the schemes.
    QString status;
    const QVector<LinkRow> areas = floor::AreaChoices(&status);
    if (platform::ShownFailure(status, this))
        return;
    for (const LinkRow &area : areas) {
        areas_->addItem(area.name);
        areaKeys_->addItem(area.key);
    }
    if (areas_->count() > 0) {
        areas_->setCurrentIndex(0);
        chooseArea(0);
    }
    size_->addItems({"8", "9", "10", "11", "12", "14", "16", "18", "20"});
    size_->setCurrentText(QStringLiteral("9"));
    font_->addItems({"宋体", "黑体", "楷体"});
    font_->setCurrentText(QStringLiteral("宋体"));
    refreshList();
    // A first scheme is offered size 9; one added later, as "添加" does, 8.
    if (list_->rowCount() == 0)
        size_->setCurrentText(QStringLiteral("9"));
}

void LayoutSchemeForm::chooseArea(int index) {
    if (index < 0 || index >= areaKeys_->count())
        return;
    areaKeys_->setCurrentIndex(index);
    candidates_->clear();
    QString status;
    const QVector<LinkRow> rows = AreaTables(areaKeys_->currentText().trimmed(), &status);
    if (platform::ShownFailure(status, this))
        return;
    FillLinkList(candidates_, rows);
}

void LayoutSchemeForm::refreshList() {
    QString status;
    const auto rows = LoadSchemes(kind_, &status);
    list_->show(rows, status);
}

void LayoutSchemeForm::copyRow(const QVariantList &v) {
    auto text = [&v](int i) { return v.value(i).toString().trimmed(); };
    key_->setText(text(0));
    name_->setText(text(1));
    background_->setText(text(2));
    captionColour_->setText(text(3));
    // A stored size or font outside the lists leaves the list without a choice.
    size_->setCurrentIndex(size_->findText(text(4)));
    font_->setCurrentIndex(font_->findText(text(5)));
    mainBack_->setText(text(6));
    mainFore_->setText(text(7));
    controlBack_->setText(text(8));
    inUse_->setText(text(9));
    free_->setText(text(10));
    listSchemeTables(text(0));
}

QString LayoutSchemeForm::currentScheme() const {
    return list_->currentField(0);
}

void LayoutSchemeForm::listSchemeTables(const QString &schemeKey) {
    placed_->clear();
    QString status;
    const QVector<Placement> placements = LoadPlacements(kind_, schemeKey, &status);
    if (!db::IsOk(status)) {
        ShowMessage(status, kInfo, this);
        canvas_->setPlacements({});
        return;
    }
    QVector<LinkRow> rows;
    for (const Placement &p : placements)
        rows << LinkRow{p.tableKey, p.tableNumber};
    FillLinkList(placed_, rows);
    canvas_->setPlacements(placements);
    updateLook();
}

void LayoutSchemeForm::updateLook() {
    canvas_->setLook(mainBack_->text().trimmed(), captionColour_->text().trimmed(), font_->currentText(),
                     int(db::decimal::ParseWhole(size_->currentText(), 2).value_or(0)));
}

void LayoutSchemeForm::newScheme() {
    for (QLineEdit *b :
         {key_, name_, background_, captionColour_, mainBack_, mainFore_, controlBack_, inUse_, free_})
        b->clear();
    size_->setCurrentText(QStringLiteral("8"));
    font_->setCurrentText(QStringLiteral("宋体"));
}

void LayoutSchemeForm::save() {
    const floorrows::Saved saved =
        SaveScheme(kind_, key_->text(),
                   {name_->text(), background_->text(), captionColour_->text(), size_->currentText(),
                    font_->currentText(), mainBack_->text(), mainFore_->text(), controlBack_->text(),
                    inUse_->text(), free_->text()});
    using floorrows::Field;
    QLineEdit *const focus = saved.field == Field::Name            ? name_
                             : saved.field == Field::Background    ? background_
                             : saved.field == Field::InUsePictures ? inUse_
                             : saved.field == Field::FreePictures  ? free_
                                                                   : nullptr;
    if (ShownRefusal(saved.out, this, focus))
        return;
    refreshList();
}

void LayoutSchemeForm::remove() {
    const QString scheme = currentScheme();
    if (scheme.isEmpty())
        return;
    const QString status = DeleteScheme(kind_, scheme);
    if (platform::ShownFailure(status, this))
        return;
    refreshList();
}

void LayoutSchemeForm::place() {
    const QString scheme = currentScheme();
    if (scheme.isEmpty())
        return;
    for (int i = 0; i < candidates_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = candidates_->topLevelItem(i);
        if (!item->isSelected())
            continue;
        const QString status = PlaceTable(kind_, scheme, item->data(0, Qt::UserRole).toString().trimmed());
        if (platform::ShownFailure(status, this))
            return;
    }
    listSchemeTables(scheme);
}

void LayoutSchemeForm::unplace() {
    const QString scheme = currentScheme();
    if (scheme.isEmpty())
        return;
    for (int i = 0; i < placed_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = placed_->topLevelItem(i);
        if (!item->isSelected())
            continue;
        const QString status = RemoveTable(kind_, scheme, item->data(0, Qt::UserRole).toString().trimmed());
        if (platform::ShownFailure(status, this))
            return;
    }
    listSchemeTables(scheme);
}

void LayoutSchemeForm::savePositions() {
    const QString scheme = currentScheme();
    if (scheme.isEmpty())
        return;
    const QString status = SavePositions(kind_, scheme, canvas_->placements());
    if (platform::ShownFailure(status, this))
        return;
    listSchemeTables(scheme);
}

void LayoutSchemeForm::closeEvent(QCloseEvent *event) {
    int schemes = 0;
    const QString status = CountSchemes(kind_, &schemes);
    if (!db::IsOk(status))
        ShowMessage(status, kInfo, this);
    else if (schemes == 0)
        ShowMessage(QStringLiteral("提示！您未创建布局方案！"), kInfo, this);
    event->accept();
}

QWidget *OpenPcLayoutForm() {
    return new LayoutSchemeForm(SchemeKind::Pc);
}
QWidget *OpenPdaLayoutForm() {
    return new LayoutSchemeForm(SchemeKind::Pda);
}

} // namespace lumora::masterdata
