#include "masterdata/floorlist.h"

#include "masterdata/floorrows.h"
#include "masterdata/printertable.h"
#include "platform/controls.h"
#include "platform/messages.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace lumora::masterdata {

namespace {
const QString kInfo = QStringLiteral("信息");
}

FloorList::FloorList(QWidget *form, const QString &countLabel, QVector<platform::GridColumn> columns,
                     Current current)
    : QObject(form), form_(form), grid_(new QTableView(form)), model_(new platform::RecordSetModel(this)),
      count_(platform::NamedLabel(countLabel, QStringLiteral("共 0 条"), form)), columns_(std::move(columns)),
      current_(current) {
    grid_->setObjectName(QStringLiteral("DataGrid1"));
    platform::SetUpListGrid(grid_, model_);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!loading_)
                    copy(current.row());
            });
}

bool FloorList::show(const std::shared_ptr<db::RecordSet> &rows, const QString &status) {
    if (!rows) {
        platform::ShowMessage(status, kInfo, form_);
        return false;
    }
    const int n = rows->recordCount();
    int column = 0;
    while (column < columns_.size() && columns_[column].twips == 0)
        ++column;
    loading_ = true;
    model_->setRecordSet(rows);
    platform::SetGridColumns(grid_, model_, columns_);
    if (n > 0)
        grid_->setCurrentIndex(model_->index(current_ == Current::First ? 0 : n - 1, column));
    loading_ = false;
    count_->setText(QStringLiteral("共 %1 条").arg(n));
    if (n > 0)
        copy(current_ == Current::First ? 0 : n - 1);
    else if (noRow)
        noRow();
    return true;
}

int FloorList::rowCount() const {
    return model_->rowCount();
}

QString FloorList::currentField(int column) const {
    const QModelIndex current = grid_->currentIndex();
    const auto &rows = model_->recordSet();
    if (!rows || !current.isValid() || current.row() >= rows->recordCount())
        return {};
    return floorrows::ShownText(rows->rows()[current.row()].value(column));
}

void FloorList::copy(int row) {
    const auto &rows = model_->recordSet();
    if (rowCopy && rows && row >= 0 && row < rows->recordCount())
        rowCopy(rows->rows()[row]);
}

PrinterChoice::PrinterChoice(QWidget *form, const QString &caption, QBoxLayout *layout)
    : QObject(form), names_(new QComboBox(form)), keys_(new QComboBox(form)) {
    names_->setObjectName(QStringLiteral("Combo1"));
    keys_->setObjectName(QStringLiteral("Combo2"));
    keys_->hide();
    auto *label = platform::NamedLabel(QStringLiteral("Label6"), caption, form);
    label->setBuddy(names_);
    layout->addWidget(label);
    layout->addWidget(names_);
    // The hidden key always belongs to the chosen name.
    connect(names_, &QComboBox::currentIndexChanged, this,
            [this](int index) { keys_->setCurrentIndex(index); });
}

void PrinterChoice::fill(const QVector<LinkRow> &printers, const bool noPrinter) {
    names_->clear();
    keys_->clear();
    if (noPrinter) {
        names_->addItem(routing::kNoPrinter);
        keys_->addItem(routing::kNoPrinter);
    }
    for (const LinkRow &printer : printers) {
        names_->addItem(printer.name);
        keys_->addItem(printer.key);
    }
    listed_ = names_->count();
    names_->setCurrentIndex(0);
    keys_->setCurrentIndex(names_->currentIndex());
}

bool PrinterChoice::empty() const {
    return names_->count() == 0;
}

void PrinterChoice::choose(const QVariant &key, const QVariant &name) {
    while (names_->count() > listed_) {
        names_->removeItem(names_->count() - 1);
        keys_->removeItem(keys_->count() - 1);
    }
    const QString k = key.toString().trimmed(), n = name.toString().trimmed();
    int chosen = k.isEmpty() && names_->count() > 0 ? 0 : -1;
    for (int i = 0; chosen < 0 && i < listed_; ++i)
        if (keys_->itemText(i) == k && names_->itemText(i) == n)
            chosen = i;
    if (chosen < 0 && !k.isEmpty()) {
        keys_->addItem(k);
        names_->addItem(n);
        chosen = names_->count() - 1;
    }
    names_->setCurrentIndex(chosen);
    keys_->setCurrentIndex(chosen);
}

QString PrinterChoice::key() const {
    return keys_->itemText(names_->currentIndex());
}

QString PrinterChoice::name() const {
    return names_->currentText();
}

QLineEdit *AddLabelledBox(QWidget *form, QBoxLayout *layout, const QString &labelName, const QString &caption,
                          const QString &boxName) {
    auto *label = platform::NamedLabel(labelName, caption, form);
    auto *box = platform::NamedBox(boxName, form);
    label->setBuddy(box);
    layout->addWidget(label);
    layout->addWidget(box);
    return box;
}

bool ShownRefusal(const db::Outcome &out, QWidget *form, QWidget *focus) {
    if (out.ok())
        return false;
    platform::ShowMessage(out.status, kInfo, form);
    if (focus && out.refused)
        focus->setFocus();
    return true;
}

} // namespace lumora::masterdata
