/*
 * Binds the source to the material, marks the destination as written and journals the pass, then
 * makes the destination the active target.
 */
#include "platform/graphics.h"

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/render_journal.h"

namespace kx {

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination, Material& material, int pass) {
    material.SetTexture("_MainTex", source);
    auto* src = source.get();
    auto* dst = destination.get();
    if (dst) dst->MarkWritten();
    auto& journal = Engine::Current().rendering();
    // A missing texture or target is journaled as id 0.
    journal.Record(BlitRecord{Time::frameCount(), src ? src->instanceId() : 0, dst ? dst->instanceId() : 0, material.shader(),
                              pass, material.vectors()});
    journal.active = destination;
}

}  // namespace kx
