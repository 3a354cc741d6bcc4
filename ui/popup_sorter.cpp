#include "ui/popup_sorter.h"

#include <algorithm>
#include <unordered_map>

#include "platform/errors.h"
#include "platform/game_object.h"

namespace Orvanta::UI {

using kx::RectTransform;
using kx::Ref;

PopupSorter::PopupSorter(Ref<RectTransform> container) : m_container(std::move(container)) {}

PopupSorter::PopupLayer* PopupSorter::GetLayer(int value) {
    for (auto& l : m_layers)
        if (l.value == value) return &l;
    return nullptr;
}

std::pair<int, int> PopupSorter::TransformIndexOf(const Ref<RectTransform>& target) const {
    if (!target) return {-1, -1};
    for (size_t l = 0; l < m_layers.size(); ++l)
        for (size_t i = 0; i < m_layers[l].items.size(); ++i)
            if (m_layers[l].items[i].transform == target) return {static_cast<int>(l), static_cast<int>(i)};
    return {-1, -1};
}

PopupSorter::PopupItem* PopupSorter::GetPopupItem(const Ref<RectTransform>& target) {
    auto [l, i] = TransformIndexOf(target);
    return l < 0 ? nullptr : &m_layers[l].items[i];
}

void PopupSorter::PutUnderContainer(RectTransform& target) const {
    if (auto* c = m_container.get()) target.SetParent(c, true);
}

void PopupSorter::RegisterChild(const Ref<RectTransform>& target, int layer, int order) {
    auto* t = target.get();
    if (!t) return;
    if (!GetLayer(layer)) m_layers.push_back({layer, {}});
    auto [l, i] = TransformIndexOf(target);
    if (l >= 0 && m_layers[l].value != layer) {
        PopupItem item = m_layers[l].items[i];
        m_layers[l].items.erase(m_layers[l].items.begin() + i);
        GetLayer(layer)->items.push_back(item);
    } else if (l < 0) {
        GetLayer(layer)->items.push_back({target, order});
    }
    GetPopupItem(target)->order = order;
    PutUnderContainer(*t);
}

void PopupSorter::UnregisterChild(const Ref<RectTransform>& target) {
    auto [l, i] = TransformIndexOf(target);
    if (l >= 0) m_layers[l].items.erase(m_layers[l].items.begin() + i);
}

void PopupSorter::SetSortingOrder(const Ref<RectTransform>& target, int order) {
    if (auto* item = GetPopupItem(target)) item->order = order;
}

void PopupSorter::SetSortingOrders(std::span<const Ref<RectTransform>> targets, std::span<const int> orders) {
    if (orders.size() < targets.size())
        throw kx::InvalidArgumentError("SetSortingOrders: " + std::to_string(targets.size()) + " targets but " +
                                       std::to_string(orders.size()) + " orders");
    // One index of the items, so a sort of every open popup stays linear.
    std::unordered_map<const RectTransform*, PopupItem*> items;
    for (auto& l : m_layers)
        for (auto& it : l.items)
            if (auto* t = it.transform.get()) items.emplace(t, &it);
    for (size_t i = 0; i < targets.size(); ++i)
        if (auto found = items.find(targets[i].get()); found != items.end()) found->second->order = orders[i];
}

int PopupSorter::LayerNaturalIndexOf(const Ref<RectTransform>& target) const { return TransformIndexOf(target).second; }

void PopupSorter::SetLayerNaturalIndex(const Ref<RectTransform>& target, int index) {
    auto [l, i] = TransformIndexOf(target);
    if (l < 0) return;
    auto& items = m_layers[l].items;
    if (index < 0 || index >= static_cast<int>(items.size()))
        throw kx::InvalidArgumentError("SetLayerNaturalIndex: index " + std::to_string(index) + " outside a layer of " +
                                       std::to_string(items.size()) + " items");
    if (index == i) return;
    PopupItem item = items[i];
    items.erase(items.begin() + i);
    items.insert(items.begin() + index, item);
}

void PopupSorter::Sort() {
    std::stable_sort(m_layers.begin(), m_layers.end(), [](const PopupLayer& a, const PopupLayer& b) { return a.value < b.value; });
    for (auto& l : m_layers)
        std::stable_sort(l.items.begin(), l.items.end(), [](const PopupItem& a, const PopupItem& b) { return a.order < b.order; });
    auto* container = m_container.get();
    for (auto& l : m_layers) {
        // Only direct children of the container count; anything else has left it.
        std::erase_if(l.items, [&](const PopupItem& it) {
            auto* t = it.transform.get();
            return !t || !container || t->gameObject().parent() != &container->gameObject();
        });
    }
    // The registered children take the last positions in sorted order; the others stay before
    // them in their previous order.
    if (!container) return;
    std::vector<kx::GameObject*> ordered;
    for (auto& l : m_layers)
        for (auto& it : l.items) ordered.push_back(&it.transform->gameObject());
    container->gameObject().MoveChildrenToEnd(ordered);
}

}  // namespace Orvanta::UI
