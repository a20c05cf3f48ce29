#pragma once
// The small modal dialogs of the item forms: the change of an item's category (frmglb) and the
// change of a set-menu component's quantities (更改数量), and the one place that shows a modal
// dialog of these forms, which a test replaces to drive the dialog itself.
#include <QDialog>
#include <functional>

class QLineEdit;

namespace lumora::platform {
class ListGrid;
}

namespace lumora::masterdata {

// A box that shows a dish's name is wide enough for a name of ten characters.
inline constexpr int kDishNameCharacters = 10;
void FitToDishName(QLineEdit *box);

// Shows a dialog modally and returns when it is closed. A test installs a runner that works the
// dialog's controls instead (nullptr restores exec()); the previous runner is answered.
using DialogRunner = std::function<void(QDialog *)>;
DialogRunner SetDialogRunner(DialogRunner runner);
void RunModal(QDialog *dialog);

// frmglb, "更改商品类别": moves one item into the menu category current in its grid.
class CategoryChangeDialog : public QDialog {
    Q_OBJECT
public:
    // moved is called after a successful move (the item form reloads its list). Builds the dialog,
    // then loads the categories (load).
    CategoryChangeDialog(const QString &itemKey, const QString &itemName, std::function<void()> moved,
                         QWidget *parent = nullptr);

    // The menu categories by usorder; the first is current.
    void load();

private:
    void confirm();

    QString itemKey_;
    std::function<void()> moved_;
    platform::ListGrid *grid_;
};

// 更改数量: the two quantities of one row of a set menu's contents.
class QuantityDialog : public QDialog {
    Q_OBJECT
public:
    // saved is called after a saved change (the contents window reloads its list).
    QuantityDialog(const QString &rowKey, const QString &name, const QString &quantity,
                   const QString &quantity2, std::function<void()> saved, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void confirm();

    QString rowKey_;
    std::function<void()> saved_;
    QLineEdit *quantity_;  // Text5
    QLineEdit *quantity2_; // Text1
};

} // namespace lumora::masterdata
