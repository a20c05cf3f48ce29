#pragma once
// The row selection of the report tickets that printhub prints from the cash desk's reports: the
// sales detail by category ("销售明细") and the front consumption record ("前台消费记录"). The report
// that queues the request writes its filter values into dddesc with Encode...Filter; printhub reads
// them back with Decode...Filter and builds its own statement, every value bound. A print request
// never carries statement text.
//
// The text is a head line naming the kind and the form, then one line per value, "name=value"; a
// list is one line per entry in the list's order. Inside a value "\" is written "\\", a line break
// "\n" and a carriage return "\r", so that no name (with "=", ",", "#", ";" or a line break in it) can
// shift the values after it. Decoding is strict: a text without the head, with an unknown name, a
// value that is no value of its field or a missing field is refused, which is what an old request
// holding a select statement gets. The sales detail's item text is the one field a request may lack
// (one written before the ticket carried it): it then reads as no item text.
#include <QString>
#include <QStringList>

namespace lumora::db {

// Which of the bill lines the sales detail counts (the report's "统计项目").
enum class SalesDataKind {
    Sales,        // 销售: neither a gift nor a cancelled line
    Gifts,        // 赠送: gift lines that were not cancelled
    Cancelled,    // 退菜: cancelled lines, gift or not
    SalesAndGifts // 销售和赠送: every line that was not cancelled
};

// The word a kind is written as ("销售", "赠送", "退菜", "销售和赠送").
QString SalesDataKindText(SalesDataKind kind);
// The kind of a word; false for any other text.
bool SalesDataKindOfText(const QString &text, SalesDataKind *kind);
// The kind of an entry of the report's data-set list ("销售数据", "赠送数据", "取消数据",
// "销售+赠送数据"); false for any other text.
bool SalesDataKindOfChoice(const QString &choice, SalesDataKind *kind);
// The condition on the bill lines (kovarin_detail or kovarin_detail1, named b) that a kind counts.
// The desk's report and printhub's slip both select their lines with it.
QString SalesLineCondition(SalesDataKind kind);

struct SalesDetailFilter {
    SalesDataKind dataKind = SalesDataKind::Sales;
    bool history = false;     // the history tables (kovarin_dingdan1, kovarin_detail1, kovarin_sybb1)
    QString orderTaker;       // contained in uddcczy, as typed; no condition when blank
    QString waiter;           // contained in udwaiter, as typed; no condition when blank
    QString cashier;          // contained in udssy, as typed; no condition when blank
    QString itemText;         // contained in spzjnum, spyxnum or spname_cn, as typed; none when blank
    QStringList categories;   // usrfnbr of the ticked item categories
    QStringList areaGroups;   // sfrfnbr of the ticked area groups
    QStringList departments;  // fkrfnbr of the ticked departments
    QStringList paymentNames; // ujname of the ticked payment methods (payment rows store the name)
    bool operator==(const SalesDetailFilter &) const = default;
};

struct FrontConsumptionFilter {
    QString memberName;       // contained in syhuiyuanname, as typed; no condition when empty
    QStringList areaGroups;   // sfrfnbr of the ticked area groups
    QStringList paymentNames; // ujname of the ticked payment methods
    bool operator==(const FrontConsumptionFilter &) const = default;
};

// The reason printhub gives for a request whose dddesc is no filter of its kind.
inline const QString kUnreadableReportFilter =
    QStringLiteral("打印请求中的报表条件无法识别，不执行其中的语句！");

QString EncodeSalesDetailFilter(const SalesDetailFilter &filter);
// False (and *filter untouched) when the text is no sales detail filter.
bool DecodeSalesDetailFilter(const QString &text, SalesDetailFilter *filter);

QString EncodeFrontConsumptionFilter(const FrontConsumptionFilter &filter);
// False (and *filter untouched) when the text is no front consumption filter.
bool DecodeFrontConsumptionFilter(const QString &text, FrontConsumptionFilter *filter);

} // namespace lumora::db
