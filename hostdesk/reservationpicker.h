#pragma once
// 预定选台, the reservation table picker, modeless: a table of the main window's layout scheme for
// a member's reservation, handed to the reservation form 预订单.
#include <QString>

class QWidget;

namespace lumora::hostdesk {

// Shows the picker modeless over parent for the member memberKey (empty: no member yet).
void ShowReservationPicker(const QString &memberKey, QWidget *parent);

} // namespace lumora::hostdesk
