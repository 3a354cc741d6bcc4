// How a fake SDK class answers a listener: at once on the calling thread, later from other
// threads when the test releases the held answers (each on its own thread, all joined before
// the release returns, so nothing sleeps), never, or by throwing a Java exception.
#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/java/java_value.h"

namespace kx::java {

enum class AnswerMode { AtOnce, Later, Never, Throw };

class FakeAnswers {
public:
    void SetMode(AnswerMode mode) {
        std::lock_guard lock(m_mutex);
        m_mode = mode;
    }
    AnswerMode mode() const {
        std::lock_guard lock(m_mutex);
        return m_mode;
    }

    // Answers according to the mode; Throw raises a JavaException from the call that asked.
    void Answer(std::function<void()> answer) {
        AnswerMode mode;
        {
            std::lock_guard lock(m_mutex);
            mode = m_mode;
            if (mode == AnswerMode::Later) m_held.push_back(std::move(answer));
        }
        if (mode == AnswerMode::AtOnce) answer();
        if (mode == AnswerMode::Throw) throw JavaException("java.lang.RuntimeException", "the fake was told to fail");
    }

    size_t heldCount() const {
        std::lock_guard lock(m_mutex);
        return m_held.size();
    }

    // Runs every held answer, each on a thread of its own, all at once; returns when all are done.
    void ReleaseHeld() {
        std::vector<std::function<void()>> held;
        {
            std::lock_guard lock(m_mutex);
            held.swap(m_held);
        }
        std::vector<std::thread> threads;
        threads.reserve(held.size());
        for (auto& answer : held) threads.emplace_back(std::move(answer));
        for (auto& t : threads) t.join();
    }

private:
    mutable std::mutex m_mutex;
    AnswerMode m_mode = AnswerMode::Later;
    std::vector<std::function<void()>> m_held;
};

}  // namespace kx::java
