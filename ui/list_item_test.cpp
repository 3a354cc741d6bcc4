/*
 * Checks list items and the collection that holds them: ids, change notices, payload conversion,
 * edits with their failures, and indices. Tests on a real list get an engine and a list view from
 * a fixture, while the ListCollection tests work on plain ints and need neither. Listeners turn a
 * notice into a line of text or a count, which the test compares with what it wants. Ids come from
 * a counter shared by the whole process, so the id test measures them from a value read at its
 * start.
 */
#include "platform/game_object.h"
#include "ui/list_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "ui/ui_list_view.h"

namespace Orvanta::UI {
namespace {

// Quotes around strings keep an empty text ('') apart from an absent one (null). any_cast matches
// the exact stored type, so a bool does not show up as an int, and a type not listed here gives
// "?".
std::string Show(const std::any& v) {
    if (!v.has_value()) return "null";
    if (auto* s = std::any_cast<std::string>(&v)) return "'" + *s + "'";
    if (auto* i = std::any_cast<int>(&v)) return std::to_string(*i);
    if (auto* b = std::any_cast<bool>(&v)) return *b ? "true" : "false";
    if (std::any_cast<CustomObject>(&v)) return "object";
    return "?";
}

// The listener holds a plain pointer to the log and is not removed again, so a watched item must
// not announce anything once its log is gone.
struct PropertyLog {
    std::vector<std::string> lines;
    void Watch(ListItem& item) {
        item.AddPropertyChangedListener([this](const std::string& key, const std::any& now, const std::any& old) {
            lines.push_back(key + ":" + Show(now) + "<-" + Show(old));
        });
    }
};

// The engine is declared before the list because members are built in that order: it has to exist
// when the list's object is created, and it is destroyed after the reference.
struct ListFixture : ::testing::Test {
    kx::Engine engine;
    kx::Ref<UIListView> list = kx::GameObject::Create("List")->AddComponent<UIListView>();
};

using ListData = ListFixture;

TEST_F(ListData, IdsCountAcrossListsAndAreNeverReused) {
    auto other = kx::GameObject::Create("Other")->AddComponent<UIListView>();
    // With base 10 the three ids are 11, 12 and 13: the second list draws from the same counter,
    // and removing a does not give 11 back to c.
    int base = ListItem::lastUniqueId;
    auto a = list->AddItem("a");
    auto b = other->AddItem("b");
    list->RemoveItem(a);
    auto c = list->AddItem("c");
    EXPECT_EQ(a->uniqueId(), base + 1);
    EXPECT_EQ(b->uniqueId(), base + 2);
    EXPECT_EQ(c->uniqueId(), base + 3);
    EXPECT_EQ(c->owner.get(), list.get());
}

TEST_F(ListData, PropertyWritesNotifyOnlyOnChange) {
    auto shared = std::make_shared<int>(7);
    auto item = list->AddItem("", "", "t1");
    // Written before the log watches, so this write leaves no line and the later tag row has 3 as
    // its old value.
    item->SetIntTag(3);
    PropertyLog log;
    log.Watch(*item);
    // The rows share one item and run in order, each starting from what the rows before it left:
    // 'Sword'<-null needs the write of nullopt just above it. A null want means silence. Text tag
    // and int tag both announce under the key "tag". Writing the same shared pointer twice is
    // silent, while a box holding an equal 7 counts as another object.
    struct Case { std::function<void()> write; const char* want; } cases[] = {
        {[&] { item->SetCaption(""); }, nullptr},
        {[&] { item->SetCaption(std::nullopt); }, "caption:null<-''"},
        {[&] { item->SetCaption("Sword"); }, "caption:'Sword'<-null"},
        {[&] { item->SetIntTag(5); }, "tag:5<-3"},
        {[&] { item->SetIntTag(5); }, nullptr},
        {[&] { item->SetTag("t2"); }, "tag:'t2'<-'t1'"},
        {[&] { item->SetContent("c"); }, "content:'c'<-''"},
        {[&] { item->SetCustomObject(CustomObject(shared)); }, "customObject:object<-null"},
        {[&] { item->SetCustomObject(CustomObject(shared)); }, nullptr},  // same object
        {[&] { item->SetCustomObject(CustomObject::Box(7)); }, "customObject:object<-object"},
        {[&] { item->SetInteractable(false); }, "interactable:false<-true"},
        {[&] { item->NotifyPropertyChanged("hp", 3, {}); }, "hp:3<-null"},
    };
    for (auto& c : cases) {
        log.lines.clear();
        c.write();
        SCOPED_TRACE(c.want ? c.want : "nothing");
        if (c.want) {
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0], c.want);
        } else {
            EXPECT_TRUE(log.lines.empty());
        }
    }
}

