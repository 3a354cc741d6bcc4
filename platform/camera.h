// A camera of the headless renderer: an aspect, a background colour and a target (none is the
// screen). Render draws once: the journal records every enabled graphic under a canvas, back to
// front, with its effective alpha, and the target keeps it as its contents.
#pragma once

#include <optional>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/render_texture.h"

namespace kx {

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Color backgroundColor{0, 0, 0, 1};
    Ref<RenderTexture> targetTexture;

    // Width over height: the one set, else the target's, else the screen's.
    float aspect() const;
    void SetAspect(float value) { m_aspect = value; }
    void ResetAspect() { m_aspect.reset(); }

    void Render();

    // The first active, enabled camera tagged "MainCamera"; null without one.
    static Camera* main();

private:
    std::optional<float> m_aspect;
};

}  // namespace kx
