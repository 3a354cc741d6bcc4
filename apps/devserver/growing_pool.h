// The server's worker pool: a thread per connection being served, started when every worker is
// busy, up to a cap. Slow or silent clients hold only their own worker, so ordinary requests
// keep being served while some clients stall.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

namespace kx::devserver {

class GrowingPool : public httplib::TaskQueue {
public:
    explicit GrowingPool(size_t maxWorkers);
    ~GrowingPool() override;

    void enqueue(std::function<void()> job) override;
    // Runs the jobs already queued, then ends every worker.
    void shutdown() override;

private:
    void Work();

    const size_t m_maxWorkers;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_workers;
    size_t m_idle = 0;
    bool m_shutdown = false;
};

}  // namespace kx::devserver
