/*
 * Tracks which parts of a graphic are out of date and brings them up to date when the rebuild
 * queue reaches it. A dirty mark sets a flag and puts the graphic in the queue once; Rebuild then
 * takes it out, refills the mesh and updates the material. Fades change the tint directly, outside
 * this path.
 */
#include "platform/ui/graphic.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_update_registry.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

namespace kx {

void Graphic::SetColor(Color value) {
    if (color == value) return;
    color = value;
    SetVerticesDirty();
}

std::shared_ptr<Texture> Graphic::mainTexture() const { return Texture2D::whiteTexture(); }

void Graphic::ReadRectTransform() const {
    m_rectTransform = dynamic_cast<RectTransform*>(&transform());
    m_rectTransformVersion = StructureVersion();
}

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>().get(); }

Graphic::~Graphic() {
    // A graphic destroyed while queued gives up its place by the stored index.
    if (m_queued.index != QueuePlace::kNone) CanvasUpdateRegistry::Unregister(*this, m_queued.index);
}

void Graphic::Queue() {
    // An inactive graphic keeps its flags but is not queued; OnEnable marks it again.
    if (m_queued.index != QueuePlace::kNone || !isActiveAndEnabled() || !Engine::HasCurrent()) return;
    m_queued.index = CanvasUpdateRegistry::RegisterForRebuild(*this);
}

void Graphic::SetVerticesDirty() {
    m_verticesDirty = true;
    Queue();
}

void Graphic::SetMaterialDirty() {
    m_materialDirty = true;
    Queue();
}

void Graphic::SetLayoutDirty() {
    m_layoutDirty = true;
    Queue();
}

void Graphic::SetAllDirty() {
    m_verticesDirty = m_materialDirty = m_layoutDirty = true;
    Queue();
}

void Graphic::Rebuild() {
    // Cleared first: while the index is set, Queue returns early and a mark made during the
    // rebuild would not queue the graphic again.
    m_queued.index = QueuePlace::kNone;
    if (!isActiveAndEnabled()) return;  // stays dirty; enabling marks it again
    if (m_verticesDirty) {
        VertexHelper vh(m_mesh);
        OnPopulateMesh(vh);
        m_verticesDirty = false;
        ++m_rebuildCount;
    }
    if (m_materialDirty) {
        // Cleared before the call, so a material mark made inside UpdateMaterial survives for the
        // next rebuild.
        m_materialDirty = false;
        UpdateMaterial();
    }
    m_layoutDirty = false;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetPixelAdjustedRect();
    const Color32 c = color;
    const UIVertex quad[4] = {{{r.x, r.y, 0}, c, {0, 0}},
                              {{r.x, r.yMax(), 0}, c, {0, 1}},
                              {{r.xMax(), r.yMax(), 0}, c, {1, 1}},
                              {{r.xMax(), r.y, 0}, c, {1, 0}}};
    vh.Clear();
    vh.AddUIVertexQuad(quad);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    // Two running fades would both write m_tint. The new one starts from the tint reached so far,
    // so there is no jump.
    if (m_crossFade) m_crossFade->Kill();
    m_crossFade.reset();
    if (duration <= 0 || !Engine::HasCurrent()) {
        m_tint = target;
        return;
    }
    Color from = m_tint;
    auto lerp = [](float a, float b, float k) { return a + (b - a) * k; };
    // The tween runs k from 0 to 1; alpha going from 1 to 0.5 is 0.75 at k = 0.5.
    m_crossFade = Tweens::To([] { return 0.f; },
                             [this, from, target, lerp](float k) {
                                 m_tint = {lerp(from.r, target.r, k), lerp(from.g, target.g, k), lerp(from.b, target.b, k),
                                           lerp(from.a, target.a, k)};
                             },
                             1, duration);
    m_crossFade->SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).SetTarget(RefTo(static_cast<Component&>(*this)));
}

bool Graphic::Raycast(Vector2 p) const {
    auto* rt = rectTransform();
    if (!rt) return false;
    // The pixel position becomes canvas units before it is compared with the rectangle and the
    // masks.
    Vector2 at = RectTransformUtility::ScreenToCanvas(gameObject(), p);
    return rt->WorldRect().Contains(at) && RectMask2D::IsVisibleAt(gameObject(), at);
}

}  // namespace kx
