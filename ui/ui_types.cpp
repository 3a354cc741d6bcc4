#include "ui/ui_types.h"

#include <mutex>

#include "foundation/l10n_setting.h"
#include "platform/animation.h"
#include "platform/asset_property.h"
#include "platform/property_codec.h"
#include "platform/type_registry.h"
#include "platform/ui/ui_types.h"
#include "ui/blur_modal_overlay.h"
#include "ui/distortion_image.h"
#include "ui/effect_clip.h"
#include "ui/empty_graphic.h"
#include "ui/message_view.h"
#include "ui/modal_overlay.h"
#include "ui/screen_view.h"
#include "ui/simple_view_effect.h"
#include "ui/solid_color_modal_overlay.h"
#include "ui/ui_button.h"
#include "ui/ui_list_item_view_standard.h"
#include "ui/ui_loading_bar.h"
#include "ui/ui_manager.h"
#include "ui/ui_rotation_animation.h"
#include "ui/ui_view_transition_anim.h"
#include "ui/view_animation_effect.h"
#include "ui/widget_view.h"
#include "ui/window_view.h"

namespace kx {

// {"name": .., "value": {"ref": ..}, "type": 0, "preload": false, "cache": false, "sortingOrder": 0}
template <>
struct PropertyCodec<Orvanta::UI::ViewTemplate> {
    static constexpr const char* name = "ViewTemplate";
    static void FromJson(Orvanta::UI::ViewTemplate& out, const nlohmann::json& j, const ReferenceResolver& refs) {
        out = {};
        out.name = j.value("name", std::string());
        if (auto it = j.find("value"); it != j.end()) PropertyCodec<Ref<RectTransform>>::FromJson(out.value, *it, refs);
        out.type = static_cast<Orvanta::UI::ViewType>(j.value("type", 0));
        out.preload = j.value("preload", false);
        out.cache = j.value("cache", false);
        out.sortingOrder = j.value("sortingOrder", 0);
    }
    static void Remap(Orvanta::UI::ViewTemplate& t, const CopyRemap& remap) {
        PropertyCodec<Ref<RectTransform>>::Remap(t.value, remap);
    }
};

// {"m_ViewTemplates": [ViewTemplate, ...]}
template <>
struct PropertyCodec<Orvanta::UI::ViewTemplateList> {
    static constexpr const char* name = "ViewTemplateList";
    static void FromJson(Orvanta::UI::ViewTemplateList& out, const nlohmann::json& j, const ReferenceResolver& refs) {
        out.m_ViewTemplates.clear();
        for (auto& item : j.at("m_ViewTemplates")) {
            Orvanta::UI::ViewTemplate t;
            PropertyCodec<Orvanta::UI::ViewTemplate>::FromJson(t, item, refs);
            out.m_ViewTemplates.push_back(std::move(t));
        }
    }
    static void Remap(Orvanta::UI::ViewTemplateList& list, const CopyRemap& remap) {
        for (auto& t : list.m_ViewTemplates) PropertyCodec<Orvanta::UI::ViewTemplate>::Remap(t, remap);
    }
};

// {"tag": "enter", "target": {"ref": ""}, "type": 7, "duration": 0.3, "moveDistance": 0,
//  "zoomScale": [0.1, 0.1], "fadeValue": 0, "ease": 13, "customCurve": [...]}; missing keys keep
// their defaults.
template <>
struct PropertyCodec<Orvanta::UI::EffectClip> {
    static constexpr const char* name = "EffectClip";
    template <class F>
    static void Read(F& field, const nlohmann::json& j, const char* key, const ReferenceResolver& refs) {
        if (auto it = j.find(key); it != j.end()) PropertyCodec<F>::FromJson(field, *it, refs);
    }
    static void FromJson(Orvanta::UI::EffectClip& out, const nlohmann::json& j, const ReferenceResolver& refs) {
        out = {};
        Read(out.tag, j, "tag", refs);
        Read(out.target, j, "target", refs);
        Read(out.type, j, "type", refs);
        Read(out.duration, j, "duration", refs);
        Read(out.moveDistance, j, "moveDistance", refs);
        Read(out.zoomScale, j, "zoomScale", refs);
        Read(out.fadeValue, j, "fadeValue", refs);
        Read(out.ease, j, "ease", refs);
        Read(out.customCurve, j, "customCurve", refs);
    }
    static void Remap(Orvanta::UI::EffectClip& clip, const CopyRemap& remap) {
        PropertyCodec<Ref<RectTransform>>::Remap(clip.target, remap);
    }
};

// {"m_EffectClips": [clip, ...]} of either list kind.
template <class List, class Clip>
struct ClipListCodec {
    static void FromJson(List& out, const nlohmann::json& j, const ReferenceResolver& refs) {
        out.m_EffectClips.clear();
        for (auto& item : j.at("m_EffectClips")) {
            Clip c;
            PropertyCodec<Clip>::FromJson(c, item, refs);
            out.m_EffectClips.push_back(std::move(c));
        }
    }
};

template <>
struct PropertyCodec<Orvanta::UI::EffectClipList> : ClipListCodec<Orvanta::UI::EffectClipList, Orvanta::UI::EffectClip> {
    static constexpr const char* name = "EffectClipList";
    static void Remap(Orvanta::UI::EffectClipList& list, const CopyRemap& remap) {
        for (auto& c : list.m_EffectClips) PropertyCodec<Orvanta::UI::EffectClip>::Remap(c, remap);
    }
};

// {"tag": "enter", "clipName": "ViewIn"}
template <>
struct PropertyCodec<Orvanta::UI::AnimEffectClip> {
    static constexpr const char* name = "AnimEffectClip";
    static void FromJson(Orvanta::UI::AnimEffectClip& out, const nlohmann::json& j, const ReferenceResolver&) {
        out = {j.value("tag", std::string()), j.value("clipName", std::string())};
    }
};

template <>
struct PropertyCodec<Orvanta::UI::AnimEffectClipList>
    : ClipListCodec<Orvanta::UI::AnimEffectClipList, Orvanta::UI::AnimEffectClip> {
    static constexpr const char* name = "AnimEffectClipList";
};

// The player's clips: [{"name": "ViewIn", "length": 0.3}, ...]
template <>
struct PropertyCodec<std::vector<AnimationClipInfo>> {
    static constexpr const char* name = "AnimationClip[]";
    static void FromJson(std::vector<AnimationClipInfo>& out, const nlohmann::json& j, const ReferenceResolver&) {
        out.clear();
        for (auto& item : j) out.push_back({item.at("name").get<std::string>(), TemplateNumber<double>(item.at("length"))});
    }
};

// The resource path of a localisation table ("Config/L10N"); loaded when the template is built.
template <>
struct PropertyCodec<std::shared_ptr<KXCommon::L10NSetting>> {
    static constexpr const char* name = "L10NSetting";
    static void FromJson(std::shared_ptr<KXCommon::L10NSetting>& out, const nlohmann::json& j, const ReferenceResolver&) {
        out = j.is_null() ? nullptr : KXCommon::L10NSetting::Load(j.get<std::string>());
    }
};

}  // namespace kx

