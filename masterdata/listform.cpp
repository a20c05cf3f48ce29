/*
 * Runs a maintenance form for one table, driven by a ListFormDesign: a grid shows the rows, edit
 * boxes hold the fields of one row, and four buttons add, save, delete and close. Moving in the
 * grid calls copyRow, which fills the boxes and puts the row's key into the hidden box key_; an
 * empty key_ makes the next save add a row. Save and delete write first and then call loadList,
 * which picks the current row anew. Box i, field i of the table and grid column i + 1 belong
 * together, since column 0 holds the key. Two free functions give other forms their input checks
 * and delete question.
 */
#include "masterdata/listform.h"

#include "db/status.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recordsetmodel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace lumora::masterdata {

using lumora::platform::ShowMessage;

// The order matters: count_ exists before the grid that is given it, and rowChanged is connected
// and the boxes are built before loadList runs at the end, because selecting a row there reaches
// copyRow, which writes into the boxes.
MaintenanceListForm::MaintenanceListForm(ListFormDesign design, QWidget *parent)
    : QWidget(parent), design_(std::move(design)),
      count_(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("共 0 条"), this)),
      key_(platform::NamedBox(QStringLiteral("Text2"), this)) {
    setObjectName(design_.formName);
    setWindowTitle(design_.caption);
    key_->hide();
    grid_ = new ListGrid(QStringLiteral("DataGrid1"), count_, this);
    connect(grid_, &ListGrid::rowChanged, this, &MaintenanceListForm::copyRow);

    auto *fields = new QGridLayout;
    // Shifts the boxes by one label and field pair when there is a chooser: box 0 then takes
    // columns 2 and 3 instead of 0 and 1.
    const int first = design_.chooser.choices.isEmpty() ? 0 : 1;
    if (first) {
        auto *label = new QLabel(design_.chooser.label, this);
        chooser_ = new QComboBox(this);
        chooser_->setObjectName(design_.chooser.objectName);
        chooser_->addItems(design_.chooser.choices);
        chooser_->setCurrentIndex(0);
        label->setBuddy(chooser_);
        fields->addWidget(label, 0, 0);
        fields->addWidget(chooser_, 0, 1);
        // Connected only after the choices are filled in, so that filling them does not start a
        // load while the boxes are still missing.
        connect(chooser_, &QComboBox::currentIndexChanged, this, [this] { loadList(); });
    }
    for (int i = 0; i < design_.boxes.size(); ++i) {
        auto *label = new QLabel(design_.boxes[i].label, this);
        auto *box = new QLineEdit(design_.boxes[i].initialValue, this);
        box->setObjectName(design_.boxes[i].objectName);
        label->setBuddy(box);
        fields->addWidget(label, 0, (i + first) * 2);
        fields->addWidget(box, 0, (i + first) * 2 + 1);
        boxes_ << box;
    }
    auto *buttons = new QHBoxLayout;
    buttons->addLayout(fields);
    buttons->addStretch();
    const char *captions[] = {"新建", "保存", "删除", "退出"};
    QPushButton *commands[4];
    for (int i = 0; i < 4; ++i) {
        commands[i] = platform::NamedButton(QStringLiteral("Command%1").arg(i + 1),
                                            QString::fromUtf8(captions[i]), this);
        buttons->addWidget(commands[i]);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(count_);
    layout->addWidget(grid_->view(), 1);

    connect(commands[0], &QPushButton::clicked, this, &MaintenanceListForm::newRow);
    connect(commands[1], &QPushButton::clicked, this, &MaintenanceListForm::save);
    connect(commands[2], &QPushButton::clicked, this, &MaintenanceListForm::remove);
    connect(commands[3], &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    loadList();
}

// Without a chooser this is an empty string, which loadList and save pass on as they would a
// choice.
QString MaintenanceListForm::chosen() const {
    return chooser_ ? chooser_->currentText() : QString();
}

void MaintenanceListForm::loadList() {
    QString status;
    const auto rows = LoadList(design_.table, &status, chosen());
    // A failed read returns before the grid is touched, so the rows shown before stay.
    if (!rows) {
        ShowMessage(status, QStringLiteral("信息"), this);
        return;
    }
    grid_->show(rows, design_.columns);
    const int n = rows->recordCount();
    switch (design_.afterLoad) {
    case ListFormDesign::AfterLoad::FirstRow:
        grid_->setCurrentRow(0);
        break;
    case ListFormDesign::AfterLoad::LastRow:
        // An empty list gives -1 here, the same value NoRow uses for no current row.
        grid_->setCurrentRow(n - 1);
        break;
    case ListFormDesign::AfterLoad::NoRow:
        grid_->setCurrentRow(-1);
        break;
    }
}

void MaintenanceListForm::copyRow(int row) {
    if (row < 0) {
        key_->clear(); // no row is current: "保存" adds what the boxes hold
        return;
    }
    key_->setText(grid_->text(row, 0));
    // The raw values of the row, not the grid's texts, so that numbers are formatted here by
    // NumberText; value(i + 1) yields an invalid QVariant instead of failing if the row has fewer
    // columns.
    const QVariantList &values = grid_->rows().rows()[row];
    for (int i = 0; i < boxes_.size(); ++i) {
        const QVariant v = values.value(i + 1);
        boxes_[i]->setText(design_.table.fields.value(i).number ? NumberText<OrderNumber>(v) : ShownText(v));
    }
}

// Only prepares the boxes: nothing is written until save, and the cleared key_ is what turns that
// save into an insert. The grid's current row is not changed.
void MaintenanceListForm::newRow() {
    key_->clear();
    for (int i = 0; i < boxes_.size(); ++i) {
        if (design_.boxes[i].nextOnNew) {
            // 3 gives 4, 2.5 gives 3.5.
            const auto held = OrderNumber::Parse(boxes_[i]->text());
            // A text that does not parse as a number, as in a box without one, starts the count at
            // 1.
            boxes_[i]->setText(held ? (*held + OrderNumber::Whole(1)).text() : QStringLiteral("1"));
        } else {
            boxes_[i]->setText(design_.boxes[i].newValue);
        }
    }
    if (design_.focusNameOnNew && !boxes_.isEmpty())
        boxes_.first()->setFocus();
}

void MaintenanceListForm::save() {
    if (!boxes_.isEmpty() && boxes_.first()->text().isEmpty()) {
        ShowMessage(design_.emptyNameMessage, QStringLiteral("信息"), this);
        boxes_.first()->setFocus();
        return;
    }
    QStringList values;
    for (int i = 0; i < boxes_.size(); ++i) {
        const ListBox &box = design_.boxes[i];
        if (!box.emptyMessage.isEmpty() && boxes_[i]->text().isEmpty()) {
            ShowMessage(box.emptyMessage, QStringLiteral("信息"), this);
            boxes_[i]->setFocus();
            return;
        }
        const QString value = boxes_[i]->text().trimmed();
        // A number field is judged by parsing alone and its accepts check is not consulted; for
        // other fields accepts decides, and a box without one takes any text.
        const bool refused = design_.table.fields[i].number ? !OrderNumber::Parse(value).has_value()
                                                            : box.accepts && !box.accepts(value);
        if (refused) {
            // Refused here, so both engines refuse it alike and nothing is written.
            ShowMessage(box.notNumberMessage.isEmpty() ? box.label + QStringLiteral("不是数字！")
                                                       : box.notNumberMessage,
                        QStringLiteral("信息"), this);
            boxes_[i]->setFocus();
            return;
        }
        // Collected in box order, which must match the order of design_.table.fields, as
        // SaveListRow gets the values without names.
        values << value;
    }
    const QString status = SaveListRow(design_.table, key_->text(), values, nullptr, chosen());
    // Other failures leave the form as it is, so the typed texts are still there for another try.
    if (platform::ShownFailure(status, this) && status != kRowGone)
        return;
    loadList(); // after a refusal too: the list shows that the row is gone
}

void MaintenanceListForm::remove() {
    // Taken from the grid's current row and not from key_, which newRow clears; with no key there
    // is nothing to delete and no message appears.
    const QString key = grid_->currentText(0);
    if (key.isEmpty())
        return;
    const QString status = DeleteListRow(design_.table, key);
    if (platform::ShownFailure(status, this))
        return;
    loadList();
}

// Checks the name, then that the code is filled, then that it is a number, and stops at the first
// failure, so one message appears and the focus goes to the box concerned.
bool NameAndCodeAccepted(QLineEdit *name, const QString &emptyName, QLineEdit *code, QWidget *form) {
    const auto refuse = [form](const QString &message, QLineEdit *box) {
        ShowMessage(message, QStringLiteral("信息"), form);
        box->setFocus();
        return false;
    };
    if (name->text().trimmed().isEmpty())
        return refuse(emptyName, name);
    if (code->text().trimmed().isEmpty())
        return refuse(QStringLiteral("编码不可为空！"), code);
    if (!OrderNumber::Parse(code->text()))
        return refuse(QStringLiteral("编码不是数字！"), code);
    return true;
}

// Takes the outcome of a check made beforehand. A failed status outranks the refusal, since a
// check that did not complete says nothing about the row; the question is asked only when the
// status is OK and the refusal is empty. Any answer other than Yes counts as no.
bool DeleteConfirmed(const QString &status, const QString &refusal, const QString &question, QWidget *form) {
    if (!db::IsOk(status) || !refusal.isEmpty()) {
        ShowMessage(db::IsOk(status) ? refusal : status, QStringLiteral("信息"), form);
        return false;
    }
    return platform::AskQuestion(question, QMessageBox::Yes | QMessageBox::No, QStringLiteral("信息"),
                                 form) == QMessageBox::Yes;
}

} // namespace lumora::masterdata
