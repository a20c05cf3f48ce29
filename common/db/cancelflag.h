#pragma once
// A flag that stops this thread's statements early once it is set: a statement is not sent, and a
// query's rows are read in slices, between two of which a set flag ends the reading, each with the
// status "3712: 查询已取消" and no rows; so does a statement that fails once the flag is set (the
// server stopped it: a report run's cancel kills its statement on MariaDB). nullptr (the default)
// for none. A report run's worker hands it its run's cancel flag.
#include <atomic>
#include <memory>

namespace lumora::db {

void SetThreadCancelFlag(std::shared_ptr<const std::atomic_bool> flag);

inline constexpr int kRowsPerSlice = 4096;
inline constexpr int kCancelledNumber = 3712; // the status number of a cancelled statement

} // namespace lumora::db
