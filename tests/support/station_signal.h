#pragma once
// A one-shot signal between two station threads of a test (RunStations): one raises it, the other
// waits for it, giving up after a while so a station that never gets there fails the test instead
// of hanging it.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace lumora::testing {

class Signal {
public:
    void raise() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            raised_ = true;
        }
        changed_.notify_all();
    }
    bool wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return raised_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool raised_ = false;
};

} // namespace lumora::testing
