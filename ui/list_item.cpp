/*
 * Stores a list item's values and tells listeners when one really changes. A setter returns early
 * on an equal value, stores the new one and then announces it, so a listener reading the item back
 * sees the new state. Position, selection and view are not kept here but asked of the owning list
 * at each call; without an owner the answers are -1, false or an empty reference.
 */
#include "ui/list_item.h"

#include "platform/format.h"
#include "platform/game_object.h"
#include "ui/ui_list_item_view_base.h"
#include "ui/ui_list_view.h"

namespace Orvanta::UI {

int ListItem::lastUniqueId = 0;

namespace {

// A missing text becomes an empty any, unlike an empty string, so listeners must check for a value
// before casting.
std::any Boxed(const OptionalText& text) { return text ? std::any(*text) : std::any(); }
std::any Boxed(const CustomObject& object) { return object ? std::any(object) : std::any(); }

}  // namespace

void ListItem::Announce(const char* key, std::any newValue, std::any oldValue) {
    if (m_onPropertyChanged.empty()) return;
    const std::string k(key);
    m_onPropertyChanged.Invoke(k, newValue, oldValue);
}

void ListItem::NotifyPropertyChanged(const std::string& key, const std::any& newValue, const std::any& oldValue) {
    if (!m_onPropertyChanged.empty()) m_onPropertyChanged.Invoke(key, newValue, oldValue);
}

void ListItem::SetTag(OptionalText value) {
    if (value == m_tag) return;
    OptionalText old = std::exchange(m_tag, std::move(value));
    Announce("tag", Boxed(m_tag), Boxed(old));
}

// Announces under the same key as SetTag but with int values, so a listener to "tag" has to check
// the type it receives.
void ListItem::SetIntTag(int value) {
    if (value == m_intTag) return;
    int old = std::exchange(m_intTag, value);
    Announce("tag", std::any(m_intTag), std::any(old));
}

void ListItem::SetCaption(OptionalText value) {
    if (value == m_caption) return;
    OptionalText old = std::exchange(m_caption, std::move(value));
    Announce("caption", Boxed(m_caption), Boxed(old));
}

void ListItem::SetContent(OptionalText value) {
    if (value == m_content) return;
    OptionalText old = std::exchange(m_content, std::move(value));
    Announce("content", Boxed(m_content), Boxed(old));
}

void ListItem::SetCustomObject(CustomObject value) {
    if (value == m_customObject) return;
    CustomObject old = std::exchange(m_customObject, std::move(value));
    Announce("customObject", Boxed(m_customObject), Boxed(old));
}

void ListItem::SetInteractable(bool value) {
    if (value == m_interactable) return;
    m_interactable = value;
    // Past the equality check the old value can only be the opposite one.
    Announce("interactable", std::any(value), std::any(!value));
}

int ListItem::ItemIndex() const {
    auto list = owner.get();
    return list ? list->ItemIndexOf(*this) : -1;
}

int ListItem::RowIndex() const {
    auto list = owner.get();
    // The layout index holds the column at 0 and the row at 1.
    return list ? list->ItemLayoutIndexOf(list->ItemIndexOf(*this))[1] : -1;
}

int ListItem::ColIndex() const {
    auto list = owner.get();
    return list ? list->ItemLayoutIndexOf(list->ItemIndexOf(*this))[0] : -1;
}

bool ListItem::Selected() const {
    auto list = owner.get();
    return list && list->ItemInSelection(*this);
}

kx::Ref<kx::GameObject> ListItem::gameObject() const {
    auto list = owner.get();
    if (!list) return {};
    auto view = list->ItemToView(*this);
    return view ? view->gameObject().ref() : kx::Ref<kx::GameObject>();
}

std::string ListItem::ToString() const {
    return kx::Format("{{itemIndex:{0}, caption:{1}, interactable:{2}}}",
                      ItemIndex(), m_caption.value_or(""), m_interactable);
}

}  // namespace Orvanta::UI
