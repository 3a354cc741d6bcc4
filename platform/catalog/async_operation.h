// Handles of the content catalog service's operations: a status (None while running, then
// Succeeded or Failed), an error text and download progress. A handle advances when it is
// polled (IsDone, Status, progress), so a routine can simply `co_await` it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace kx {

enum class AsyncOperationStatus { None, Succeeded, Failed };

// "None", "Succeeded" or "Failed".
const char* ToString(AsyncOperationStatus status);

// The failure text of a handle without an operation.
const std::string& InvalidOperationText();

struct DownloadStatus {
    std::int64_t downloadedBytes = 0;
    std::int64_t totalBytes = 0;
    bool isDone = false;
    float Percent() const {
        return totalBytes > 0 ? static_cast<float>(downloadedBytes) / static_cast<float>(totalBytes) : (isDone ? 1.f : 0.f);
    }
};

namespace detail {

struct OperationCore {
    AsyncOperationStatus status = AsyncOperationStatus::None;
    std::string error;
    DownloadStatus progress;
    bool done = false;
    bool released = false;
    // Advances the work; returns true once the operation has ended.
    std::function<bool()> step;
    std::function<void()> onRelease;
    // The service the work belongs to: once it is gone the operation fails instead of reaching it.
    std::weak_ptr<const void> owner;
    bool owned = false;

    void BindOwner(std::weak_ptr<const void> service) {
        owner = std::move(service);
        owned = true;
    }
    bool OwnerGone() const { return owned && owner.expired(); }

    void Poll() {
        if (done || !step) return;
        if (OwnerGone()) {
            step = nullptr;
            Fail("the content catalog service is gone");
            return;
        }
        bool ended = step();
        if (ended) Finish();
        if (done) step = nullptr;  // never while the step itself runs
    }
    void Finish() {
        done = true;
        progress.isDone = true;
    }
    void Succeed() {
        status = AsyncOperationStatus::Succeeded;
        Finish();
    }
    void Fail(std::string text) {
        status = AsyncOperationStatus::Failed;
        error = std::move(text);
        Finish();
    }
};

template <class T>
struct OperationState : OperationCore {
    T result{};
};

}  // namespace detail

template <class T>
class AsyncOperationHandle {
public:
    using State = detail::OperationState<T>;

    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    bool IsValid() const { return m_state && !m_state->released; }
    bool IsDone() const {
        if (!m_state) return true;
        m_state->Poll();
        return m_state->done;
    }
    AsyncOperationStatus Status() const {
        if (!m_state) return AsyncOperationStatus::Failed;
        m_state->Poll();
        return m_state->status;
    }
    bool Succeeded() const { return Status() == AsyncOperationStatus::Succeeded; }
    // The failure text; empty while running and after success.
    const std::string& OperationException() const { return m_state ? m_state->error : InvalidOperationText(); }
    DownloadStatus GetDownloadStatus() const {
        if (!m_state) return {};
        m_state->Poll();
        return m_state->progress;
    }
    const T& Result() const { return m_state->result; }
    // Gives up the handle's hold on what it loaded; the handle is invalid afterwards.
    void Release() {
        if (!m_state || m_state->released) return;
        m_state->released = true;
        auto release = std::exchange(m_state->onRelease, nullptr);
        if (release && !m_state->OwnerGone()) release();
    }
    const std::shared_ptr<State>& state() const { return m_state; }

    template <class... Args>
    static AsyncOperationHandle Make(Args&&... args) {
        return AsyncOperationHandle(std::make_shared<State>(std::forward<Args>(args)...));
    }
    static AsyncOperationHandle Done(T value) {
        auto h = Make();
        h.m_state->result = std::move(value);
        h.m_state->Succeed();
        return h;
    }
    static AsyncOperationHandle Failed(std::string error) {
        auto h = Make();
        h.m_state->Fail(std::move(error));
        return h;
    }

private:
    std::shared_ptr<State> m_state;
};

}  // namespace kx
