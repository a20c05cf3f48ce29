#pragma once
// The print notice 打印通知: a free text typed at the cash desk, sent to one chosen printer as a
// notice (a message to a kitchen department, say). Each press of "打印" queues one row; the dialog
// stays open with its text, so that the same notice can go to another printer. The statements are
// in printnoticequeue.h.
#include <QDialog>

class QComboBox;
class QLineEdit;

namespace lumora::frontcounter {

class PrintNoticeDialog : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog and fills the printer list (the first profile chosen); no profile, or a
    // failed read, leaves the lists empty after its message.
    explicit PrintNoticeDialog(QWidget *parent = nullptr);

    // "打印".
    void Command7_Click();

private:
    void load();

    QComboBox *printers_;    // Combo4: names
    QComboBox *printerKeys_; // Combo5: hidden, the keys at the same positions
    QLineEdit *text_;        // Text5
};

// Opens the dialog fresh and modally over parent; returns when it has closed.
void RunPrintNotice(QWidget *parent);

} // namespace lumora::frontcounter
