#pragma once
// frmprinter, "打印机管理": binds each printer profile to a system printer of this computer (or a
// "pdf:" folder) and sets its paper, cut, fonts and margins. The list DataGrid1 shows every profile;
// the profile made current fills the boxes, "保存" writes them into it and reads the list again with
// the first profile current. The window is modeless: the print queue goes on polling while it is
// open. Its statements are printerprofiles.h's.
#include "printhub/printerprofiles.h"

#include <QVector>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::printhub {

inline const QString kPrinterFormCaption = QStringLiteral("打印机管理");
inline const QString kNoSystemPrinter = QStringLiteral("本机没有安装打印机，请先安装本机的打印机！");

class PrinterForm : public QWidget {
    Q_OBJECT
public:
    // Builds the window with the installed printers, after which it offers the current profile's
    // "pdf:" folder, then loads the list.
    explicit PrinterForm(const QStringList &installedPrinters, QWidget *parent = nullptr);

    // Reads the list again; the first profile becomes current. A failed read is shown and leaves the
    // list as it was.
    void loadProfiles();
    // "保存".
    void save();

private:
    void showProfile(int row);
    void offerPdfFolder(const QString &key, const QString &stored);
    PrinterProfileEdit edited() const;
    QWidget *boxOf(ProfileField field) const;

    QStringList installed_;
    QLineEdit *name_;
    QComboBox *printer_;
    QVector<QComboBox *> lists_;   // Combo8, Combo2 .. Combo7, Combo9, Combo10: their columns in order
    QVector<QLineEdit *> numbers_; // Text1 .. Text5
    QLabel *count_;
    platform::ListGrid *grid_;
};

// Opens the window modeless, beside parent, with the printers the system lists; a window opened
// before is closed first, so at most one is open and its lists are read afresh. Without a system
// printer it says kNoSystemPrinter and opens nothing (nullptr): the service goes on.
PrinterForm *OpenPrinterForm(QWidget *parent = nullptr);

} // namespace lumora::printhub
