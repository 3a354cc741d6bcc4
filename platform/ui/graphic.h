// Base of everything drawn on a canvas: colour, an optional material name, a texture, a mesh
// built through a vertex helper, and whether it takes part in hit tests. Changes mark the
// vertices, the material or the layout dirty; dirty graphics are rebuilt once per frame, after
// the late update. The canvas renderer's tint (what selectables cross-fade) multiplies the colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/vertex_helper.h"

namespace kx {

class Canvas;
class Texture;

class Graphic : public Component {
public:
    ~Graphic() override;
    Color color{1, 1, 1, 1};
    std::string material;  // empty: the default material
    bool raycastTarget = true;

    // Marks the vertices dirty on a change.
    void SetColor(Color value);
    // The texture drawn: the default white texture unless a graphic has its own.
    virtual std::shared_ptr<Texture> mainTexture() const;

    // The object's rect transform, or null (kept while the structure version stays).
    RectTransform* rectTransform() const {
        if (m_rectTransformVersion != StructureVersion()) ReadRectTransform();
        return m_rectTransform;
    }
    // The nearest canvas on this object or above; null without one.
    Canvas* canvas() const;
    // The local rectangle the mesh covers (pixel snapping is off, so the rectangle itself).
    Rect GetPixelAdjustedRect() const {
        const RectTransform* rt = rectTransform();
        return rt ? rt->rect() : Rect{};
    }

    void SetVerticesDirty();
    void SetMaterialDirty();
    void SetLayoutDirty();
    void SetAllDirty();
    bool verticesDirty() const { return m_verticesDirty; }
    bool materialDirty() const { return m_materialDirty; }
    // Rebuilds what is dirty now (the canvas update calls it once per frame).
    void Rebuild();
    // The mesh as last rebuilt, in local space.
    const Mesh& mesh() const { return m_mesh; }
    int rebuildCount() const { return m_rebuildCount; }

    // The canvas renderer's tint, cross-faded over duration seconds (scaled or not).
    Color tint() const { return m_tint; }
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale);

    // True when screenPoint (in pixels) lies inside the graphic's rectangle.
    virtual bool Raycast(Vector2 screenPoint) const;

    void OnEnable() override { SetAllDirty(); }
    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

protected:
    // Fills the mesh: by default one quad over the pixel-adjusted rectangle in the colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    virtual void UpdateMaterial() {}

private:
    void Queue();
    void ReadRectTransform() const;

    // The graphic's place in the rebuild queue; a copy starts out of it.
    struct QueuePlace {
        static constexpr size_t kNone = static_cast<size_t>(-1);
        size_t index = kNone;
        QueuePlace() = default;
        QueuePlace(const QueuePlace&) {}
        QueuePlace& operator=(const QueuePlace&) { return *this; }
    };

    bool m_verticesDirty = false;
    bool m_materialDirty = false;
    bool m_layoutDirty = false;
    QueuePlace m_queued;
    mutable RectTransform* m_rectTransform = nullptr;
    mutable uint64_t m_rectTransformVersion = 0;
    int m_rebuildCount = 0;
    Mesh m_mesh;
    Color m_tint{1, 1, 1, 1};
    TweenPtr m_crossFade;
};

}  // namespace kx
