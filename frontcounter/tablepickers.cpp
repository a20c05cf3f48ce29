#include "frontcounter/tablepickers.h"
#include "frontcounter/schemelist.h"

#include "db/status.h"
#include "dining/billrecords.h"
#include "dining/counterprints.h"
#include "dining/tablemap.h"
#include "dining/tableops.h"
#include "frontcounter/deskcalls.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "session/session.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumora::frontcounter {

namespace {

const QString kMoveNotice = QStringLiteral("转台通知");
const QString kMergeNotice = QStringLiteral("合台通知");
const QString kPictureFree = QStringLiteral("空台");
const QString kPictureInUse = QStringLiteral("正用");

constexpr int kPictureSize = 48;
// The list's one column "台号" is 1300 twips wide; an icon cell takes that width.
constexpr int kCellWidth = 1300 / 15;

// A table seen from above: a top in the state's colour with four chairs, and a mark for the
// states that keep guests away (a broom's stroke for cleaning, a cross for repair).
QIcon drawPicture(const QColor &top, const QColor &chairs, int mark) {
    QPixmap pixmap(kPictureSize, kPictureSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(chairs);
    p.drawRoundedRect(QRectF(18, 2, 12, 7), 2, 2);
    p.drawRoundedRect(QRectF(18, 39, 12, 7), 2, 2);
    p.drawRoundedRect(QRectF(2, 18, 7, 12), 2, 2);
    p.drawRoundedRect(QRectF(39, 18, 7, 12), 2, 2);
    p.setPen(QPen(top.darker(150), 2));
    p.setBrush(top);
    p.drawRoundedRect(QRectF(10, 10, 28, 28), 5, 5);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    if (mark == 1) {
        p.drawLine(QPointF(17, 31), QPointF(31, 17));
    } else if (mark == 2) {
        p.drawLine(QPointF(17, 17), QPointF(31, 31));
        p.drawLine(QPointF(17, 31), QPointF(31, 17));
    } else if (mark == 3) {
        p.drawEllipse(QRectF(18, 18, 12, 12));
    }
    return QIcon(pixmap);
}

// The pictures of a picker's list, keyed by the table's state.
const QMap<QString, QIcon> &pickerPictures() {
    static const QMap<QString, QIcon> pictures = {
        {kPictureFree, drawPicture(QColor(0x3c, 0xa0, 0x50), QColor(0x8a, 0x8a, 0x8a), 0)},
        {QStringLiteral("清扫"), drawPicture(QColor(0xe0, 0xa8, 0x20), QColor(0x8a, 0x8a, 0x8a), 1)},
        {QStringLiteral("维修"), drawPicture(QColor(0x80, 0x80, 0x80), QColor(0xb0, 0xb0, 0xb0), 2)},
        {QStringLiteral("预订"), drawPicture(QColor(0x30, 0x70, 0xc8), QColor(0x8a, 0x8a, 0x8a), 3)},
        {kPictureInUse, drawPicture(QColor(0xd0, 0x38, 0x30), QColor(0x60, 0x60, 0x60), 0)},
    };
    return pictures;
}

// What a confirmation refused because the chosen target changed meanwhile: the list is read again.
bool isRefusal(const QString &status) {
    return status == dining::kTableTaken || status == dining::kBillNoLongerOpen ||
           status == dining::kNoBillToMerge || status == dining::kNoBillToReceive ||
           status == dining::kNoBillToCopy || status == dining::kLinesNoLongerOnBill;
}

// The dialog every table picker shares: the scheme list (names in Combo1, keys in the hidden Combo2,
// entry for entry), the tables of the chosen scheme in ListView1, "确认" and "取消". The source
// table, its number and the bill are handed by the opener.
class TablePicker : public QDialog {
public:
    TablePicker(const QString &caption, const QString &tableKey, const QString &tableNumber,
                const QString &billKey, QWidget *parent)
        : QDialog(parent), sourceTable_(tableKey.trimmed()), sourceNumber_(tableNumber.trimmed()),
          billKey_(billKey.trimmed()) {
        setObjectName(caption);
        setWindowTitle(caption);
        resize(560, 420);
        auto *layout = new QVBoxLayout(this);
        auto *top = new QHBoxLayout;
        top->addWidget(platform::NamedLabel(QStringLiteral("Label14"), QStringLiteral("台位方案"), this));
        names_ = new QComboBox(this);
        names_->setObjectName(QStringLiteral("Combo1"));
        names_->setMinimumWidth(200);
        keys_ = new QComboBox(this);
        keys_->setObjectName(QStringLiteral("Combo2"));
        keys_->setVisible(false);
        top->addWidget(names_);
        top->addWidget(keys_);
        top->addStretch();
        layout->addLayout(top);

        list_ = new QListWidget(this);
        list_->setObjectName(QStringLiteral("ListView1"));
        list_->setViewMode(QListView::IconMode);
        list_->setIconSize(QSize(kPictureSize, kPictureSize));
        list_->setGridSize(QSize(kCellWidth, kPictureSize + 30));
        list_->setMovement(QListView::Static);
        list_->setResizeMode(QListView::Adjust);
        list_->setWrapping(true);
        list_->setSelectionMode(QAbstractItemView::SingleSelection);
        // An icon view shows no column header; the list still names its one column.
        list_->setProperty("columnHeaders", QStringList{QStringLiteral("台号")});
        layout->addWidget(list_, 1);

        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        auto *confirm = platform::NamedButton(QStringLiteral("Command2"), QStringLiteral("确认"), this);
        auto *cancel = platform::NamedButton(QStringLiteral("Command6"), QStringLiteral("取消"), this);
        confirm->setAutoDefault(false);
        cancel->setAutoDefault(false);
        buttons->addWidget(confirm);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);

        connect(names_, &QComboBox::currentIndexChanged, this,
                [this](int index) { keys_->setCurrentIndex(index); });
        connect(keys_, &QComboBox::currentIndexChanged, this, [this] { shuaxin(); });
        connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
            if (item)
                itemChosen(item->data(Qt::UserRole).toString(), item->text());
        });
        connect(list_, &QListWidget::itemDoubleClicked, this, [this] { confirmPressed(); });
        connect(confirm, &QPushButton::clicked, this, [this] { confirmPressed(); });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }

    // Fills the scheme list and opens on the scheme the map shows (the first one when the map
    // shows none), which fills the list of tables.
    void load() {
        if (platform::ShownFailure(FillSchemeList(names_, keys_, ShownScheme()), this))
            return;
        shuaxin();
    }

    // Fills the list for the scheme chosen; the first entry is then chosen.
    void shuaxin() {
        list_->clear();
        targetTable_.clear();
        targetNumber_.clear();
        const QString scheme = keys_->currentText().trimmed();
        if (scheme.isEmpty())
            return;
        QVector<dining::PickerEntry> entries;
        if (platform::ShownFailure(readEntries(scheme, &entries), this))
            return;
        const QIcon &picture = pickerPictures().value(pictureKey());
        for (const dining::PickerEntry &e : entries) {
            auto *item = new QListWidgetItem(picture, e.number, list_);
            item->setData(Qt::UserRole, e.tableKey);
        }
        if (list_->count() > 0)
            list_->setCurrentRow(0);
    }

