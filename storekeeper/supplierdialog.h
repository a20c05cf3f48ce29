#pragma once
// 添加供应商 / 修改供应商: the modal dialogs of the purchasing window that write one supplier. Both
// show the same boxes; the edit adds "恢复", which reads the supplier again. After a save the add
// calls `changed` and closes; the edit calls `changed` whenever it closes, saved or not, so the
// purchasing window lists what is stored now.
#include "db/decimal.h"

#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace lumora::storekeeper {

class SupplierDialog : public QDialog {
public:
    enum class Mode { Add, Edit };

    explicit SupplierDialog(Mode mode, QWidget *parent = nullptr);

    // The key of the supplier being edited, set before reload().
    QString hgrfnbr;
    // The purchasing window's search.
    std::function<void()> changed;

    // "恢复": the boxes from the stored supplier, the changes typed so far discarded. A supplier (or
    // its category) no longer there leaves the boxes as they are.
    void reload();

    void done(int result) override;

private:
    void save();
    void chooseCategory(const QString &key);

    Mode mode_;
    QComboBox *names_, *keys_;
    QLineEdit *name_, *contact_, *phone_, *mobile_, *postcode_, *address_, *remark_, *balance_, *fax_,
        *email_;
    QDateEdit *date_;
    db::Money shownBalance_; // the balance the edit read: a changed one is written only over it
    bool closed_ = false;
};

} // namespace lumora::storekeeper
