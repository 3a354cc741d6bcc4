#include "apps/devserver/growing_pool.h"

namespace kx::devserver {

GrowingPool::GrowingPool(size_t maxWorkers) : m_maxWorkers(maxWorkers) {}

GrowingPool::~GrowingPool() { shutdown(); }

void GrowingPool::enqueue(std::function<void()> job) {
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(job));
    // Jobs beyond the idle workers get a worker of their own while the cap allows.
    if (!m_shutdown && m_jobs.size() > m_idle && m_workers.size() < m_maxWorkers) m_workers.emplace_back([this] { Work(); });
    m_wake.notify_one();
}

void GrowingPool::shutdown() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(m_mutex);
        m_shutdown = true;
        workers.swap(m_workers);
    }
    m_wake.notify_all();
    for (auto& worker : workers) worker.join();
}

void GrowingPool::Work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_wake.wait(lock, [this] { return m_shutdown || !m_jobs.empty(); });
        --m_idle;
        if (m_jobs.empty()) return;  // shutting down with nothing left
        auto job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace kx::devserver
