#pragma once
// The catalogue's list forms that follow the maintenance list pattern as they stand: cooking
// methods (做法), units (单位) and promotion types (促销类别).
#include "masterdata/listform.h"

namespace lumora::masterdata {

ListFormDesign CookingMethodsDesign();
ListFormDesign UnitsDesign();
ListFormDesign PromotionTypesDesign();

} // namespace lumora::masterdata
