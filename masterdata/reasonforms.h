#pragma once
// The list forms of what the tills offer: the return reasons (退菜原因, one reason type at a
// time), the gift reasons (赠送原因) and the discount levels (折扣管理). Their statements are in
// reasontables.h.
#include "masterdata/listform.h"

namespace lumora::masterdata {

ListFormDesign ReturnReasonsDesign();
ListFormDesign GiftReasonsDesign();
ListFormDesign DiscountLevelsDesign();

} // namespace lumora::masterdata
