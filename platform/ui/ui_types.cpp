/*
 * Fills the type registry with the UI component types, so that each can be found by a string name
 * and its listed properties reached by name. One call to RegisterUiTypes does all the work: every
 * Register call opens an entry, Base links it to the type it extends, and Property pairs a name
 * with a pointer to the member that holds the value. UI types that serve as a Base come earlier in
 * the list than the types that name them. The property strings are independent of the C++ names,
 * so renaming a field must leave its string alone.
 */
#include "platform/ui/ui_types.h"

#include <mutex>

#include "platform/asset_property.h"
#include "platform/property_codec.h"
#include "platform/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/maskable_graphic.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace kx {

// Threads that call this at the same time wait until the first one has finished, so none returns
// while the table is half filled. Later calls cost one check of the flag.
void RegisterUiTypes() {
    static std::once_flag once;
    // If a registration throws, the flag stays unset and the next call runs the whole list again
    // from the top.
    std::call_once(once, [] {
        auto& r = TypeRegistry::Instance();
        // Transform, the base named here, is not registered in this function. anchoredPosition is
        // bound to the field m_anchored, so the string and the member differ.
        r.Register<RectTransform>("RectTransform")
            .Base<Transform>()
            .Property("anchorMin", &RectTransform::anchorMin)
            .Property("anchorMax", &RectTransform::anchorMax)
            .Property("pivot", &RectTransform::pivot)
            .Property("anchoredPosition", &RectTransform::m_anchored)
            .Property("sizeDelta", &RectTransform::sizeDelta);
        r.Register<Canvas>("Canvas")
            .Property("sortingOrder", &Canvas::sortingOrder)
            .Property("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
        r.Register<CanvasScaler>("CanvasScaler").Property("referenceResolution", &CanvasScaler::referenceResolution);
        // Registered with no properties: the entry gives the type a name and nothing to set.
        r.Register<RectMask2D>("RectMask2D");
        r.Register<EventSystem>("EventSystem");
        r.Register<CanvasGroup>("CanvasGroup")
            .Property("alpha", &CanvasGroup::alpha)
            .Property("interactable", &CanvasGroup::interactable)
            .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
        // The properties here are listed once for the chain Graphic, MaskableGraphic, Image and
        // Text; the later entries add their own fields and point back with Base.
        r.Register<Graphic>("Graphic")
            .Property("color", &Graphic::color)
            .Property("material", &Graphic::material)
            .Property("raycastTarget", &Graphic::raycastTarget);
        r.Register<MaskableGraphic>("MaskableGraphic").Base<Graphic>().Property("maskable", &MaskableGraphic::maskable);
        r.Register<Image>("Image").Base<MaskableGraphic>().Property("sprite", &Image::sprite).Property("fillAmount", &Image::fillAmount);
        // The text property is bound to the field m_Text, so a value stored through this pointer
        // does not pass through SetText.
        r.Register<Text>("Text")
            .Base<MaskableGraphic>()
            .Property("text", &Text::m_Text)
            .Property("fontSize", &Text::fontSize)
            .Property("lineSpacing", &Text::lineSpacing)
            .Property("richText", &Text::richText);
        // Button, InputField, Slider, Toggle and Scrollbar name this entry as their Base and do
        // not repeat its three properties.
        r.Register<Selectable>("Selectable")
            .Property("interactable", &Selectable::interactable)
            .Property("targetGraphic", &Selectable::targetGraphic)
            .Property("transition", &Selectable::transition);
        r.Register<Button>("Button").Base<Selectable>();
        r.Register<InputField>("InputField")
            .Base<Selectable>()
            .Property("text", &InputField::m_Text)
            .Property("characterLimit", &InputField::characterLimit)
            .Property("textComponent", &InputField::textComponent)
            .Property("placeholder", &InputField::placeholder);
        // value is bound to the field m_Value and is listed after minValue, maxValue and
        // wholeNumbers.
        r.Register<Slider>("Slider")
            .Base<Selectable>()
            .Property("minValue", &Slider::minValue)
            .Property("maxValue", &Slider::maxValue)
            .Property("wholeNumbers", &Slider::wholeNumbers)
            .Property("value", &Slider::m_Value);
        // isOn is bound to the plain field. A store through it runs neither SetIsOn nor
        // SetIsOnWithoutNotify, so by itself it raises no onValueChanged and does not switch the
        // graphic on or off.
        r.Register<Toggle>("Toggle").Base<Selectable>().Property("isOn", &Toggle::isOn).Property("graphic", &Toggle::graphic);
        r.Register<Scrollbar>("Scrollbar").Base<Selectable>().Property("size", &Scrollbar::size).Property("value", &Scrollbar::m_Value);
        r.Register<ScrollRect>("ScrollRect")
            .Property("content", &ScrollRect::content)
            .Property("viewport", &ScrollRect::viewport)
            .Property("horizontal", &ScrollRect::horizontal)
            .Property("vertical", &ScrollRect::vertical);
        // From here on the layout types use the field names themselves, with the m_ prefix, as
        // property names, unlike "text" or "value" above.
        r.Register<LayoutElement>("LayoutElement")
            .Property("m_MinWidth", &LayoutElement::m_MinWidth)
            .Property("m_MinHeight", &LayoutElement::m_MinHeight)
            .Property("m_PreferredWidth", &LayoutElement::m_PreferredWidth)
            .Property("m_PreferredHeight", &LayoutElement::m_PreferredHeight)
            .Property("m_FlexibleWidth", &LayoutElement::m_FlexibleWidth)
            .Property("m_FlexibleHeight", &LayoutElement::m_FlexibleHeight)
            .Property("m_LayoutPriority", &LayoutElement::m_LayoutPriority)
            .Property("m_IgnoreLayout", &LayoutElement::m_IgnoreLayout);
        r.Register<LayoutGroup>("LayoutGroup").Property("m_ChildAlignment", &LayoutGroup::m_ChildAlignment);
        // An intermediate entry: the horizontal and vertical groups below add no properties of
        // their own and rely on this one, which in turn extends LayoutGroup.
        r.Register<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
            .Base<LayoutGroup>()
            .Property("m_Spacing", &HorizontalOrVerticalLayoutGroup::m_Spacing)
            .Property("m_ChildControlWidth", &HorizontalOrVerticalLayoutGroup::m_ChildControlWidth)
            .Property("m_ChildControlHeight", &HorizontalOrVerticalLayoutGroup::m_ChildControlHeight)
            .Property("m_ChildForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandWidth)
            .Property("m_ChildForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandHeight);
        r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
        r.Register<VerticalLayoutGroup>("VerticalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
        // Extends LayoutGroup directly, so it lists its own m_Spacing, which is a different member
        // from the m_Spacing of the horizontal and vertical groups.
        r.Register<GridLayoutGroup>("GridLayoutGroup")
            .Base<LayoutGroup>()
            .Property("m_CellSize", &GridLayoutGroup::m_CellSize)
            .Property("m_Spacing", &GridLayoutGroup::m_Spacing)
            .Property("m_StartCorner", &GridLayoutGroup::m_StartCorner)
            .Property("m_StartAxis", &GridLayoutGroup::m_StartAxis)
            .Property("m_Constraint", &GridLayoutGroup::m_Constraint)
            .Property("m_ConstraintCount", &GridLayoutGroup::m_ConstraintCount);
        r.Register<ContentSizeFitter>("ContentSizeFitter")
            .Property("m_HorizontalFit", &ContentSizeFitter::m_HorizontalFit)
            .Property("m_VerticalFit", &ContentSizeFitter::m_VerticalFit);
    });
}

}  // namespace kx
