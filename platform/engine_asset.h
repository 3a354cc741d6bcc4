// Assets the engine owns (clips, bytes, textures, sprites, materials): created into the current
// engine's asset store and reached through Ref<T>. Destroy marks an asset absent at once and
// frees it at the end of the frame, like scene objects; DestroyImmediate frees it now.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ref.h"

namespace kx {

class EngineAsset : public SceneEntity {
public:
    EngineAsset();
    std::string name;
    bool hideAndDontSave = false;  // kept out of scene saves and editor lists
    // Unique for the life of the process, never reused.
    uint64_t instanceId() const { return m_instanceId; }

private:
    uint64_t m_instanceId;
};

class AssetStore {
public:
    template <class T, class... A>
    Ref<T> Create(A&&... args) {
        auto asset = std::make_shared<T>(std::forward<A>(args)...);
        m_assets.push_back(asset);
        return Ref<T>(asset);
    }
    void Destroy(EngineAsset& asset);
    void DestroyImmediate(EngineAsset& asset);
    // Called by the engine at the end of each frame.
    void FreeDestroyed();

    // Makes the store own an asset made elsewhere.
    template <class T>
    Ref<T> Adopt(std::shared_ptr<T> asset) {
        m_assets.push_back(asset);
        return Ref<T>(asset);
    }
    // The live asset remembered under key, else the one make() gives (remembered when there is one).
    template <class T, class Make>
    Ref<T> Named(const std::string& key, Make&& make) {
        if (auto it = m_named.find(key); it != m_named.end())
            if (auto t = std::dynamic_pointer_cast<T>(it->second.lock())) return Ref<T>(t);
        Ref<T> made = make();
        if (made) m_named[key] = Ref<EngineAsset>(made);
        return made;
    }

    // Live (not destroyed) assets of type T, or those of them pred accepts.
    template <class T>
    size_t Count() const {
        return CountIf<T>([](const T&) { return true; });
    }
    template <class T, class Pred>
    size_t CountIf(Pred&& pred) const {
        size_t n = 0;
        for (auto& a : m_assets)
            if (auto* t = dynamic_cast<const T*>(a.get()); t && !a->IsDestroyed() && pred(*t)) ++n;
        return n;
    }

private:
    std::vector<std::shared_ptr<EngineAsset>> m_assets;
    std::map<std::string, Ref<EngineAsset>, std::less<>> m_named;
    bool m_hasDestroyed = false;
};

// The current engine's asset store.
AssetStore& Assets();

// Destroys an asset of the current engine (freed at the end of the frame); none does nothing.
void DestroyAsset(EngineAsset* asset);
void DestroyAssetImmediate(EngineAsset* asset);

}  // namespace kx
