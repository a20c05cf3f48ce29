#pragma once
// The dialog 打折: one line of the bill at checkout takes its own discount rate, 1 to 100 and not
// below the cashier's lowest rate. The statements live in checkoutamounts.h.
#include <QString>

class QWidget;

namespace lumora::frontcounter {

// Opens 打折 modally for the line lineKey (shown as itemName) of the bill billKey; answers whether
// the line took a new rate.
bool RunLineDiscount(const QString &billKey, const QString &lineKey, const QString &itemName,
                     QWidget *parent);

} // namespace lumora::frontcounter
