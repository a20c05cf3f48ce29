#include "hostdesk/reservationpicker.h"

namespace lumora::hostdesk {

void ShowReservationPicker(const QString &, QWidget *) {}

} // namespace lumora::hostdesk
