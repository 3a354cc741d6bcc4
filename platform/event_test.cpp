/*
 * Checks the multicast event with listeners that append to a string or bump a counter, so that
 * both the calls and their order show. Most cases change or re-enter the event from inside a
 * running listener, where the ascending keys decide who is still called.
 */
#include "platform/event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace kx {
namespace {

TEST(Event, ListenersRunInOrderAndRemoveByKey) {
    Event<int> e;
    std::string log;
    int a = e.AddListener([&](int v) { log += "a" + std::to_string(v); });
    e.AddListener([&](int v) { log += "b" + std::to_string(v); });
    e.Invoke(1);
    e.RemoveListener(a);
    e.RemoveListener(999);
    e.Invoke(2);
    EXPECT_EQ(log, "a1b1b2");
    EXPECT_EQ(e.AddListener(nullptr), 0);
}

TEST(Event, ListenerMayRemoveItselfAndOthersDuringInvoke) {
    Event<> e;
    int first = 0, second = 0;
    int k2 = 0;
    int k1 = 0;
    // The keys are captured by reference because they are assigned after the lambda is made.
    k1 = e.AddListener([&] { ++first; e.RemoveListener(k1); e.RemoveListener(k2); });
    k2 = e.AddListener([&] { ++second; });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);  // removed before its turn
    EXPECT_TRUE(e.empty());
}

TEST(Event, ListenersAddedDuringInvokeWaitForTheNextCall) {
    Event<> e;
    std::string log;
    e.AddListener([&] {
        log += "a";
        // Gets key 3, which is the end key that the running Invoke noted at its start, so that
        // call stops before it.
        e.AddListener([&] { log += "n"; });
    });
    e.AddListener([&] { log += "b"; });
    e.Invoke();
    EXPECT_EQ(log, "ab");
    log.clear();
    e.Invoke();
    EXPECT_EQ(log, "abn");
}

// Unwinding puts the moved-out listener back into its entry, so the second Invoke finds and calls
// it again.
TEST(Event, ThrowingListenerStaysSubscribed) {
    Event<> e;
    int calls = 0;
    e.AddListener([&] {
        ++calls;
        throw std::runtime_error("boom");
    });
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(e.listenerCount(), 1u);
}

TEST(Event, NestedInvokeSkipsOnlyTheRunningListener) {
    Event<int> e;
    std::string log;
    e.AddListener([&](int depth) {
        log += "a" + std::to_string(depth);
        if (depth == 0) e.Invoke(1);
    });
    e.AddListener([&](int depth) { log += "b" + std::to_string(depth); });
    e.Invoke(0);
    // The nested call finds a's entry empty and goes on to b, then the outer call reaches b with
    // 0.
    EXPECT_EQ(log, "a0b1b0");
}

TEST(Event, CopiesStartEmpty) {
    Event<> e;
    int n = 0;
    e.AddListener([&] { ++n; });
    Event<> copy = e;
    copy.Invoke();
    EXPECT_EQ(n, 0);
    EXPECT_EQ(copy.listenerCount(), 0u);
}

TEST(Event, GuardedInvokeReportsEachFailureAndRunsTheRest) {
    Event<int> e;
    std::string log;
    e.AddListener([&](int v) { log += "a" + std::to_string(v); });
    e.AddListener([](int) { throw std::runtime_error("boom"); });
    // Not a std::exception, yet it is reported like the one before it.
    e.AddListener([](int) { throw 7; });
    e.AddListener([&](int v) { log += "d" + std::to_string(v); });
    int failures = 0;
    e.InvokeGuarded([&](std::exception_ptr) { ++failures; }, 3);
    EXPECT_EQ(log, "a3d3");
    EXPECT_EQ(failures, 2);
}

}  // namespace
}  // namespace kx
