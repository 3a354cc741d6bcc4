#include "ui/ui_list_item_view_standard.h"

#include <mutex>

#include "platform/property_codec.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"
#include "ui/ui_list_view.h"

namespace Orvanta::UI {

void UIListItemViewStandard::Awake() {
    UIListItemViewBase::Awake();
    if (auto* image = m_BgImage.get()) image->sprite = m_BgSprite;
    RegisterMessage("OnItemSelect", [this](const std::any&) { OnItemSelect(); });
    RegisterMessage("OnItemDeselect", [this](const std::any&) { OnItemDeselect(); });
}

void UIListItemViewStandard::OnItemSelect() {
    if (auto* image = m_BgImage.get()) image->color = {0.95686275f, 0.90588236f, 0.7058824f, 1};
}

void UIListItemViewStandard::OnItemDeselect() {
    if (auto* image = m_BgImage.get()) image->color = {1, 1, 1, 1};
}

void UIListItemViewStandard::OnCommitData(const ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    if (!Data()) return;
    if (auto* text = m_CaptionText.get()) text->SetText(Data()->Caption().value_or(""));
    SetInteractable(Data()->Interactable());
}

void UIListItemViewStandard::OnDataPropertyChanged(const std::string& key, const std::any&, const std::any&) {
    if (!Data()) return;
    if (key == "caption") {
        if (auto* text = m_CaptionText.get()) text->SetText(Data()->Caption().value_or(""));
    } else if (key == "interactable") {
        SetInteractable(Data()->Interactable());
    }
}

void RegisterListViewTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        kx::RegisterUiTypes();
        auto& r = kx::TypeRegistry::Instance();
        r.Register<UIListItemViewBase>("Orvanta.UI.UIListView.UIListItemViewBase")
            .Property("m_IgnoreLayout", &UIListItemViewBase::m_IgnoreLayout)
            .Property("m_MinWidth", &UIListItemViewBase::m_MinWidth)
            .Property("m_MinHeight", &UIListItemViewBase::m_MinHeight)
            .Property("m_PreferredWidth", &UIListItemViewBase::m_PreferredWidth)
            .Property("m_PreferredHeight", &UIListItemViewBase::m_PreferredHeight)
            .Property("m_FlexibleWidth", &UIListItemViewBase::m_FlexibleWidth)
            .Property("m_FlexibleHeight", &UIListItemViewBase::m_FlexibleHeight)
            .Property("m_LayoutPriority", &UIListItemViewBase::m_LayoutPriority);
        r.Register<UIListItemViewStandard>("Orvanta.UI.UIListItemViewStandard")
            .Base<UIListItemViewBase>()
            .Property("m_BgImage", &UIListItemViewStandard::m_BgImage)
            .Property("m_CaptionText", &UIListItemViewStandard::m_CaptionText);
    });
}

}  // namespace Orvanta::UI
