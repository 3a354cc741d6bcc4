/*
 * Binds a pooled view to one list item at a time and keeps a single property listener on that item
 * while the view is enabled. The item arrives by the "OnCommitData" message, and changes to it
 * then flow to OnDataPropertyChanged. Two canvas groups are in play: the view's own carries input
 * and overall visibility, while the one on the first child is left to the enter and exit
 * animations. Release and retrieve switch the first and reset the second, so a reused view starts
 * clean.
 */
#include "ui/ui_list_item_view_base.h"

#include "foundation/transform_extension.h"
#include "platform/game_object.h"
#include "platform/property_codec.h"
#include "platform/tween.h"
#include "platform/type_registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace Orvanta::UI {

void UIListItemViewBase::Awake() {
    RegisterMessage("OnCommitData", [this](const std::any& arg) {
        // A ListItemPtr binds that item and an empty argument unbinds; an argument of another type
        // is ignored.
        if (auto* item = std::any_cast<ListItemPtr>(&arg)) OnCommitData(*item);
        else if (!arg.has_value()) OnCommitData(nullptr);
    });
}

kx::CanvasGroup& UIListItemViewBase::CanvasGroup() {
    // The reference turns null once the group is destroyed, and the lookup below then runs again.
    if (auto* g = m_canvasGroup.get()) return *g;
    m_canvasGroup = GetComponent<kx::CanvasGroup>();
    if (!m_canvasGroup) m_canvasGroup = gameObject().AddComponent<kx::CanvasGroup>();
    return *m_canvasGroup;
}

float UIListItemViewBase::Alpha() { return CanvasGroup().alpha; }
void UIListItemViewBase::SetAlpha(float value) { CanvasGroup().SetAlpha(value); }

void UIListItemViewBase::SetInteractable(bool value) {
    m_interactable = value;
    auto& group = CanvasGroup();
    group.SetInteractable(value);
    group.SetBlocksRaycasts(value);
    // This overwrites the alpha, so a caller that wants another value must set it afterwards, as
    // OnRelease does.
    SetAlpha(value ? 1.0f : NoninteractableAlpha());
}

void UIListItemViewBase::Subscribe() {
    if (!m_data) return;
    m_dataListener = m_data->AddPropertyChangedListener(
        [this](const std::string& key, const std::any& now, const std::any& old) { OnDataPropertyChanged(key, now, old); });
}

void UIListItemViewBase::Unsubscribe() {
    // The listener id belongs to the item in m_data, so this must run before m_data is replaced.
    if (m_data && m_dataListener) m_data->RemovePropertyChangedListener(m_dataListener);
    m_dataListener = 0;
}

void UIListItemViewBase::OnEnable() {
    SetDirty();
    Unsubscribe();  // subscribed exactly once
    Subscribe();
}

void UIListItemViewBase::OnDisable() {
    SetDirty();
    Unsubscribe();
}

void UIListItemViewBase::OnDataPropertyChanged(const std::string&, const std::any&, const std::any&) {}

// Drops the old item's listener, then swaps the item. A disabled view only stores it and
// subscribes in OnEnable; a null item leaves the view without a listener.
void UIListItemViewBase::OnCommitData(const ListItemPtr& item) {
    Unsubscribe();
    m_data = item;
    if (isActiveAndEnabled()) Subscribe();
}

kx::Vector2 UIListItemViewBase::MeasureSize(const ListItemPtr&) { return {0, 0}; }

kx::GameObject* UIListItemViewBase::GetAnimGameObject() {
    return gameObject().childCount() > 0 ? &gameObject().GetChild(0) : nullptr;
}

