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
    return TransformIndexOf(target.get());
}

std::pair<int, int> PopupSorter::TransformIndexOf(const RectTransform* target) const {
    if (!target) return {-1, -1};
    // A target is registered once at most, so the search order does not change the answer;
    // from the back finds the popups opened last (the usual ones) at once.
    for (size_t l = 0; l < m_layers.size(); ++l) {
        const auto& items = m_layers[l].items;
        for (size_t i = items.size(); i-- > 0;)
            if (items[i].raw == target && items[i].Live()) return {static_cast<int>(l), static_cast<int>(i)};
    }
    return {-1, -1};
}

void PopupSorter::SetOrder(PopupItem& item, int order) {
    if (item.order == order) return;
    item.order = order;
    ++m_orderRevision;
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
    auto [l, i] = TransformIndexOf(t);
    ++m_orderRevision;
    if (l >= 0 && m_layers[l].value != layer) {
        PopupItem item = m_layers[l].items[i];
        m_layers[l].items.erase(m_layers[l].items.begin() + i);
        item.order = order;
        GetLayer(layer)->items.push_back(item);
    } else if (l < 0) {
        GetLayer(layer)->items.push_back({target, order, t, &t->gameObject()});
    } else {
        m_layers[l].items[i].order = order;
    }
    PutUnderContainer(*t);
}

void PopupSorter::UnregisterChild(const Ref<RectTransform>& target) {
    auto [l, i] = TransformIndexOf(target);
    if (l >= 0) m_layers[l].items.erase(m_layers[l].items.begin() + i);
}

void PopupSorter::SetSortingOrder(const Ref<RectTransform>& target, int order) {
    if (auto* item = GetPopupItem(target)) SetOrder(*item, order);
}

void PopupSorter::SetSortingOrders(std::span<const Ref<RectTransform>> targets, std::span<const int> orders) {
    if (orders.size() < targets.size())
        throw kx::InvalidArgumentError("SetSortingOrders: " + std::to_string(targets.size()) + " targets but " +
                                       std::to_string(orders.size()) + " orders");
    if (targets.size() <= 8) {  // a few: each found from the back of its layer
        for (size_t i = 0; i < targets.size(); ++i)
            if (auto* item = GetPopupItem(targets[i])) SetOrder(*item, orders[i]);
        return;
    }
    // One index of the items, so setting the order of every open popup stays linear.
    std::unordered_map<const RectTransform*, PopupItem*> items;
    for (auto& l : m_layers)
        for (auto& it : l.items)
            if (auto* t = it.Live()) items.emplace(t, &it);
    for (size_t i = 0; i < targets.size(); ++i)
        if (auto found = items.find(targets[i].get()); found != items.end()) SetOrder(*found->second, orders[i]);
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
    ++m_orderRevision;
    PopupItem item = std::move(items[i]);
    items.erase(items.begin() + i);
    items.insert(items.begin() + index, std::move(item));
}

void PopupSorter::Sort() {
    SortLists(true);
    Arrange();
}

void PopupSorter::CollectOrdered() {
    size_t n = 0;
    for (auto& l : m_layers) n += l.items.size();
    m_ordered.resize(n);
    auto* out = m_ordered.data();
    for (auto& l : m_layers)
        for (auto& it : l.items) *out++ = it.object;
}

void PopupSorter::SortLists(bool dropLeft) {
    auto byValue = [](const PopupLayer& a, const PopupLayer& b) { return a.value < b.value; };
    if (!std::is_sorted(m_layers.begin(), m_layers.end(), byValue)) std::stable_sort(m_layers.begin(), m_layers.end(), byValue);
    auto byOrder = [](const PopupItem& a, const PopupItem& b) { return a.order < b.order; };
    for (auto& l : m_layers)
        if (!std::is_sorted(l.items.begin(), l.items.end(), byOrder)) std::stable_sort(l.items.begin(), l.items.end(), byOrder);
    if (!dropLeft) return;
    auto* container = m_container.get();
    if (!container) {
        for (auto& l : m_layers) l.items.clear();
        return;
    }
    // Only live direct children of the container count; anything else has left it. Those that
    // already stand in order at the end of the children are known to be children.
    const kx::GameObject& under = container->gameObject();
    CollectOrdered();
    const auto& children = under.children();
    size_t known = 0;
    if (m_ordered.size() <= children.size()) {
        const auto tail = children.end() - static_cast<std::ptrdiff_t>(m_ordered.size());
        known = static_cast<size_t>(std::mismatch(m_ordered.begin(), m_ordered.end(), tail).first - m_ordered.begin());
    }
    size_t index = 0;
    for (auto& l : m_layers) {
        size_t out = 0;
        for (size_t i = 0; i < l.items.size(); ++i, ++index) {
            auto* t = l.items[i].Live();
            if (!t || (index >= known && t->gameObject().parent() != &under)) continue;
            if (out != i) l.items[out] = std::move(l.items[i]);
            ++out;
        }
        l.items.resize(out);
    }
}

void PopupSorter::Arrange() {
    // The registered children take the last positions in sorted order; the others stay before
    // them in their previous order.
    auto* container = m_container.get();
    if (!container) return;
    CollectOrdered();
    container->gameObject().MoveChildrenToEnd(m_ordered);
}

}  // namespace Orvanta::UI