TEST_F(ListData, CustomObjectAsConvertsOrRefuses) {
    auto item = list->AddItem(0);
    // The item was added without a payload, so each type gives its default: 0 for int, a null
    // pointer for shared_ptr.
    EXPECT_EQ(item->CustomObjectAs<int>(), 0);
    EXPECT_EQ(item->CustomObjectAs<std::shared_ptr<std::string>>(), nullptr);
    item->SetCustomObject(CustomObject::Box(42));
    EXPECT_EQ(item->CustomObjectAs<int>(), 42);
    // The boxed type must match; an int 42 is not converted to float.
    EXPECT_THROW(item->CustomObjectAs<float>(), kx::InvalidCastError);
    auto text = std::make_shared<std::string>("payload");
    item->SetCustomObject(text);
    // A shared_ptr payload can be read as the pointer itself, which keeps its identity, or as the
    // value it points to, but not as a pointer to another type.
    EXPECT_EQ(item->CustomObjectAs<std::shared_ptr<std::string>>(), text);
    EXPECT_EQ(item->CustomObjectAs<std::string>(), "payload");
    EXPECT_THROW(item->CustomObjectAs<std::shared_ptr<int>>(), kx::InvalidCastError);
}

TEST(ListCollectionTest, NotifiesAfterEachChangeOnlyWhenListened) {
    ListCollection<int> list;
    list.Add(1);  // nobody listens
    std::vector<std::string> log;
    // Each line reads kind@index=data/count. The count is taken inside the listener, which proves
    // that the change is already made when the notice arrives.
    list.AddListChangedListener([&](ListChangedKind kind, const ListChangedValue& v) {
        std::string data = v.data.has_value() ? std::to_string(std::any_cast<int>(v.data)) : "null";
        log.push_back(std::to_string(static_cast<int>(kind)) + "@" + std::to_string(v.index) + "=" + data + "/" +
                      std::to_string(list.Count()));
    });
    list.Add(2);
    list.Insert(0, 9);
    list.Set(1, 5);  // plain change: nobody told
    list.RemoveAt(2);
    list.Remove(9);
    list.Clear();
    list.Clear();
    // The contents run 1,2 then 9,1,2 then 9,5,2 then 9,5 then 5 then empty. Removals report the
    // index and value the item had before it went. Clear reports index -1 without data, and does
    // so again on an empty list.
    EXPECT_EQ(log, (std::vector<std::string>{"0@1=2/2", "1@0=9/3", "2@2=2/2", "2@0=9/1", "3@-1=null/0",
                                             "3@-1=null/0"}));
}

TEST(ListCollectionTest, OutOfRangeFailsBeforeAnyChange) {
    ListCollection<int> list;
    list.Add(1);
    int told = 0;
    list.AddListChangedListener([&](ListChangedKind, const ListChangedValue&) { ++told; });
    // With one item, index 1 is still a valid place to insert but not to remove; 2 and -1 fail for
    // both. Removing a value that is not held raises the same error.
    EXPECT_THROW(list.Insert(2, 0), kx::IndexError);
    EXPECT_THROW(list.Insert(-1, 0), kx::IndexError);
    EXPECT_THROW(list.RemoveAt(1), kx::IndexError);
    EXPECT_THROW(list.Remove(7), kx::IndexError);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(told, 0);
}

TEST(ListCollectionTest, ListenerErrorReachesCallerAfterTheChange) {
    ListCollection<int> list;
    list.AddListChangedListener([](ListChangedKind, const ListChangedValue&) { throw std::runtime_error("boom"); });
    // The listener's exception passes through Add, but the item is not rolled back.
    EXPECT_THROW(list.Add(4), std::runtime_error);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], 4);
}

TEST_F(ListData, OperationsAndFailures) {
    list->AddItem("a");
    auto b = list->AddItem("b", "content", 7);
    // Inserting at 0 moves the two earlier items up, so b goes from index 1 to 2.
    auto first = list->AddItemAt(0, 3, CustomObject::Box(1.5f), false);
    EXPECT_EQ(list->ItemCount(), 3);
    EXPECT_EQ(list->GetItem(0), first);
    EXPECT_FALSE(first->Interactable());
    EXPECT_EQ(b->ItemIndex(), 2);
    // Reading outside the range gives null, whereas removing outside it throws.
    EXPECT_EQ(list->GetItem(3), nullptr);
    EXPECT_EQ(list->GetItem(-1), nullptr);

    int before = ListItem::lastUniqueId;
    EXPECT_THROW(list->AddItemAt(4, "x"), kx::IndexError);
    EXPECT_EQ(ListItem::lastUniqueId, before + 1);  // the id is used up
    EXPECT_EQ(list->ItemCount(), 3);

    // This id belongs to no item of the list, so the search by id finds nothing to remove.
    ListItemPtr stranger = std::make_shared<ListItem>(999999);
    EXPECT_THROW(list->RemoveItem(stranger), kx::IndexError);
    EXPECT_THROW(list->RemoveItem(3), kx::IndexError);
    EXPECT_EQ(list->ItemCount(), 3);

    // Replaces the three items by two new ones, whose int tag stays 0.
    list->SetItemsByCustomObject({CustomObject::Box(1), CustomObject::Box(2)});
    ASSERT_EQ(list->ItemCount(), 2);
    EXPECT_EQ(list->GetItem(1)->CustomObjectAs<int>(), 2);
    EXPECT_EQ(list->GetItem(1)->IntTag(), 0);
}

