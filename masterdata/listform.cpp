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
#include <QTableView>
#include <QVBoxLayout>

namespace lumora::masterdata {

using lumora::platform::ShowMessage;

MaintenanceListForm::MaintenanceListForm(ListFormSpec design, QWidget *parent)
    : QWidget(parent), design_(std::move(design)), grid_(new QTableView(this)),
      model_(new platform::RecordSetModel(this)),
      count_(platform::NamedLabel(QStringLiteral("Label1"), QStringLiteral("共 0 条"), this)),
      key_(platform::NamedBox(QStringLiteral("Text2"), this)) {
    setObjectName(design_.formName);
    setWindowTitle(design_.caption);
    key_->hide();
    grid_->setObjectName(QStringLiteral("DataGrid1"));
    platform::SetUpListGrid(grid_, model_);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { copyRow(current.row()); });

    auto *fields = new QGridLayout;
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
    layout->addWidget(grid_, 1);

    connect(commands[0], &QPushButton::clicked, this, &MaintenanceListForm::newRow);
    connect(commands[1], &QPushButton::clicked, this, &MaintenanceListForm::save);
    connect(commands[2], &QPushButton::clicked, this, &MaintenanceListForm::remove);
    connect(commands[3], &QPushButton::clicked, this, [this] { platform::CloseForm(this); });
    loadList();
}

void MaintenanceListForm::loadList() {
    QString status;
    const auto rows = LoadList(design_.table, &status, chooser_ ? chooser_->currentText() : QString());
    if (!rows) {
        ShowMessage(status, QStringLiteral("信息"), this);
        return;
    }
    model_->setRecordSet(rows);
    platform::SetGridColumns(grid_, model_, design_.columns);
    count_->setText(QStringLiteral("共 %1 条").arg(rows->recordCount()));
    const int n = rows->recordCount();
    if (n == 0 || design_.afterLoad == ListFormSpec::AfterLoad::NoRow)
        return;
    const int row = design_.afterLoad == ListFormSpec::AfterLoad::LastRow ? n - 1 : 0;
    grid_->setCurrentIndex(model_->index(row, 1));
    copyRow(row);
}

void MaintenanceListForm::copyRow(int row) {
    const auto &rows = model_->recordSet();
    if (row < 0 || row >= rows->recordCount())
        return;
    const QVariantList &values = rows->rows()[row];
    key_->setText(values.value(0).toString().trimmed());
    for (int i = 0; i < boxes_.size(); ++i) {
        const QVariant v = values.value(i + 1);
        // A number as the forms show it: 5 and 2.5, not 5.000 or 2.500.
        const auto number = design_.table.fields.value(i).number ? OrderNumber::FromValue(v) : std::nullopt;
        boxes_[i]->setText(number ? number->text() : v.toString().trimmed());
    }
}

QString MaintenanceListForm::currentKey() const {
    const QModelIndex current = grid_->currentIndex();
    const auto &rows = model_->recordSet();
    if (!current.isValid() || current.row() >= rows->recordCount())
        return {};
    return rows->rows()[current.row()].value(0).toString().trimmed();
}

void MaintenanceListForm::newRow() {
    key_->clear();
    for (int i = 0; i < boxes_.size(); ++i) {
        if (design_.boxes[i].nextOnNew) {
            // 3 gives 4, 2.5 gives 3.5.
            const auto held = OrderNumber::Parse(boxes_[i]->text());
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
        const bool refused = design_.table.fields[i].number ? !OrderNumber::Parse(value).has_value()
                                                            : box.accepts && !box.accepts(value);
        if (refused) {
            // Refused here, so both engines refuse it alike and nothing is written.
            ShowMessage(box.notNumberMessage.isEmpty() ? box.label + QStringLiteral("必须是数字！")
                                                       : box.notNumberMessage,
                        QStringLiteral("信息"), this);
            boxes_[i]->setFocus();
            return;
        }
        values << value;
    }
    const QString status =
        SaveRow(design_.table, key_->text(), values, nullptr, chooser_ ? chooser_->currentText() : QString());
    if (platform::ShownFailure(status, this))
        return;
    loadList();
}

void MaintenanceListForm::remove() {
    const QString key = currentKey();
    if (key.isEmpty())
        return;
    if (design_.refuseDelete) {
        const QString refusal = design_.refuseDelete(key);
        if (!refusal.isEmpty()) {
            ShowMessage(refusal, QStringLiteral("信息"), this);
            return;
        }
    }
    const QString status = DeleteRow(design_.table, key);
    if (platform::ShownFailure(status, this))
        return;
    loadList();
}

} // namespace lumora::masterdata
