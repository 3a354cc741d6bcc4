#include "boot/better_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KXCommon {
namespace {

std::vector<int> Elements(const BetterList<int>& list) {
    std::vector<int> out;
    for (int v : list) out.push_back(v);
    return out;
}

BetterList<int> ListOf(std::initializer_list<int> values) {
    BetterList<int> list;
    for (int v : values) list.Add(v);
    return list;
}

TEST(BetterList, GrowsFromThirtyTwoByDoubling) {
    BetterList<int> list;
    EXPECT_TRUE(list.buffer.empty());
    list.Add(0);
    EXPECT_EQ(list.buffer.size(), 32u);
    for (int i = 1; i < 33; ++i) list.Add(i);
    EXPECT_EQ(list.size, 33);
    EXPECT_EQ(list.buffer.size(), 64u);
}

TEST(BetterList, ToArrayGivesATrimmedCopyThatLaterWritesDoNotTouch) {
    BetterList<int> list;
    for (int i = 0; i < 33; ++i) list.Add(i);
    std::vector<int> array = list.ToArray();
    ASSERT_EQ(array.size(), 33u);
    EXPECT_EQ(list.buffer.size(), 33u);
    EXPECT_EQ(array[32], 32);

    list.Clear();
    list.Add(100);
    list[1] = 101;
    EXPECT_EQ(array[0], 0);
    EXPECT_EQ(array[1], 1);
    list.Add(7);
    EXPECT_EQ(Elements(list), (std::vector<int>{100, 7}));
}

TEST(BetterList, ToArrayOfEmptyListGivesNothingAndReleasesTheStore) {
    BetterList<std::string> list;
    EXPECT_TRUE(list.ToArray().empty());
    EXPECT_TRUE(list.buffer.empty());
    list.Add("a");
    list.Clear();
    EXPECT_TRUE(list.ToArray().empty());
    EXPECT_TRUE(list.buffer.empty());
}

TEST(BetterList, InsertRemoveAndPop) {
    struct Case { const char* name; std::function<void(BetterList<int>&)> edit; std::vector<int> want; } cases[] = {
        {"insert at 0", [](auto& l) { l.Insert(0, 9); }, {9, 1, 2, 3}},
        {"insert in the middle", [](auto& l) { l.Insert(2, 9); }, {1, 2, 9, 3}},
        {"insert at size appends", [](auto& l) { l.Insert(3, 9); }, {1, 2, 3, 9}},
        {"insert at -1 appends", [](auto& l) { l.Insert(-1, 9); }, {1, 2, 3, 9}},
        {"remove absent", [](auto& l) { EXPECT_FALSE(l.Remove(7)); }, {1, 2, 3}},
        {"remove first of two", [](auto& l) { l.Add(2); EXPECT_TRUE(l.Remove(2)); }, {1, 3, 2}},
        {"remove at out of range", [](auto& l) { l.RemoveAt(3); l.RemoveAt(-1); }, {1, 2, 3}},
        {"remove at 0", [](auto& l) { l.RemoveAt(0); }, {2, 3}},
        {"pop", [](auto& l) { EXPECT_EQ(l.Pop(), 3); }, {1, 2}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = ListOf({1, 2, 3});
        c.edit(list);
        EXPECT_EQ(Elements(list), c.want);
    }
}

TEST(BetterList, RemovedSlotsAreClearedAndEmptyListsAnswerDefaults) {
    auto list = ListOf({1, 2, 3});
    list.Pop();
    list.RemoveAt(0);
    EXPECT_EQ(list.buffer[1], 0);
    EXPECT_EQ(list.buffer[2], 0);

    BetterList<std::string> empty;
    EXPECT_EQ(empty.Pop(), "");
    EXPECT_FALSE(empty.Contains(""));
    EXPECT_EQ(empty.IndexOf(""), -1);
    EXPECT_FALSE(empty.Remove(""));
}

TEST(BetterList, IndexerReadsStaleSlotsButNotBeyondTheCapacity) {
    auto list = ListOf({5, 6});
    list.Clear();
    EXPECT_EQ(list[0], 5);
    EXPECT_EQ(list[31], 0);
    EXPECT_THROW(list[32], kx::IndexError);
    EXPECT_THROW(list[-1], kx::IndexError);
    BetterList<int> none;
    EXPECT_THROW(none[0], kx::IndexError);
}

TEST(BetterList, EnumerationSeesChangesMadeDuringTheWalk) {
    auto list = ListOf({1, 2});
    std::vector<int> seen;
    for (int v : list) {
        seen.push_back(v);
        if (v == 1) list.Add(3);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(BetterList, SortIsStable) {
    auto list = ListOf({3, 1, 2});
    list.Sort([](int l, int r) { return l - r; });
    EXPECT_EQ(Elements(list), (std::vector<int>{1, 2, 3}));

    BetterList<std::pair<int, char>> pairs;
    for (auto p : {std::pair{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {2, 'e'}, {0, 'f'}}) pairs.Add(p);
    pairs.Sort([](const auto& l, const auto& r) { return l.first - r.first; });
    std::string order;
    for (const auto& p : pairs) order += p.second;
    EXPECT_EQ(order, "fbdace");
}

}  // namespace
}  // namespace KXCommon
