#pragma once
// The statements of what the tills offer: the return reasons (kovarin_tcyy, one reason type at a
// time), the gift reasons (kovarin_zs) and the discount levels (kovarin_zkl). A reason that a bill
// line, current or archived, still names is not deleted. No widgets here.
#include "masterdata/listtable.h"

namespace lumora::masterdata {

// utrfnbr, utname, utorder of one reason type (utchengben, the chosen value) by key; the name and
// the code (as text) are edited, a new reason takes the type shown.
ListTable ReturnReasonsTable();

// zsrfnbr, zsname by key.
ListTable GiftReasonsTable();

// zkrfnbr, zkbigname, zksmallname, zksx by zksx; the rate is kept as typed (the tills copy the text
// into their rate box), the order number is an OrderNumber.
ListTable DiscountLevelsTable();

// Whether the rate of a discount level is one the tills read: a Rate other than 0.
bool IsDiscountRate(const QString &text);

} // namespace lumora::masterdata