protected:
    virtual QString readEntries(const QString &schemeKey, QVector<dining::PickerEntry> *entries) = 0;
    virtual QString pictureKey() const = 0;
    // The user chose an entry: its tag and caption.
    virtual void itemChosen(const QString &tableKey, const QString &number) {
        targetTable_ = tableKey;
        targetNumber_ = number;
    }
    // "确认" with an entry chosen; answers whether the operation was carried out.
    virtual bool carryOut() = 0;

    bool asked(const QString &question) {
        return platform::AskQuestion(question, QMessageBox::Ok | QMessageBox::Cancel, QStringLiteral("信息"),
                                     this) == QMessageBox::Ok;
    }
    // Shows a refusal or failure of the operation; a refusal reads the list again for another choice.
    bool failed(const QString &status) {
        if (!platform::ShownFailure(status, this))
            return false;
        if (isRefusal(status))
            shuaxin();
        return true;
    }
    // A notice that could not be queued is shown; the operation stands all the same.
    void noticeQueued(const QString &status) { platform::ShownFailure(status, this); }
    void finish(const QString &message) {
        platform::ShowMessage(message, QStringLiteral("信息"), this);
        accept();
    }

    const QString sourceTable_, sourceNumber_, billKey_;
    QString targetTable_, targetNumber_;

private:
    void confirmPressed() {
        if (list_->count() == 0 || targetTable_.isEmpty())
            return;
        carryOut();
    }

    QComboBox *names_ = nullptr;
    QComboBox *keys_ = nullptr;
    QListWidget *list_ = nullptr;
};

// "转台": the bill goes to a free table.
class MoveDialog final : public TablePicker {
public:
    MoveDialog(const QString &tableKey, const QString &tableNumber, const QString &billKey, QWidget *parent)
        : TablePicker(QStringLiteral("转台"), tableKey, tableNumber, billKey, parent) {}

protected:
    QString readEntries(const QString &schemeKey, QVector<dining::PickerEntry> *entries) override {
        return ListFreeTables(schemeKey, entries);
    }
    QString pictureKey() const override { return kPictureFree; }
    bool carryOut() override {
        if (!asked(QStringLiteral("您确认将") + sourceNumber_ + QStringLiteral("台转到") + targetNumber_ +
                   QStringLiteral("台吗？")))
            return false;
        bool sourceFreed = false;
        if (failed(dining::MoveBill(billKey_, sourceTable_, targetTable_, targetNumber_, &sourceFreed)))
            return false;
        if (sourceFreed)
            RefreshMap();
        noticeQueued(dining::QueueBillNotice(kMoveNotice, billKey_, sourceTable_,
                                             sourceNumber_ + QStringLiteral("转到") + targetNumber_,
                                             session::CurrentUser()));
        finish(QStringLiteral("转台成功！"));
        return true;
    }
};

