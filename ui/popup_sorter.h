// Drawing order of the children of one container (the UI manager's popup layer): every
// registered child has a sorting layer and an order, and Sort() gives the registered children
// the last sibling positions, layer by layer and order by order, ties by registration.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/ref.h"
#include "platform/ui/rect_transform.h"

namespace Orvanta::UI {

// The layer numbers the framework uses; any other int serves as a layer too.
enum class PopupSortingLayer {
    MaskLow = 0,
    Dialog = 100,
    Widget = 200,
    Mask = 300,
    Effect = 400,
    Loading = 500,
    Message = 600,
};

class PopupSorter {
public:
    struct PopupItem {
        kx::Ref<kx::RectTransform> transform;
        int order = 0;
        kx::RectTransform* raw = nullptr;  // transform's object, read only while transform holds
        kx::GameObject* object = nullptr;  // raw's object, compared only

        kx::RectTransform* Live() const { return transform.Weak().expired() || raw->IsDestroyed() ? nullptr : raw; }
    };
    struct PopupLayer {
        int value = 0;
        std::vector<PopupItem> items;  // by natural index
    };

    explicit PopupSorter(kx::Ref<kx::RectTransform> container);

    // Registers (or moves to layer, keeping its place in the same layer) and puts target under
    // the container, keeping its world position.
    void RegisterChild(const kx::Ref<kx::RectTransform>& target, int layer, int order = 0);
    void RegisterChild(const kx::Ref<kx::RectTransform>& target, PopupSortingLayer layer, int order = 0) {
        RegisterChild(target, static_cast<int>(layer), order);
    }
    // Forgets target; it stays where it is.
    void UnregisterChild(const kx::Ref<kx::RectTransform>& target);
    // Nothing for a target that is not registered.
    void SetSortingOrder(const kx::Ref<kx::RectTransform>& target, int order);
    // One order per target by position; throws kx::InvalidArgumentError, changing nothing, when
    // there are fewer orders than targets.
    void SetSortingOrders(std::span<const kx::Ref<kx::RectTransform>> targets, std::span<const int> orders);
    // -1 when target is not registered.
    int LayerNaturalIndexOf(const kx::Ref<kx::RectTransform>& target) const;
    // Throws kx::InvalidArgumentError, changing nothing, for an index outside target's layer.
    void SetLayerNaturalIndex(const kx::Ref<kx::RectTransform>& target, int index);
    // Orders the container's children; registered targets that are gone or no longer direct
    // children of the container leave the sorter.
    void Sort();

    const std::vector<PopupLayer>& layers() const { return m_layers; }
    // Grows whenever the order of a registered target may have changed (an order set to another
    // value, a registration, a move in its layer): a caller that set every order can tell whether
    // someone changed one since.
    uint64_t orderRevision() const { return m_orderRevision; }

private:
    friend class UIManager;  // sorts, moves its overlay, then arranges once

    // Sort() in two steps: the lists ordered (and, with dropLeft, cleared of targets gone or
    // moved away), then the container's children arranged by them.
    void SortLists(bool dropLeft);
    void Arrange();
    void CollectOrdered();
    PopupLayer* GetLayer(int value);
    PopupItem* GetPopupItem(const kx::Ref<kx::RectTransform>& target);
    // (layer index, natural index), each -1 when target is not registered.
    std::pair<int, int> TransformIndexOf(const kx::Ref<kx::RectTransform>& target) const;
    std::pair<int, int> TransformIndexOf(const kx::RectTransform* target) const;
    void SetOrder(PopupItem& item, int order);
    void PutUnderContainer(kx::RectTransform& target) const;

    kx::Ref<kx::RectTransform> m_container;
    std::vector<PopupLayer> m_layers;
    uint64_t m_orderRevision = 0;
    std::vector<kx::GameObject*> m_ordered;  // Sort's buffer
};

}  // namespace Orvanta::UI
