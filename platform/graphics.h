// Blits of the headless renderer: a full-target pass of a material from a source texture into a
// render target (none is the screen). The journal records the material's vectors as they are at
// that moment.
#pragma once

#include "platform/material.h"
#include "platform/render_texture.h"

namespace kx {

struct Graphics {
    // The source goes into the material's "_MainTex"; the destination becomes the active target.
    static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination, Material& material, int pass = 0);
};

}  // namespace kx