// The pickers of an occupied table: one entry per open bill of the scheme other than the opener's;
// choosing an entry reads the open bill standing there now.
class OccupiedPicker : public TablePicker {
public:
    using TablePicker::TablePicker;

protected:
    QString readEntries(const QString &schemeKey, QVector<dining::PickerEntry> *entries) override {
        return ListOpenBills(schemeKey, billKey_, entries);
    }
    QString pictureKey() const override { return kPictureInUse; }
    void itemChosen(const QString &tableKey, const QString &number) override {
        TablePicker::itemChosen(tableKey, number);
        platform::ShownFailure(dining::PickedBill(tableKey, number, &pickedBill_), this);
    }

    QString pickedBill_;
};

// "合台": the picked bill goes into the opener's.
class MergeDialog final : public OccupiedPicker {
public:
    MergeDialog(const QString &tableKey, const QString &tableNumber, const QString &billKey, QWidget *parent)
        : OccupiedPicker(QStringLiteral("合台"), tableKey, tableNumber, billKey, parent) {}

protected:
    bool carryOut() override {
        if (!asked(QStringLiteral("您确认将") + targetNumber_ + QStringLiteral("台合到") + sourceNumber_ +
                   QStringLiteral("台吗？")))
            return false;
        bool pickedFreed = false;
        if (failed(dining::MergeBill(sourceTable_, billKey_, targetTable_, pickedBill_, &pickedFreed)))
            return false;
        if (pickedFreed)
            RefreshMap();
        noticeQueued(dining::QueueBillNotice(kMergeNotice, billKey_, sourceTable_,
                                             targetNumber_ + QStringLiteral("合到") + sourceNumber_,
                                             session::CurrentUser()));
        finish(QStringLiteral("合台成功！"));
        return true;
    }
};

// "单品转台": the lines the bill window chose go to the picked bill.
class LineMoveDialog final : public OccupiedPicker {
public:
    LineMoveDialog(const QString &tableKey, const QString &tableNumber, const QString &billKey,
                   const QStringList &lineKeys, const QStringList &itemNames, const QStringList &itemKeys,
                   QWidget *parent)
        : OccupiedPicker(QStringLiteral("单品转台"), tableKey, tableNumber, billKey, parent),
          lineKeys_(lineKeys), itemNames_(itemNames), itemKeys_(itemKeys) {}

protected:
    bool carryOut() override {
        if (!asked(QStringLiteral("您确认将") + sourceNumber_ + QStringLiteral("台位中所选中的商品转到") +
                   targetNumber_ + QStringLiteral("台位中吗？")))
            return false;
        if (failed(dining::MoveLines(sourceTable_, billKey_, lineKeys_, targetTable_, pickedBill_)))
            return false;
        noticeQueued(dining::QueueItemsNotice(kMoveNotice, billKey_, sourceTable_, itemKeys_,
                                              sourceNumber_ + QStringLiteral("的“") +
                                                  itemNames_.join(QLatin1Char(',')) +
                                                  QStringLiteral("”转到") + targetNumber_,
                                              session::CurrentUser()));
        finish(QStringLiteral("单品转台成功！"));
        return true;
    }

private:
    const QStringList lineKeys_, itemNames_, itemKeys_;
};

// "复制账单": the picked bill's lines are copied into the opener's as new lines.
class CopyBillDialog final : public OccupiedPicker {
public:
    CopyBillDialog(const QString &tableKey, const QString &tableNumber, const QString &billKey,
                   QWidget *parent)
        : OccupiedPicker(QStringLiteral("复制账单"), tableKey, tableNumber, billKey, parent) {}

protected:
    bool carryOut() override {
        if (!asked(QStringLiteral("您确认将") + targetNumber_ + QStringLiteral("台的账单复制到到") +
                   sourceNumber_ + QStringLiteral("台吗？")))
            return false;
        int copied = 0;
        if (failed(dining::CopyBill(sourceTable_, billKey_, targetTable_, pickedBill_, session::CurrentUser(),
                                    &copied)))
            return false;
        finish(QStringLiteral("复制账单成功！"));
        return true;
    }
};

bool run(TablePicker &picker) {
    picker.load();
    return picker.exec() == QDialog::Accepted;
}

} // namespace

bool RunMoveDialog(const QString &tableKey, const QString &tableNumber, const QString &billKey,
                   QWidget *parent) {
    MoveDialog picker(tableKey, tableNumber, billKey, parent);
    return run(picker);
}

bool RunMergeDialog(const QString &tableKey, const QString &tableNumber, const QString &billKey,
                    QWidget *parent) {
    MergeDialog picker(tableKey, tableNumber, billKey, parent);
    return run(picker);
}

bool RunLineMoveDialog(const QString &tableKey, const QString &tableNumber, const QString &billKey,
                       const QStringList &lineKeys, const QStringList &itemNames, const QStringList &itemKeys,
                       QWidget *parent) {
    LineMoveDialog picker(tableKey, tableNumber, billKey, lineKeys, itemNames, itemKeys, parent);
    return run(picker);
}

bool RunCopyBillDialog(const QString &tableKey, const QString &tableNumber, const QString &billKey,
                       QWidget *parent) {
    CopyBillDialog picker(tableKey, tableNumber, billKey, parent);
    return run(picker);
}

} // namespace lumora::frontcounter