TEST_F(ListData, AddingAHeldIdIsRefusedBeforeAnyChange) {
    auto a = list->AddItem("a");
    list->AddItem("b");
    int told = 0;
    list->DataCollection().AddListChangedListener([&](ListChangedKind, const ListChangedValue&) { ++told; });
    // A second object with a's id, which the collection must treat as a itself. Set(1, twin) would
    // hold that id at 0 and 1 at once, whereas Set(0, twin) further down replaces its only holder.
    auto twin = std::make_shared<ListItem>(a->uniqueId());
    EXPECT_THROW(list->DataCollection().Add(twin), kx::InvalidArgumentError);
    EXPECT_THROW(list->DataCollection().Insert(0, twin), kx::InvalidArgumentError);
    EXPECT_THROW(list->DataCollection().Set(1, twin), kx::InvalidArgumentError);
    EXPECT_THROW(list->DataCollection().Add(nullptr), kx::InvalidArgumentError);
    EXPECT_EQ(list->ItemCount(), 2);
    EXPECT_EQ(told, 0);
    list->DataCollection().Set(0, twin);  // the same id in its own place is a replacement
    EXPECT_EQ(list->GetItem(0), twin);
}

TEST_F(ListData, UpdateItemKeepsTheIdAndDropsTheTexts) {
    list->AddItem("a");
    auto old = list->AddItem("b", "c", "t");
    list->UpdateItem(1, 8, CustomObject::Box(3), false);
    list->UpdateItem(2, 9);   // outside: nothing
    list->UpdateItem(-1, 9);
    auto now = list->GetItem(1);
    EXPECT_NE(now, old);
    // The update puts a new object in the slot and hands it the old id. What the call does not
    // pass is absent afterwards, not carried over from "b", "c" and "t".
    EXPECT_EQ(now->uniqueId(), old->uniqueId());
    EXPECT_EQ(now->Caption(), std::nullopt);
    EXPECT_EQ(now->Tag(), std::nullopt);
    EXPECT_EQ(now->IntTag(), 8);
    EXPECT_FALSE(now->Interactable());
    EXPECT_EQ(list->ItemIndexOf(old), 1);  // the same item to the list
    EXPECT_EQ(list->ItemCount(), 2);
}

TEST_F(ListData, IndicesFollowPlainChanges) {
    for (int i = 0; i < 6; ++i) list->AddItem(i);
    auto third = list->GetItem(2);
    list->DataCollection().Sort([](const ListItemPtr& a, const ListItemPtr& b) { return a->IntTag() > b->IntTag(); });
    // Tags now run 5,4,3,2,1,0, so the item tagged 2 sits at 3. Removing the front makes it 2,
    // inserting at the front makes it 3 again, and its own removal makes it -1.
    EXPECT_EQ(third->ItemIndex(), 3);
    list->RemoveItem(0);
    EXPECT_EQ(third->ItemIndex(), 2);
    list->AddItemAt(0, 42);
    EXPECT_EQ(third->ItemIndex(), 3);
    list->RemoveItem(third);
    EXPECT_EQ(third->ItemIndex(), -1);
}

TEST_F(ListData, ItemWithoutOwnerAnswersFixedValues) {
    ListItem loose(5);
    loose.SetCaption("Sword");
    EXPECT_EQ(loose.ItemIndex(), -1);
    EXPECT_EQ(loose.RowIndex(), -1);
    EXPECT_EQ(loose.ColIndex(), -1);
    EXPECT_FALSE(loose.Selected());
    EXPECT_FALSE(loose.gameObject());
    EXPECT_EQ(loose.ToString(), "{itemIndex:-1, caption:Sword, interactable:True}");
    EXPECT_FALSE(loose.Equals(nullptr));
    EXPECT_TRUE(loose.Equals(&loose));
    list->AddItem("a");
    auto item = list->AddItem("b");
    EXPECT_EQ(item->ToString(), "{itemIndex:1, caption:b, interactable:True}");
}

}  // namespace
}  // namespace Orvanta::UI