namespace Orvanta::UI {

void RegisterUITypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        kx::RegisterUiTypes();
        RegisterListViewTypes();
        auto& r = kx::TypeRegistry::Instance();
        r.Register<UIButton>("Orvanta.UI.UIButton")
            .Base<kx::Selectable>()
            .Property("m_ClickMinInterval", &UIButton::m_ClickMinInterval)
            .Property("m_PlayClickAudio", &UIButton::m_PlayClickAudio);
        r.Register<UIRotationAnimation>("Orvanta.UI.UIRotationAnimation")
            .Property("m_Target", &UIRotationAnimation::m_Target)
            .Property("m_Orientation", &UIRotationAnimation::m_Orientation)
            .Property("m_Speed", &UIRotationAnimation::m_Speed)
            .Property("m_Loop", &UIRotationAnimation::m_Loop)
            .Property("m_LoopInterval", &UIRotationAnimation::m_LoopInterval)
            .Property("m_RotateOnStart", &UIRotationAnimation::m_RotateOnStart);
        r.Register<AbstractSimpleImage>("Orvanta.UI.AbstractSimpleImage")
            .Base<kx::MaskableGraphic>()
            .Property("m_PreserveAspect", &AbstractSimpleImage::m_PreserveAspect);
        r.Register<DistortionImage>("Orvanta.UI.DistortionImage")
            .Base<AbstractSimpleImage>()
            .Property("m_Sprite", &DistortionImage::m_Sprite)
            .Property("m_NoiseSprite", &DistortionImage::m_NoiseSprite)
            .Property("m_NoiseTiling", &DistortionImage::m_NoiseTiling)
            .Property("m_NoiseOffset", &DistortionImage::m_NoiseOffset)
            .Property("m_NoiseStrength", &DistortionImage::m_NoiseStrength)
            .Property("m_AnimationHeatTime", &DistortionImage::m_AnimationHeatTime)
            .Property("m_UseMask", &DistortionImage::m_UseMask)
            .Property("m_MaskSprite", &DistortionImage::m_MaskSprite)
            .Property("m_MaskAlphaInvert", &DistortionImage::m_MaskAlphaInvert)
            .Property("m_ShowSourceSprite", &DistortionImage::m_ShowSourceSprite);
        r.Register<EmptyGraphic>("Orvanta.UI.EmptyGraphic").Base<kx::MaskableGraphic>();
        r.Register<UIViewBase>("Orvanta.UI.UIViewBase").Property("ignoreParentInteractable", &UIViewBase::ignoreParentInteractable);
        r.Register<UIView>("Orvanta.UI.UIView")
            .Base<UIViewBase>()
            .Property("m_PlayEnterAudio", &UIView::m_PlayEnterAudio)
            .Property("m_PlayAndroidBackAudio", &UIView::m_PlayAndroidBackAudio)
            .Property("m_SafeAreaContainer", &UIView::m_SafeAreaContainer)
            .Property("m_EditorSafeArea", &UIView::m_EditorSafeArea)
            .Message("OnAndroidBack", &UIView::OnAndroidBack);
        r.Register<ScreenView>("Orvanta.UI.ScreenView").Base<UIView>();
        r.Register<WidgetView>("Orvanta.UI.WidgetView").Base<UIView>();
        r.Register<WindowView>("Orvanta.UI.WindowView").Base<UIView>().Message("OnBtnCloseClick", &WindowView::OnBtnCloseClick);
        r.Register<MessageView>("Orvanta.UI.MessageView").Base<UIView>();
        r.Register<UILoadingBar>("Orvanta.UI.UILoadingBar").Base<UIView>().Property("m_MessageText", &UILoadingBar::m_MessageText);
        r.Register<UIViewTransitionAnim>("Orvanta.UI.UIViewTransitionAnim");
        r.Register<SimpleViewEffect>("Orvanta.UI.SimpleViewEffect")
            .Base<UIViewTransitionAnim>()
            .Property("m_EffectClips", &SimpleViewEffect::m_EffectClips);
        r.Register<kx::Animation>("Animation").Property("clips", &kx::Animation::clips);
        r.Register<ViewAnimationEffect>("Orvanta.UI.ViewAnimationEffect")
            .Base<UIViewTransitionAnim>()
            .Property("m_Animation", &ViewAnimationEffect::m_Animation)
            .Property("m_EffectClips", &ViewAnimationEffect::m_EffectClips);
        r.Register<ModalOverlay>("Orvanta.UI.ModalOverlay");
        r.Register<SolidColorModalOverlay>("Orvanta.UI.SolidColorModalOverlay")
            .Base<ModalOverlay>()
            .Property("m_Image", &SolidColorModalOverlay::m_Image)
            .Property("m_InAlpha", &SolidColorModalOverlay::m_InAlpha)
            .Property("m_EnterDuration", &SolidColorModalOverlay::m_EnterDuration)
            .Property("m_ExitDuration", &SolidColorModalOverlay::m_ExitDuration);
        r.Register<BlurModalOverlay>("Orvanta.UI.BlurModalOverlay")
            .Base<ModalOverlay>()
            .Property("m_backgroundSprite", &BlurModalOverlay::m_backgroundSprite)
            .Property("m_BlurShader", &BlurModalOverlay::m_BlurShader)
            .Property("m_ZoomOutScale", &BlurModalOverlay::m_ZoomOutScale)
            .Property("m_OverlayColor", &BlurModalOverlay::m_OverlayColor)
            .Property("m_EnterDuration", &BlurModalOverlay::m_EnterDuration)
            .Property("m_ExitDuration", &BlurModalOverlay::m_ExitDuration);
        r.Register<BlurRTGraphic>("Orvanta.UI.BlurRTGraphic")
            .Base<kx::MaskableGraphic>()
            .Property("m_CaptureCamera", &BlurRTGraphic::m_CaptureCamera)
            .Property("m_BlurShader", &BlurRTGraphic::m_BlurShader)
            .Property("m_TextureSize", &BlurRTGraphic::m_TextureSize)
            .Property("m_UVRect", &BlurRTGraphic::m_UVRect)
            .Property("iterations", &BlurRTGraphic::iterations)
            .Property("radius", &BlurRTGraphic::radius);
        r.Register<UIManager>("Orvanta.UI.UIManager")
            .Base<UIViewBase>()
            .Property("m_ViewRoot", &UIManager::m_ViewRoot)
            .Property("m_ModelOverlayTemplate", &UIManager::m_ModelOverlayTemplate)
            .Property("m_LoadingBarTemplate", &UIManager::m_LoadingBarTemplate)
            .Property("m_MessageTemplate", &UIManager::m_MessageTemplate)
            .Property("m_L10NSetting", &UIManager::m_L10NSetting)
            .Property("m_ViewTemplates", &UIManager::m_ViewTemplates)
            .Property("m_AndroidBackInterval", &UIManager::m_AndroidBackInterval)
            .Property("m_ApplyEditorSafeArea", &UIManager::m_ApplyEditorSafeArea)
            .Property("disableFlag", &UIManager::disableFlag);
    });
}

}  // namespace Orvanta::UI
