#include "sdk/task_list.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace KXCore::SDK {
namespace {

int g_alive = 0;  // Counted objects alive

// Counts itself in g_alive; records its mark when run.
struct Counted {
    std::vector<std::string>* ran;
    std::string mark;
    std::array<char, 200> padding{};

    Counted(std::vector<std::string>* r, std::string m) : ran(r), mark(std::move(m)) { ++g_alive; }
    Counted(Counted&& other) noexcept : ran(other.ran), mark(std::move(other.mark)) { ++g_alive; }
    ~Counted() { --g_alive; }
    void operator()() const { ran->push_back(mark); }
};

struct ThrowsOnBuild {
    explicit ThrowsOnBuild(int) { throw std::runtime_error("no"); }
    void operator()() const {}
};

std::vector<std::string> RunAll(TaskList& list) {
    std::vector<std::string> notRun;
    list.Consume([&](TaskList::Entry& e) {
        if (!e.Run()) notRun.push_back("empty");
    });
    return notRun;
}

// Tasks of mixed sizes fill several blocks; they run in order, each is destroyed once, and a
// drained list takes the same again in the blocks it kept.
TEST(TaskList, RunsMixedTasksInOrderAcrossBlocksAndDestroysEachOnce) {
    TaskList list;
    std::vector<std::string> ran, want;
    int small = 0;
    for (int round = 0; round < 2; ++round) {
        ran.clear();
        want.clear();
        for (int i = 0; i < 1000; ++i) {  // about 250 KB: four blocks and more
            const std::string mark = std::to_string(i) + std::string(20, 'x');  // not a short string
            list.Emplace<Counted>(&ran, mark);
            want.push_back(mark);
            list.Emplace<std::function<void()>>([&small] { ++small; });
        }
        EXPECT_FALSE(list.empty());
        EXPECT_EQ(g_alive, 1000);
        EXPECT_TRUE(RunAll(list).empty());
        EXPECT_EQ(ran, want);
        EXPECT_EQ(g_alive, 0);
        EXPECT_TRUE(list.empty());
    }
    EXPECT_EQ(small, 2000);
}

TEST(TaskList, EmptyFunctionsFailedBuildsClearAndSwap) {
    TaskList a, b;
    std::vector<std::string> ran;
    a.Emplace<std::function<void()>>(nullptr);
    EXPECT_THROW(a.Emplace<ThrowsOnBuild>(1), std::runtime_error);  // appends nothing
    a.Emplace<Counted>(&ran, "a1");
    b.Emplace<Counted>(&ran, "b1");
    a.Swap(b);
    EXPECT_TRUE(RunAll(a).empty());
    EXPECT_EQ(RunAll(b), (std::vector<std::string>{"empty"}));
    EXPECT_EQ(ran, (std::vector<std::string>{"b1", "a1"}));

    a.Emplace<Counted>(&ran, "dropped");
    a.Clear();  // destroyed, not run
    EXPECT_EQ(g_alive, 0);
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_TRUE(a.empty());
}

}  // namespace
}  // namespace KXCore::SDK
