// Per-frame routines as C++20 coroutines. A routine belongs to a component and is driven by
// the engine: it runs synchronously up to its first wait when started, then resumes in the
// frame's routine pass once that wait is over. Awaitables: NextFrame, Seconds (scaled time),
// RealtimeSeconds, EndOfFrame, Until, another Routine (runs it to its end), and any object
// (or pointer to one) with `bool IsDone() const`.
#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace kx {

struct NextFrame {};
struct EndOfFrame {};
struct Seconds { double seconds; };
struct RealtimeSeconds { double seconds; };
// Waits until predicate returns true: asked as the routine waits, then once a frame. Built
// by a constructor, not as an aggregate: GCC 12 destroys each member of an aggregate or lambda
// temporary in a co_await expression twice (the member once more as its own temporary), which
// freed an aggregate's std::function twice. A lambda's captures are such members, so with GCC
// a predicate that owns something (a shared_ptr, a string, a Ref) is refused: capture pointers
// or references to state the routine keeps, or pass a std::function made outside the co_await.
class Until {
public:
    template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, Until>) && std::is_invocable_r_v<bool, F&>
    explicit Until(F&& f) : predicate(std::forward<F>(f)) {
#if defined(__GNUC__) && !defined(__clang__)
        using Callable = std::remove_cvref_t<F>;
        static_assert(std::is_trivially_destructible_v<Callable> || std::same_as<Callable, std::function<bool()>>,
                      "this compiler destroys the captures of a lambda in a co_await expression twice: "
                      "capture pointers or references to what the routine keeps");
#endif
    }
    std::function<bool()> predicate;
};

template <class T>
concept AsyncOperation = requires(const T& t) { { t.IsDone() } -> std::convertible_to<bool>; };

// Identifies a started routine; stopping an ended routine does nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {

enum class WaitKind : uint8_t { NextFrame, None, ScaledTime, RealTime, EndOfFrame, Predicate };

struct RoutineEntry;
struct RoutineInfo;

// The wait a routine's step ended on: written by the awaiter as the routine suspends, read by
// the engine as soon as the step returns. One per engine; every routine it started (and every
// routine those await) points at it. state holds the wait's kind in its low byte and, above
// it, what else happened in the step: the innermost suspended routine (the leaf) moved, which
// a routine awaiting another or an awaited one ending records; the engine ran routines of its
// own; the running routine was stopped. state rests at 0, a wait on the next frame with
// nothing else to read, so such a wait writes nothing at all; the engine puts it back after
// reading it.
struct WaitRecord {
    static constexpr uint16_t kKindBits = 0xff, kLeafMoved = 0x100, kEngineRan = 0x200, kStopped = 0x400;
    std::coroutine_handle<> leaf;
    uint16_t state = 0;
    double seconds = 0;
    std::function<bool()> predicate;

    WaitKind kind() const { return static_cast<WaitKind>(state & kKindBits); }
    void Wait(WaitKind k) { state = static_cast<uint16_t>((state & ~kKindBits) | static_cast<uint8_t>(k)); }
    void MoveLeaf(std::coroutine_handle<> to) {
        leaf = to;
        state |= kLeafMoved;
    }
};

[[noreturn]] void WaitOutsideTheScheduler();

// Where a suspending routine records its wait; h is a Routine's handle.
template <class Handle>
WaitRecord& RecordOf(Handle h) {
    WaitRecord* record = h.promise().wait;
    if (!record) [[unlikely]] WaitOutsideTheScheduler();
    return *record;
}

// Coroutine frames come from the current engine's pool on its thread, else from the heap.
void* AllocateRoutineFrame(size_t size);
void FreeRoutineFrame(void* frame, size_t size) noexcept;

// Leaves the record at rest: outside the scheduler such a wait just hands control back.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

template <WaitKind K>
struct SimpleAwaiter {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    template <class Handle>
    void await_suspend(Handle h) const {
        auto& record = RecordOf(h);
        record.Wait(K);
        if constexpr (K == WaitKind::ScaledTime || K == WaitKind::RealTime) record.seconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct PredicateAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    template <class Handle>
    void await_suspend(Handle h) {
        auto& record = RecordOf(h);
        record.Wait(WaitKind::Predicate);
        record.predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto next = h.promise().continuation;
            if (next) {
                if (auto* record = h.promise().wait) record->MoveLeaf(next);
                return next;
            }
            if (auto* record = h.promise().wait) record->Wait(detail::WaitKind::None);  // the end of a routine the engine runs
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        // Released by Destroy before the frame goes, so that the frame's own teardown, which
        // every resume carries along, has nothing to release.
        union { std::exception_ptr exception; };
        promise_type() : exception() {}
        ~promise_type() {}
        detail::WaitRecord* wait = nullptr;  // set by the engine, passed on to awaited routines

        static void* operator new(size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, size_t size) noexcept { detail::FreeRoutineFrame(frame, size); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        detail::NextFrameAwaiter await_transform(NextFrame) { return {}; }
        detail::SimpleAwaiter<detail::WaitKind::EndOfFrame> await_transform(EndOfFrame) { return {}; }
        detail::SimpleAwaiter<detail::WaitKind::ScaledTime> await_transform(Seconds s) { return {s.seconds}; }
        detail::SimpleAwaiter<detail::WaitKind::RealTime> await_transform(RealtimeSeconds s) { return {s.seconds}; }
        detail::PredicateAwaiter await_transform(Until u) { return {std::move(u.predicate)}; }
        Routine&& await_transform(Routine&& r) { return std::move(r); }
        template <AsyncOperation T>
        detail::PredicateAwaiter await_transform(const T& op) {
            return {[&op] { return static_cast<bool>(op.IsDone()); }};
        }
        template <class P>
            requires requires(const P& p) { { p->IsDone() } -> std::convertible_to<bool>; }
        detail::PredicateAwaiter await_transform(const P& op) {
            return {[op] { return static_cast<bool>(op->IsDone()); }};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    // Hands the coroutine over to the engine's scheduler, which ends it with Destroy.
    Handle Release() { return std::exchange(m_handle, {}); }
    static void Destroy(Handle h) noexcept {
        std::destroy_at(&h.promise().exception);
        h.destroy();
    }

    // Awaiting a routine runs it inside the awaiting one and resumes the awaiter at its end.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiter) noexcept {
        m_handle.promise().continuation = awaiter;
        auto* record = m_handle.promise().wait = awaiter.promise().wait;
        if (record) record->MoveLeaf(m_handle);
        return m_handle;
    }
    void await_resume() {
        if (m_handle && m_handle.promise().exception) std::rethrow_exception(m_handle.promise().exception);
    }

private:
    explicit Routine(Handle h) : m_handle(h) {}
    void Reset() {
        if (m_handle) Destroy(m_handle);
        m_handle = {};
    }
    Handle m_handle;
};

}  // namespace kx
