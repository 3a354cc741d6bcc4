/*
 * Keeps a render target's state as flags and a discard count, without storing pixels. New targets
 * come from the current engine's asset store. The active target belongs to that engine too, so
 * switching engines switches it.
 */
#include "platform/render_texture.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/render_journal.h"

namespace kx {

// Negative sizes become 0 in the descriptor and the texture's own fields alike: -5 by 32 is kept
// as 0 by 32.
RenderTexture::RenderTexture(const RenderTextureDescriptor& desc) : m_desc(desc) {
    m_desc.width = std::max(desc.width, 0);
    m_desc.height = std::max(desc.height, 0);
    width = m_desc.width;
    height = m_desc.height;
    filterMode = desc.filterMode;
}

Ref<RenderTexture> RenderTexture::New(const RenderTextureDescriptor& desc) { return Assets().Create<RenderTexture>(desc); }

Ref<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& desc) {
    auto target = New(desc);
    target->Create();
    return target;
}

// A null or destroyed handle is skipped.
void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& target) {
    if (auto* t = target.get()) {
        t->Release();
        DestroyAsset(t);
    }
}

bool RenderTexture::Create() {
    if (IsDestroyed()) return false;
    m_created = true;
    return true;
}

void RenderTexture::Release() {
    m_created = false;
    m_hasContents = false;
}

// The target stays live, and the count rises even when nothing had been written.
void RenderTexture::DiscardContents() {
    m_hasContents = false;
    ++m_discards;
}

void RenderTexture::MarkWritten() {
    Create();
    m_hasContents = true;
}

Ref<RenderTexture> RenderTexture::active() { return Engine::Current().rendering().active; }

void RenderTexture::SetActive(const Ref<RenderTexture>& target) { Engine::Current().rendering().active = target; }

size_t RenderTexture::liveCount() {
    return Assets().CountIf<RenderTexture>([](const RenderTexture& t) { return t.IsCreated(); });
}

}  // namespace kx
