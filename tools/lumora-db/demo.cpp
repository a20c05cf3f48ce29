#include "demo.h"

#include "db/connection.h"
#include "db/settings.h"
#include "db/status.h"

namespace lumora::setup {

using namespace lumora::db;

BulkInsert::BulkInsert(QString table, QStringList columns, int rowsPerStatement)
    : table_(std::move(table)), columns_(std::move(columns)), rowsPerStatement_(rowsPerStatement) {}

namespace {
QString insertStatement(const QString &table, const QStringList &columns, int rows) {
    const QString one = '(' + QStringList(columns.size(), QStringLiteral("?")).join(',') + ')';
    return QStringLiteral("insert into %1 (%2) values ").arg(table, columns.join(',')) +
           QStringList(rows, one).join(',');
}

// The planner's statistics of the tables just filled. Without them SQLite sums a day's bills along
// the index of the bill state (every bill is 完成) instead of the one of the business day.
// MariaDB keeps statistics of its own; after days of bills it takes them anew for the bill tables.
QString refreshStatistics(bool bills, bool stock, const Progress &progress) {
    QString status = kOk;
    if (CurrentConnectionSettings().type == kTypeAccess)
        status = RunSql(QStringLiteral("analyze"));
    else if (CurrentConnectionSettings().type == kTypeMysql && bills)
        status = RunSql(
            QStringLiteral("analyze table kovarin_dingdan, kovarin_detail, kovarin_screlation, kovarin_sybb, "
                           "kovarin_jifen"));
    if (IsOk(status) && CurrentConnectionSettings().type == kTypeMysql && stock)
        status = RunSql(QStringLiteral("analyze table kovarin_ylmaster, kovarin_yldetail, kovarin_sp"));
    if (IsOk(status) && progress)
        progress(QStringLiteral("已更新查询统计"));
    return status;
}

} // namespace

QString BulkInsert::add(const QVariantList &row) {
    if (row.size() != columns_.size())
        return StatusText(
            err::InvalidArgument,
            QStringLiteral("%1：一行 %2 个值，应为 %3 个").arg(table_).arg(row.size()).arg(columns_.size()));
    pending_ << row;
    if (++pendingRows_ < rowsPerStatement_)
        return kOk;
    if (fullStatement_.isEmpty())
        fullStatement_ = insertStatement(table_, columns_, rowsPerStatement_);
    const QString status = RunSql(fullStatement_, pending_);
    written_ += pendingRows_;
    pending_.clear();
    pendingRows_ = 0;
    return status;
}

QString BulkInsert::flush() {
    if (pendingRows_ == 0)
        return kOk;
    const QString status = RunSql(insertStatement(table_, columns_, pendingRows_), pending_);
    written_ += pendingRows_;
    pending_.clear();
    pendingRows_ = 0;
    return status;
}

QString demo::Committed(const std::function<QString()> &write) {
    Transaction transaction;
    QString status = transaction.status();
    if (IsOk(status))
        status = write();
    if (IsOk(status))
        status = transaction.commit();
    return status;
}

QString WriteDemo(const DemoOptions &options, const Progress &progress) {
    const QString check = RunSql(QStringLiteral("select count(*) from kovarin_sp"));
    if (!IsOk(check))
        return check;
    if (GetRecordset()->value(0).toInt() > 0)
        return StatusText(
            err::InvalidArgument,
            QStringLiteral("数据库里已有商品资料：演示数据只写进新建的数据库（create --replace 重建）"));
    std::mt19937 random(options.seed);
    QString status = demo::Committed([&] { return demo::WriteMasterData(random, progress); });
    // The station's settings (config.ini of the program folder). The kitchen tickets: wrap widths, the
    // quantity's margin, and the crossing-off serial printed as a bar code on the tickets cut after every
    // dish.
    const std::pair<const char *, const char *> stationSettings[] = {
        {"58毫米打印机点菜单换行字数", "8"}, {"80毫米打印机点菜单换行字数", "12"},
        {"58毫米做法换行字数", "8"},         {"80毫米做法换行字数", "12"},
        {"点菜单数量与单位的右边距", "10"},  {"是否打印划菜流水号", "是"},
        {"是否打印划菜条码", "是"}};
    QList<db::IniKey> settings;
    for (const auto &[key, value] : stationSettings)
        settings << db::IniKey{db::kSectionSettings, QString::fromUtf8(key), QString::fromUtf8(value)};
    // The station's own printer for its order lists and bills: the front desk's.
    for (const char *which : {"菜单", "收银"})
        settings << db::IniKey{db::kSectionLocalPrinters, QString::fromUtf8(which),
                               QStringLiteral("pr000005")};
    // The tool's write: a run without a station of its own (the drill's, a benchmark's) makes the file.
    if (IsOk(status))
        status = db::WriteIniFileKeys(db::ConfigFilePath(), settings, db::IniFileMissing::Make);
    if (IsOk(status) && options.days > 0)
        status = demo::WriteBills(options, random, progress);
    if (IsOk(status) && options.stockVouchersPerDay > 0)
        status = demo::WriteStock(options, random, progress);
    if (IsOk(status))
        status = refreshStatistics(options.days > 0, options.stockVouchersPerDay > 0, progress);
    return status;
}

} // namespace lumora::setup
