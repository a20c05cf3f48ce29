#pragma once
// How long a test waits for something it set going (a timer, a worker, a device, a print job) before
// it gives up. Far past what a machine under heavy load takes: a wait ends as soon as its event comes,
// so only a failing test waits this long, and no test passes or fails by how fast the machine is.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace lumora::testing {

inline constexpr int kEventWaitMs = 120000;

// Waits on the condition, its mutex held by lock, until what it waits for has come, or kEventWaitMs
// have passed; the caller then checks the state it waited for, not how long it took.
template <typename Came>
void WaitForEvent(std::unique_lock<std::mutex> &lock, std::condition_variable &changed, Came came) {
    changed.wait_for(lock, std::chrono::milliseconds(kEventWaitMs), came);
}

// How long, in milliseconds, a modal window may stay open without an answer in a widget test program
// before the guard of the test main fails the test at hand and closes it (LUMORA_TEST_MODAL_SECONDS,
// 60 unless told otherwise). The guard's own test shortens it while it runs.
int &ModalGuardLimitMs();

} // namespace lumora::testing
