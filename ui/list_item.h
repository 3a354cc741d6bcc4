// One data item of a list view: texts, tags, a payload and an interactable flag, each write
// announced to the item's property listeners (the item view bound to it). Items compare by
// uniqueId alone, so a replacement carrying an old id is the same item to the list.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "platform/event.h"
#include "platform/ref.h"
#include "ui/custom_object.h"
#include "ui/list_collection.h"

namespace kx {
class GameObject;
}

namespace Orvanta::UI {

class UIListView;

// A text that may be absent (distinct from empty).
using OptionalText = std::optional<std::string>;

class ListItem {
public:
    // (key, new value, old value); absent values are empty.
    using PropertyChanged = kx::Event<const std::string&, const std::any&, const std::any&>;

    // Last id handed out, shared by every list of the process.
    static int lastUniqueId;

    // An item of the game code's own: interactable, no owner.
    explicit ListItem(int uid) : m_uniqueId(uid) {}

    kx::Ref<UIListView> owner;
    int uniqueId() const { return m_uniqueId; }

    const OptionalText& Tag() const { return m_tag; }
    void SetTag(OptionalText value);
    int IntTag() const { return m_intTag; }
    void SetIntTag(int value);
    const OptionalText& Caption() const { return m_caption; }
    void SetCaption(OptionalText value);
    const OptionalText& Content() const { return m_content; }
    void SetContent(OptionalText value);
    const CustomObject& GetCustomObject() const { return m_customObject; }
    void SetCustomObject(CustomObject value);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value);

    // The OnPropertyChanged event.
    int AddPropertyChangedListener(PropertyChanged::Listener listener) {
        return m_onPropertyChanged.AddListener(std::move(listener));
    }
    void RemovePropertyChangedListener(int key) { m_onPropertyChanged.RemoveListener(key); }
    // Announces a change the game code made inside its custom object.
    void NotifyPropertyChanged(const std::string& key, const std::any& newValue, const std::any& oldValue);

    // The payload as T: T's default when absent; kx::InvalidCastError for another type.
    template <class T>
    T CustomObjectAs() const {
        return m_customObject.As<T>();
    }

    // Asked of the owner list; fixed values without one.
    int ItemIndex() const;
    int RowIndex() const;
    int ColIndex() const;
    bool Selected() const;
    // The object of the view committed to this item, or absent.
    kx::Ref<kx::GameObject> gameObject() const;

    // "{itemIndex:3, caption:Sword, interactable:True}"
    std::string ToString() const;

    bool Equals(const ListItem* other) const { return other && other->m_uniqueId == m_uniqueId; }
    friend bool operator==(const ListItem& a, const ListItem& b) { return a.m_uniqueId == b.m_uniqueId; }

private:
    friend class UIListView;
    ListItem() = default;

    void Announce(const char* key, std::any newValue, std::any oldValue);

    int m_uniqueId = 0;
    OptionalText m_tag;
    int m_intTag = 0;
    OptionalText m_caption;
    OptionalText m_content;
    CustomObject m_customObject;
    bool m_interactable = true;
    PropertyChanged m_onPropertyChanged;
};

using ListItemPtr = std::shared_ptr<ListItem>;

// The list's collection finds items by id.
template <>
struct ListEntryEquals<ListItemPtr> {
    bool operator()(const ListItemPtr& a, const ListItemPtr& b) const {
        return a && b ? a->uniqueId() == b->uniqueId() : a == b;
    }
};

}  // namespace Orvanta::UI
