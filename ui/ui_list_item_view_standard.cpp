/*
 * Reads list layout and animation settings from JSON, shows an item's caption and state in a
 * ready-made view, and registers the list types so that templates can be filled from such JSON.
 * The codecs stand ahead of the registration because it instantiates them for the list view's
 * properties. At run time a commit binds the item through the base class and shows it in full,
 * after which each property change refreshes only the part it names.
 */
#include "ui/ui_list_item_view_standard.h"

#include <mutex>

#include "platform/property_codec.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_types.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_list_view.h"

namespace kx {

// [left, right, top, bottom]
template <>
struct PropertyCodec<RectOffset> {
    static constexpr const char* name = "RectOffset";
    static void FromJson(RectOffset& out, const nlohmann::json& j, const ReferenceResolver&) {
        auto v = TemplateNumbers<int>(j);
        // A list of any other length is refused rather than padded, so [10, 10] throws.
        if (v.size() != 4) throw FormatError("a padding is [left, right, top, bottom]");
        out = {v[0], v[1], v[2], v[3]};
    }
};

// {"layoutMode": 1, "column": 1, "row": 1, "startAxis": 1, "padding": [0, 0, 0, 0], "spacing": [10, 10],
//  "autoItemSize": false, "itemSize": [160, 42], "itemAlignment": 4}; absent keys keep their defaults.
template <>
struct PropertyCodec<Orvanta::UI::LayoutSetting> {
    static constexpr const char* name = "LayoutSetting";
    static void FromJson(Orvanta::UI::LayoutSetting& out, const nlohmann::json& j, const ReferenceResolver& refs) {
        // Starts from the defaults, so a key that is absent does not keep a value out held before
        // the call.
        out = {};
        Read(j, "layoutMode", out.layoutMode, refs);
        Read(j, "column", out.column, refs);
        Read(j, "row", out.row, refs);
        Read(j, "startAxis", out.startAxis, refs);
        Read(j, "padding", out.padding, refs);
        Read(j, "spacing", out.spacing, refs);
        Read(j, "autoItemSize", out.autoItemSize, refs);
        Read(j, "itemSize", out.itemSize, refs);
        Read(j, "itemAlignment", out.itemAlignment, refs);
    }
    template <class F>
    static void Read(const nlohmann::json& j, const char* key, F& field, const ReferenceResolver& refs) {
        // Missing keys leave the field alone. A present key goes through the codec of the field's
        // own type, so a padding of three numbers fails from here with that codec's error.
        if (auto it = j.find(key); it != j.end()) PropertyCodec<F>::FromJson(field, *it, refs);
    }
};

// {"playEnterAnim": true, "intervalAvg": 0.02}
template <>
struct PropertyCodec<Orvanta::UI::ItemAnimParams> {
    static constexpr const char* name = "ItemAnimParams";
    static void FromJson(Orvanta::UI::ItemAnimParams& out, const nlohmann::json& j, const ReferenceResolver& refs) {
        out = {};
        PropertyCodec<Orvanta::UI::LayoutSetting>::Read(j, "playEnterAnim", out.playEnterAnim, refs);
        PropertyCodec<Orvanta::UI::LayoutSetting>::Read(j, "intervalAvg", out.intervalAvg, refs);
    }
};

}  // namespace kx

namespace Orvanta::UI {

void UIListItemViewStandard::Awake() {
    // The base registers the commit message; without this call the view would never receive an
    // item.
    UIListItemViewBase::Awake();
    // SetBgSprite only stores its value, so a sprite has to be set before Awake to reach the
    // image.
    if (auto* image = m_BgImage.get()) image->sprite = m_BgSprite;
    RegisterMessage("OnItemSelect", [this](const std::any&) { OnItemSelect(); });
    RegisterMessage("OnItemDeselect", [this](const std::any&) { OnItemDeselect(); });
}

void UIListItemViewStandard::OnItemSelect() {
    // In 0 to 255 terms this is 244, 231, 180: 244 / 255 = 0.95686.
    if (auto* image = m_BgImage.get()) image->color = {0.95686275f, 0.90588236f, 0.7058824f, 1};
}

void UIListItemViewStandard::OnItemDeselect() {
    if (auto* image = m_BgImage.get()) image->color = {1, 1, 1, 1};
}

void UIListItemViewStandard::OnCommitData(const ListItemPtr& item) {
    // The base call comes first because Data() returns the new item only after it. With a null
    // item the method stops there, and the caption and input state last shown remain.
    UIListItemViewBase::OnCommitData(item);
    if (!Data()) return;
    ShowCaption();
    SetInteractable(Data()->Interactable());
}

void UIListItemViewStandard::ShowCaption() {
    const auto& caption = Data()->Caption();
    // An item without a caption writes an empty text, so a reused view does not go on showing its
    // previous item's caption. Both branches are string views, which avoids a temporary string.
    if (auto* text = m_CaptionText.get()) text->SetText(caption ? std::string_view(*caption) : std::string_view());
}

// Runs for every property of the bound item; keys other than these two are ignored here, so a
// subclass showing more properties must handle them itself.
void UIListItemViewStandard::OnDataPropertyChanged(const std::string& key, const std::any&, const std::any&) {
    if (!Data()) return;
    if (key == "caption") {
        ShowCaption();
    } else if (key == "interactable") {
        SetInteractable(Data()->Interactable());
    }
}

void RegisterListViewTypes() {
    static std::once_flag once;
    // Repeated calls do nothing, so each user of the list can call this without coordinating. The
    // base view is registered ahead of the standard view, which names it as its base.
    std::call_once(once, [] {
        kx::RegisterUiTypes();
        auto& r = kx::TypeRegistry::Instance();
        UIListItemViewBase::RegisterType();
        KX_PROPERTIES(r.Register<UIListItemViewStandard>("Orvanta.UI.UIListItemViewStandard").Base<UIListItemViewBase>(),
                      m_BgImage, m_CaptionText);
        // The list view's property codecs are the ones above.
        KX_PROPERTIES(r.Register<UIListView>("Orvanta.UI.UIListView"), m_ItemTemplate, m_LayoutSetting, m_ItemsOverflow,
                      m_ScrollEnabled, m_ScrollRect, m_ScrollViewport, m_ScrollContent, m_ItemPanel, m_ItemAnimParam);
    });
}

}  // namespace Orvanta::UI
