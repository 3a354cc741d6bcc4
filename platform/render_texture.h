// Render targets of the headless renderer: a size, a depth buffer, a colour format, mip maps and
// a filter. A target is live from Create until Release or its destruction (the engine counts the
// live ones); what a camera or a blit wrote into it stays until its contents are discarded.
#pragma once

#include "platform/texture.h"

namespace kx {

enum class RenderTextureFormat { ARGB32 = 0 };  // 8 bits per channel, RGBA

struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    int depthBufferBits = 0;
    RenderTextureFormat colorFormat = RenderTextureFormat::ARGB32;
    bool useMipMap = false;
    FilterMode filterMode = FilterMode::Bilinear;
};

class RenderTexture : public Texture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& desc);
    // A new target in the current engine's asset store, not yet created.
    static Ref<RenderTexture> New(const RenderTextureDescriptor& desc);
    // A new target, already created; ReleaseTemporary releases and destroys it.
    static Ref<RenderTexture> GetTemporary(const RenderTextureDescriptor& desc);
    static void ReleaseTemporary(const Ref<RenderTexture>& target);

    const RenderTextureDescriptor& descriptor() const { return m_desc; }
    int depth() const { return m_desc.depthBufferBits; }
    RenderTextureFormat format() const { return m_desc.colorFormat; }
    bool useMipMap() const { return m_desc.useMipMap; }

    // Makes the target live; true when it is (again or already).
    bool Create();
    // Frees the target's storage and contents; it may be created again.
    void Release();
    bool IsCreated() const { return m_created && !IsDestroyed(); }
    // Forgets what was written; counted.
    void DiscardContents();
    bool hasContents() const { return m_hasContents; }
    int discardCount() const { return m_discards; }
    // Called by cameras and blits writing into the target (made live first).
    void MarkWritten();

    // The target rendering goes to when no camera names one; none is the screen.
    static Ref<RenderTexture> active();
    static void SetActive(const Ref<RenderTexture>& target);
    // Targets of the current engine created and neither released nor destroyed.
    static size_t liveCount();

private:
    RenderTextureDescriptor m_desc;
    bool m_created = false;
    bool m_hasContents = false;
    int m_discards = 0;
};

}  // namespace kx
