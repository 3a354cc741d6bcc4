#include "ui/popup_sorter.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine.h"
#include "platform/clock.h"
#include "platform/application.h"
#include "platform/game_object.h"

namespace Orvanta::UI {
namespace {

using kx::GameObject;
using kx::RectTransform;
using kx::Ref;

class PopupSorterTest : public ::testing::Test {
protected:
    Ref<RectTransform> Make(const char* name, GameObject* parent = nullptr) {
        auto go = GameObject::Create(name);
        auto rt = go->AddComponent<RectTransform>();
        if (parent) go->SetParent(parent, false);
        return rt;
    }
    std::string Order() const {
        std::string s;
        for (auto* c : container->gameObject().children()) s += c->name();
        return s;
    }
    kx::Engine engine;
    Ref<RectTransform> container = Make("box");
    PopupSorter sorter{container};
};

TEST_F(PopupSorterTest, LayersThenOrdersThenRegistration) {
    auto d = Make("D", &container->gameObject());
    auto a = Make("A"), b = Make("B"), c = Make("C");
    sorter.RegisterChild(a, PopupSortingLayer::Dialog);
    sorter.RegisterChild(b, PopupSortingLayer::Message);
    sorter.RegisterChild(c, 100);
    d->gameObject().SetAsLastSibling();
    sorter.Sort();
    EXPECT_EQ(Order(), "DACB");
    sorter.SetSortingOrder(a, 5);
    sorter.Sort();
    EXPECT_EQ(Order(), "DCAB");
    sorter.RegisterChild(a, PopupSortingLayer::Widget, 0);  // moves layer, last of it
    sorter.RegisterChild(c, 100, 3);                          // same layer: keeps its place
    EXPECT_EQ(sorter.LayerNaturalIndexOf(c), 0);
    sorter.Sort();
    EXPECT_EQ(Order(), "DCAB");
    sorter.UnregisterChild(Make("never"));
    sorter.SetSortingOrder(Make("stranger"), 3);  // not registered: nothing
}

TEST_F(PopupSorterTest, NaturalIndexBreaksTies) {
    auto a = Make("A"), c = Make("C");
    sorter.RegisterChild(a, 100);
    sorter.RegisterChild(c, 100);
    sorter.SetLayerNaturalIndex(c, 0);
    EXPECT_EQ(sorter.LayerNaturalIndexOf(c), 0);
    EXPECT_EQ(sorter.LayerNaturalIndexOf(a), 1);
    sorter.Sort();
    EXPECT_EQ(Order(), "CA");
}

TEST_F(PopupSorterTest, GoneMovedAndNestedTargetsLeave) {
    auto a = Make("A"), b = Make("B"), c = Make("C");
    sorter.RegisterChild(a, 100);
    sorter.RegisterChild(b, 600);
    sorter.RegisterChild(c, 100);
    kx::Destroy(b->gameObject());
    auto elsewhere = Make("elsewhere");
    a->gameObject().SetParent(&elsewhere->gameObject());
    // A child of a registered child is under the container but not a direct child.
    auto inner = Make("I", &c->gameObject());
    sorter.RegisterChild(inner, 200);
    inner->gameObject().SetParent(&c->gameObject());
    sorter.Sort();
    EXPECT_EQ(sorter.LayerNaturalIndexOf(b), -1);
    EXPECT_EQ(sorter.LayerNaturalIndexOf(a), -1);
    EXPECT_EQ(sorter.LayerNaturalIndexOf(inner), -1);
    EXPECT_EQ(&a->gameObject().parent()->transform(), elsewhere.get());
    EXPECT_EQ(Order(), "C");
}

TEST_F(PopupSorterTest, SortMovesOnlyWhatIsOutOfPlace) {
    auto a = Make("A"), b = Make("B"), c = Make("C");
    for (auto* t : {&a, &b, &c}) sorter.RegisterChild(*t, 100);
    auto d = Make("D", &container->gameObject());
    struct Step { std::function<void()> change; std::string order; } steps[] = {
        {[] {}, "DABC"},
        {[] {}, "DABC"},                                         // in place: nothing moves
        {[&] { sorter.SetSortingOrder(a, 2); }, "DBCA"},         // the same children in another order
        {[&] { sorter.UnregisterChild(c); }, "DCBA"},             // an unregistered child goes before
        {[&] { Make("E", &container->gameObject()); }, "DCEBA"},  // so does a new one
        {[&] { b->gameObject().SetAsFirstSibling(); }, "DCEBA"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].change();
        sorter.Sort();
        EXPECT_EQ(Order(), steps[i].order);
    }
}

TEST_F(PopupSorterTest, OrdersByPositionAndTheOrderRevision) {
    // Few targets are looked up one by one, many through one index: the same orders either way.
    for (size_t count : {3u, 12u}) {
        SCOPED_TRACE(count);
        PopupSorter s{container};
        std::vector<Ref<RectTransform>> targets;
        std::vector<int> orders;
        for (size_t i = 0; i < count; ++i) {
            targets.push_back(Make("T"));
            s.RegisterChild(targets.back(), 100);
            orders.push_back(static_cast<int>(count - i));
        }
        const uint64_t registered = s.orderRevision();
        s.SetSortingOrders(targets, orders);
        EXPECT_GT(s.orderRevision(), registered);
        for (size_t i = 0; i < count; ++i) EXPECT_EQ(s.layers()[0].items[i].order, orders[i]);
        const uint64_t set = s.orderRevision();
        s.SetSortingOrders(targets, orders);  // the same orders again: no change
        s.SetSortingOrder(Make("stranger"), 1);
        s.UnregisterChild(targets[0]);
        s.Sort();
        EXPECT_EQ(s.orderRevision(), set);
        s.SetLayerNaturalIndex(targets[1], 0);
        EXPECT_GT(s.orderRevision(), set);
    }
}

TEST_F(PopupSorterTest, BadArgumentsChangeNothing) {
    auto a = Make("A"), b = Make("B");
    sorter.RegisterChild(a, 100, 1);
    sorter.RegisterChild(b, 100, 2);
    std::vector<Ref<RectTransform>> targets{a, b};
    std::vector<int> orders{7};
    EXPECT_THROW(sorter.SetSortingOrders(targets, orders), kx::InvalidArgumentError);
    EXPECT_EQ(sorter.layers()[0].items[0].order, 1);
    EXPECT_THROW(sorter.SetLayerNaturalIndex(a, 2), kx::InvalidArgumentError);
    EXPECT_THROW(sorter.SetLayerNaturalIndex(a, -1), kx::InvalidArgumentError);
    EXPECT_EQ(sorter.LayerNaturalIndexOf(a), 0);
    std::vector<int> both{9, 8};
    sorter.SetSortingOrders(targets, both);
    sorter.Sort();
    EXPECT_EQ(Order(), "BA");
}

}  // namespace
}  // namespace Orvanta::UI