// The item stays bound: neither m_data nor its listener is touched here.
void UIListItemViewBase::OnRelease() {
    SetInteractable(false);
    SetIgnoreLayout(true);
    // Must follow SetInteractable(false), which leaves the alpha at NoninteractableAlpha (0.5
    // here) and would keep the pooled view half visible.
    SetAlpha(0);
    if (auto* anim = GetAnimGameObject()) {
        auto group = KXCommon::TransformExtension::GetOrAddComponent<kx::CanvasGroup>(anim->transform());
        // Tweens are killed before the reset; one still running would write over the reset values
        // in its next frame.
        kx::Tweens::Kill(*group);
        kx::Tweens::Kill(anim->transform());
        KXCommon::TransformExtension::Reset(anim->transform());
        // An exit animation leaves this group at 0. Without restoring it, a view retrieved without
        // an enter animation would stay invisible although its own group is back at 1.
        group->SetAlpha(1);
    }
    m_isReleased = true;
}

void UIListItemViewBase::OnRetrieve() {
    SetInteractable(true);
    SetIgnoreLayout(false);
    SetAlpha(1);
    m_isReleased = false;
}

// Sets the start pose for PlayEnterAnim, which animates only scale and alpha. The position has to
// be zeroed here because an exit animation moves the part up to y = 100.
void UIListItemViewBase::InitForEnterAnim(kx::Vector2, const OptionalText&) {
    auto* anim = GetAnimGameObject();
    if (!anim) return;
    anim->transform().localPosition = {0, 0, 0};
    anim->transform().localScale = {0.85f, 0.85f, 1};
    KXCommon::TransformExtension::GetOrAddComponent<kx::CanvasGroup>(anim->transform())->SetAlpha(0);
}

void UIListItemViewBase::PlayEnterAnim(kx::Vector2, const OptionalText&) {
    auto* anim = GetAnimGameObject();
    if (!anim) return;
    kx::Tweens::DOScale(anim->transform(), kx::Vector3{1, 1, 0}, 0.3)->SetEase(kx::Ease::OutBack);
    // Fading the child's group leaves the view's own alpha alone, so a switched-off item keeps its
    // 0.5 during the animation.
    auto group = KXCommon::TransformExtension::GetOrAddComponent<kx::CanvasGroup>(anim->transform());
    kx::Tweens::DOFade(*group, 1, 0.3)->SetEase(kx::Ease::OutSine);
}

void UIListItemViewBase::PlayExitAnim(kx::Vector2, const OptionalText&) {
    auto* anim = GetAnimGameObject();
    if (!anim) return;
    kx::Tweens::DOScale(anim->transform(), kx::Vector3{0.85f, 0.85f, 0}, 0.2)->SetEase(kx::Ease::InSine);
    kx::Tweens::DOLocalMoveY(anim->transform(), 100, 0.2)->SetEase(kx::Ease::InSine);
    auto group = KXCommon::TransformExtension::GetOrAddComponent<kx::CanvasGroup>(anim->transform());
    kx::Tweens::DOFade(*group, 0, 0.2)->SetEase(kx::Ease::InSine);
}

// The four pointer events pass on the bound item, which is null while none is committed, so
// listeners must allow for that.
void UIListItemViewBase::OnPointerClick(const kx::PointerEventData& e) { onPointerClick.Invoke(e, m_data); }
void UIListItemViewBase::OnPointerDown(const kx::PointerEventData& e) { onPointerDown.Invoke(e, m_data); }
void UIListItemViewBase::OnPointerEnter(const kx::PointerEventData& e) { onPointerEnter.Invoke(e, m_data); }
void UIListItemViewBase::OnPointerExit(const kx::PointerEventData& e) { onPointerExit.Invoke(e, m_data); }

void UIListItemViewBase::RegisterType() {
    KX_PROPERTIES(kx::TypeRegistry::Instance().Register<UIListItemViewBase>("Orvanta.UI.UIListView.UIListItemViewBase"),
                  m_IgnoreLayout, m_MinWidth, m_MinHeight, m_PreferredWidth, m_PreferredHeight, m_FlexibleWidth,
                  m_FlexibleHeight, m_LayoutPriority);
}

}  // namespace Orvanta::UI
