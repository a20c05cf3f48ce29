/*
 * Drives the controls that the floor forms share. A load enters FloorList::show, which fills the
 * grid and picks a current row; the grid's rowChanged signal then hands that row to the form's
 * rowCopy, or calls noRow when there is none. PrinterChoice keeps two combo boxes in step, so that
 * an index in the visible names finds the key in the hidden one: fill() sets the regular entries,
 * and choose() then adapts them to one row.
 */
#include "masterdata/floorlist.h"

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
    : QObject(form), form_(form), count_(platform::NamedLabel(countLabel, QStringLiteral("共 0 条"), form)),
      list_(new platform::ListGrid(QStringLiteral("DataGrid1"), count_, form)), columns_(std::move(columns)),
      current_(current) {
    // The callbacks are read at each change, so a form may set them after construction; an unset
    // one is skipped.
    connect(list_, &platform::ListGrid::rowChanged, this, [this](int row) {
        if (row < 0) {
            if (noRow)
                noRow();
        } else if (rowCopy) {
            rowCopy(list_->rows().rows()[row]);
        }
    });
}

bool FloorList::show(const std::shared_ptr<db::RecordSet> &rows, const QString &status) {
    if (!rows) {
        platform::ShowMessage(status, kInfo, form_);
        return false;
    }
    list_->show(rows, columns_);
    const int n = list_->rowCount();
    // With 5 rows, First gives index 0 and Last gives 4; an empty list gives -1.
    list_->setCurrentRow(n == 0 ? -1 : current_ == Current::First ? 0 : n - 1);
    return true;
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
    // The "no printer" entry counts too: with it and 3 printers listed_ is 4, and choose() treats
    // indexes from 4 on as leftovers of an earlier row.
    listed_ = names_->count();
    names_->setCurrentIndex(0);
    keys_->setCurrentIndex(names_->currentIndex());
}

bool PrinterChoice::empty() const {
    return names_->count() == 0;
}

void PrinterChoice::choose(const QVariant &key, const QVariant &name) {
    // Drops the entry added for the previous row, so that extras neither pile up nor get offered
    // for another row.
    while (names_->count() > listed_) {
        names_->removeItem(names_->count() - 1);
        keys_->removeItem(keys_->count() - 1);
    }
    const QString k = key.toString().trimmed(), n = name.toString().trimmed();
    // An empty key takes entry 0. Otherwise key and name must both match, so a renamed printer
    // matches nothing and gets its own entry below.
    int chosen = k.isEmpty() && names_->count() > 0 ? 0 : -1;
    for (int i = 0; chosen < 0 && i < listed_; ++i)
        if (keys_->itemText(i) == k && names_->itemText(i) == n)
            chosen = i;
    if (chosen < 0 && !k.isEmpty()) {
        // The key goes in first: adding a name to an empty combo box selects it at once, and the
        // connected handler then needs the key at that index.
        keys_->addItem(k);
        names_->addItem(n);
        chosen = names_->count() - 1;
    }
    names_->setCurrentIndex(chosen);
    // Set directly as well, because names_ emits no signal when its index stays the same.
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
    // Only a refusal moves the focus; a failed statement has no box at fault.
    if (focus && out.refused)
        focus->setFocus();
    return true;
}

} // namespace lumora::masterdata
