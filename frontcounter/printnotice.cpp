/*
 * Lets the cashier type a text and queue it for one chosen printer. Names and keys stand in two
 * combo boxes, one of them hidden, whose positions must always match. The constructor builds the
 * form, joins the two lists and fills them; each press of the print button then takes the pair at
 * the current position and hands it on with the text and the user's name.
 */
#include "frontcounter/printnotice.h"

#include "db/status.h"
#include "dining/printnoticequeue.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "session/session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace lumora::frontcounter {

using platform::NamedBox;
using platform::NamedButton;
using platform::NamedLabel;

namespace {

const QString kTitle = QStringLiteral("信息");

// Not editable, so the current text can only be an entry that load() added.
QComboBox *ListBox(const QString &name, QWidget *parent) {
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(false);
    return box;
}

} // namespace

PrintNoticeDialog::PrintNoticeDialog(QWidget *parent)
    : QDialog(parent), printers_(ListBox(QStringLiteral("Combo4"), this)),
      printerKeys_(ListBox(QStringLiteral("Combo5"), this)), text_(NamedBox(QStringLiteral("Text5"), this)) {
    setObjectName(QStringLiteral("打印通知"));
    setWindowTitle(QStringLiteral("打印通知"));
    // The hidden box serves as storage: its current text is the key of the printer whose name is
    // chosen.
    printerKeys_->hide();
    auto *print = NamedButton(QStringLiteral("Command7"), QStringLiteral("打印"), this);
    auto *quit = NamedButton(QStringLiteral("Command1"), QStringLiteral("退出"), this);
    // Enter in the text box must not press a button, or it could queue a notice before the cashier
    // meant to.
    for (QPushButton *button : {print, quit}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto *grid = new QGridLayout;
    grid->addWidget(NamedLabel(QStringLiteral("Label1"), QStringLiteral("选择打印机"), this), 0, 0);
    grid->addWidget(printers_, 0, 1);
    grid->addWidget(NamedLabel(QStringLiteral("Label2"), QStringLiteral("打印内容"), this), 1, 0);
    grid->addWidget(text_, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(quit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(printerKeys_);
    resize(420, 120);

    // The link runs one way, from names to keys; code that moves the key list alone would pair a
    // name with a foreign key.
    connect(printers_, &QComboBox::currentIndexChanged, printerKeys_, &QComboBox::setCurrentIndex);
    connect(print, &QPushButton::clicked, this, &PrintNoticeDialog::Command7_Click);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last because load() needs both lists to exist, and it may show a message while the
    // dialog is still being built.
    load();
}

void PrintNoticeDialog::load() {
    QVector<dining::NoticePrinter> printers;
    if (platform::ShownFailure(ListNoticePrinters(&printers), this))
        return;
    if (printers.isEmpty()) {
        platform::ShowMessage(dining::kNoticeNoPrinterFound, kTitle, this);
        return;
    }
    // Adding the first entry to an empty combo box selects it and signals the change, at a moment
    // when the key list has no entry yet. With the signals held back, the link between the lists
    // is silent too, which is why both positions are set by hand below.
    const QSignalBlocker quietNames(printers_);
    const QSignalBlocker quietKeys(printerKeys_);
    for (const dining::NoticePrinter &printer : printers) {
        // Name and key are added in the same pass, and neither list is sorted, so position n means
        // the same printer in both.
        printers_->addItem(printer.name);
        printerKeys_->addItem(printer.key);
    }
    printers_->setCurrentIndex(0);
    printerKeys_->setCurrentIndex(0);
}

void PrintNoticeDialog::Command7_Click() {
    // Catches the empty lists left by a failed read or by a till without printers; the dialog
    // stays open in that case.
    if (printers_->count() == 0 || printerKeys_->currentIndex() < 0) {
        platform::ShowMessage(dining::kNoticeNoPrinterDefined, kTitle, this);
        return;
    }
    // The key comes first and the name second, in the order of the struct's fields; swapped, both
    // being texts, they would still compile.
    const dining::NoticePrinter printer{printerKeys_->currentText(), printers_->currentText()};
    const QString status = QueuePrintNotice(text_->text(), printer, session::CurrentUser().name);
    // On failure the text and the chosen printer stay as they are, so the cashier can press again
    // without retyping.
    if (platform::ShownFailure(status, this))
        return;
    platform::ShowMessage(dining::kNoticeQueued, kTitle, this);
}

// A new dialog for each call means the printers are read again each time and no text is left over
// from the last notice.
void RunPrintNotice(QWidget *parent) {
    PrintNoticeDialog dialog(parent);
    dialog.exec();
}

} // namespace lumora::frontcounter
