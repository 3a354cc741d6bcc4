// Base of the views a list view shows its items with: binds to one ListItem at a time (the
// commit message), carries the layout values the item panel's group reads, forwards pointer
// input with its item, and is released into the list's pool and retrieved again instead of
// being destroyed. Subclasses show the item (OnCommitData, OnDataPropertyChanged).
#pragma once

#include <any>
#include <string>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_element.h"
#include "ui/list_item.h"
#include "ui/set_property_util.h"

namespace kx {
class CanvasGroup;
}

namespace Orvanta::UI {

// The layout values are the item's own (kx::LayoutElementValues).
class UIListItemViewBase : public kx::LayoutElementValues,
                           public kx::IPointerClickHandler,
                           public kx::IPointerDownHandler,
                           public kx::IPointerEnterHandler,
                           public kx::IPointerExitHandler {
public:
    using ListItemPointerEvent = kx::Event<const kx::PointerEventData&, const ListItemPtr&>;

    ListItemPointerEvent onPointerClick;
    ListItemPointerEvent onPointerEnter;
    ListItemPointerEvent onPointerExit;
    ListItemPointerEvent onPointerDown;

    // Registers the type and its layout values with the type registry.
    static void RegisterType();

    bool isReleased() const { return m_isReleased; }
    const ListItemPtr& Data() const { return m_data; }

    float Alpha();
    void SetAlpha(float value);
    bool interactable() const { return m_interactable; }
    // Also switches the canvas group's input and hit tests; alpha 1, or NoninteractableAlpha.
    void SetInteractable(bool value);

    // The size the item needs, for lists that measure their items; (0, 0) here.
    virtual kx::Vector2 MeasureSize(const ListItemPtr& item);
    // Into the pool: closed to input, skipped by the layout, invisible, animations stopped.
    virtual void OnRelease();
    // Out of the pool: open, laid out, visible.
    virtual void OnRetrieve();
    // Item animations on the animated part (the first child); the scroll movement is the last
    // change of the list's scroll position.
    virtual void InitForEnterAnim(kx::Vector2 scrollMovement, const OptionalText& tag);
    virtual void PlayEnterAnim(kx::Vector2 scrollMovement, const OptionalText& animTag);
    virtual void PlayExitAnim(kx::Vector2 scrollMovement, const OptionalText& animTag);

    void OnPointerClick(const kx::PointerEventData& eventData) override;
    void OnPointerDown(const kx::PointerEventData& eventData) override;
    void OnPointerEnter(const kx::PointerEventData& eventData) override;
    void OnPointerExit(const kx::PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Unsubscribe(); }
    void OnTransformParentChanged() override { SetDirty(); }

protected:
    // The remembered canvas group; else the object's; else one added to it.
    virtual kx::CanvasGroup& CanvasGroup();
    virtual void OnDataPropertyChanged(const std::string& key, const std::any& newValue, const std::any& oldValue);
    // Binds the view to item (reached by the commit message).
    virtual void OnCommitData(const ListItemPtr& item);
    virtual float NoninteractableAlpha() const { return 0.5f; }
    // The object of the first child, or null.
    virtual kx::GameObject* GetAnimGameObject();
private:
    friend class UIListView;
    void Subscribe();
    void Unsubscribe();

    kx::Ref<kx::CanvasGroup> m_canvasGroup;
    bool m_isReleased = false;
    ListItemPtr m_data;
    int m_dataListener = 0;
    bool m_interactable = true;
};

}  // namespace Orvanta::UI
