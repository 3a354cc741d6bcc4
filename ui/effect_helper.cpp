#include "ui/effect_helper.h"

#include <array>
#include <cmath>

#include "foundation/transform_extension.h"
#include "platform/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace Orvanta::UI {

namespace {

// The canvas whose rectangle gives slide distances of 0, kept for the whole process.
kx::Ref<kx::Canvas> g_rootCanvas;

// What a preset's lower-case name asks for.
struct Preset {
    enum class Main { None, Slide, ZoomOut, ZoomIn, FadeOut, FadeIn } main = Main::None;
    bool fade = false;        // the target's canvas group is faded
    bool fadeBeside = false;  // by a second tween beside a slide or zoom
    bool reverse = false;   // "from" slides run back to the reset position
    bool vertical = false;  // "top" and "bottom" slides move y
    float sign = 1;         // "right" and "top" slides move towards +
};

Preset Describe(std::string_view name) {
    using Main = Preset::Main;
    Preset p;
    p.fade = name.find("fade") != std::string_view::npos;
    if (name.starts_with("from") || name.starts_with("to")) {
        p.main = Main::Slide;
        p.reverse = name.starts_with("from");
        if (name.find("right") != std::string_view::npos) {
        } else if (name.find("left") != std::string_view::npos) {
            p.sign = -1;
        } else if (name.find("top") != std::string_view::npos) {
            p.vertical = true;
        } else if (name.find("bottom") != std::string_view::npos) {
            p.vertical = true, p.sign = -1;
        }
    } else if (name.starts_with("zoomout")) {
        p.main = Main::ZoomOut;
    } else if (name.starts_with("zoomin")) {
        p.main = Main::ZoomIn;
    } else if (name == "fadeout") {
        p.main = Main::FadeOut;
    } else if (name == "fadein") {
        p.main = Main::FadeIn;
    }
    p.fadeBeside = p.fade && (p.main == Main::Slide || p.main == Main::ZoomOut || p.main == Main::ZoomIn);
    return p;
}

// The presets of every type, read from their names once.
const Preset* PresetOf(EffectType type) {
    static const auto presets = [] {
        std::array<Preset, kEffectTypeCount> all{};
        for (int i = 0; i < kEffectTypeCount; ++i) all[i] = Describe(EffectTypeName(static_cast<EffectType>(i)));
        return all;
    }();
    const auto i = static_cast<size_t>(type);
    return i < presets.size() ? &presets[i] : nullptr;
}

// The cached canvas; the target's nearest canvas becomes it when none is cached. Null when the
// target has no canvas on itself or above it.
kx::Canvas* RootCanvasFor(const kx::RectTransform& target) {
    const kx::GameObject& object = target.gameObject();
    if (auto* cached = g_rootCanvas.get()) {
        // Under the cached canvas's object there is a canvas above the target: no search.
        const kx::GameObject& at = cached->gameObject();
        if (&object == &at || object.IsChildOf(at)) return cached;
    }
    auto nearest = object.GetComponentInParent<kx::Canvas>();
    if (!nearest) return nullptr;
    if (!g_rootCanvas) g_rootCanvas = nearest;
    return g_rootCanvas.get();
}

kx::Rect CanvasArea(const kx::Canvas& canvas) {
    auto* rect = dynamic_cast<const kx::RectTransform*>(&canvas.transform());
    return rect ? rect->rect() : kx::Rect{};
}

kx::TweenPtr MainTween(const Preset& p, const EffectClip& clip, kx::RectTransform& target, kx::CanvasGroup* group,
                       kx::Vector2 origin, const kx::Canvas& canvas) {
    using Main = Preset::Main;
    const double d = clip.duration;
    const kx::Vector3 small{clip.zoomScale.x, clip.zoomScale.y, 0};
    switch (p.main) {
        case Main::Slide: {
            float distance = std::fabs(clip.moveDistance);
            if (distance == 0) {
                const kx::Rect area = CanvasArea(canvas);
                distance = p.vertical ? area.height : area.width;
            }
            const float value = (p.vertical ? origin.y : origin.x) + p.sign * distance;
            auto t = p.vertical ? kx::Tweens::DOLocalMoveY(target, value, d) : kx::Tweens::DOLocalMoveX(target, value, d);
            if (p.reverse) t->From();
            return t;
        }
        case Main::ZoomOut: return kx::Tweens::DOScale(target, small, d);
        case Main::ZoomIn: {
            auto t = kx::Tweens::DOScale(target, kx::Vector3{1, 1, 1}, d);
            t->From(small);
            return t;
        }
        case Main::FadeOut: return kx::Tweens::DOFade(*group, clip.fadeValue, d);
        case Main::FadeIn: {
            auto t = kx::Tweens::DOFade(*group, 1, d);
            t->From(clip.fadeValue);
            return t;
        }
        case Main::None: break;
    }
    return nullptr;
}

void ApplyEase(kx::Tween& tween, const EffectClip& clip) {
    if (auto ease = EffectHelper::MapEase(clip.ease))
        tween.SetEase(*ease);
    else
        tween.SetEase(clip.customCurve);
}

}  // namespace

std::optional<kx::Ease> EffectHelper::MapEase(EffectEase ease) {
    // The numbers of 0 to 30 are those of the library's eases of the same names.
    const int v = static_cast<int>(ease);
    if (ease == EffectEase::CustomCurve) return std::nullopt;
    return v >= 0 && v < kx::kEaseCount ? static_cast<kx::Ease>(v) : kx::Ease::Linear;
}

kx::TweenPtr EffectHelper::FadeTarget(kx::CanvasGroup& group, std::string_view type, float endValue, float duration) {
    if (type.find("fadein") != std::string_view::npos) {
        auto t = kx::Tweens::DOFade(group, group.alpha, duration);
        t->From(endValue);
        return t;
    }
    if (type.find("fadeout") != std::string_view::npos) return kx::Tweens::DOFade(group, endValue, duration);
    return nullptr;
}

void EffectHelper::Play(const EffectClip& clip, std::function<void()> callback, std::string_view viewName) {
    auto refuse = [&](const std::string& why) {
        std::string text = "[EffectHelper] Effect clip \"" + clip.tag + "\"";
        if (!viewName.empty()) text += " of view " + std::string(viewName);
        kx::Log::Warning(text + ": " + why);
        if (callback) callback();
    };
    kx::RectTransform* target = clip.target.get();
    if (!target) return refuse("no target");
    const Preset* found = PresetOf(clip.type);
    if (!found) return refuse("type " + std::to_string(static_cast<int>(clip.type)) + " is unknown");
    const Preset& preset = *found;
    kx::Canvas* canvas = RootCanvasFor(*target);
    if (!canvas) return refuse("no canvas above the target");

    const kx::Vector2 origin{target->localPosition.x, target->localPosition.y};
    kx::CanvasGroup* group = nullptr;
    if (preset.fade) group = KXCommon::TransformExtension::GetOrAddComponent<kx::CanvasGroup>(*target).get();

    KXCommon::TransformExtension::Reset(*target);
    if (group) group->SetAlpha(1);

    auto main = MainTween(preset, clip, *target, group, origin, *canvas);
    if (!main) {
        if (callback) callback();
        return;
    }
    if (preset.fadeBeside)
        if (auto fade = FadeTarget(*group, EffectTypeName(clip.type), clip.fadeValue, clip.duration)) ApplyEase(*fade, clip);
    ApplyEase(*main, clip);
    // OnKill runs once whether the tween completes or is killed first.
    if (callback) main->OnKill(std::move(callback));
}

}  // namespace Orvanta::UI
