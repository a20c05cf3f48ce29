#pragma once
// The list forms of what the tills offer: the return reasons (退菜原因, one reason type at a
// time), the gift reasons (赠送原因) and the discount levels (折扣管理). A reason that a bill line,
// current or archived, still names is not deleted.
#include "masterdata/listform.h"

namespace lumora::masterdata {

ListFormSpec ReturnReasonsSpec();
ListFormSpec GiftReasonsSpec();
ListFormSpec DiscountLevelsSpec();

// Whether a bill line of kovarin_detail or kovarin_detail1 names the key in column (deutnbr or
// dezsnbr): "" when none does, refusal when one does, or the status text of a failed look.
QString RefuseReasonInUse(const QString &column, const QString &key, const QString &refusal);

} // namespace lumora::masterdata
