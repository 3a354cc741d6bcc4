/*
 * Resolves an image source to an integer id, gets its texture from the preloader's cache or by
 * decoding the bytes, and passes the result to the configured receiver. Load releases the previous
 * objects, fills loadedTex and loadedSprite, then calls Deliver; Unload empties the receiver first
 * and releases afterwards. The id from SourceId is the key shared with TexturePreloader, and it
 * also decides ownership: while the preloader has an entry for it, the loader only drops its
 * references.
 */
#include "foundation/texture_loader.h"

#include <unordered_map>

#include "foundation/texture_preloader.h"
#include "platform/game_object.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/type_registry.h"

namespace KXCommon {

using kx::Ref;

namespace {

// Source ids for the life of the process: one per resource path, one per bytes asset.
struct SourceIds {
    std::unordered_map<std::string, int> paths;
    std::unordered_map<uint64_t, int> assets;
    int next = 0;
};
SourceIds g_sourceIds;

// Both maps draw from the one counter, so a path and an asset can't end up with the same id. If
// the first path gets 0 and an asset comes next, the asset gets 1, and asking for the path again
// still returns 0 because try_emplace leaves an existing entry alone.
template <class Key, class Map>
int Intern(Map& map, Key&& key) {
    auto [it, added] = map.try_emplace(std::forward<Key>(key), g_sourceIds.next);
    if (added) ++g_sourceIds.next;
    return it->second;
}

std::string SourceName(const kx::BytesAsset& asset) { return asset.name.empty() ? "(unnamed bytes)" : asset.name; }

}  // namespace

// The argument that doesn't belong to the source type is ignored. Assets are keyed by instance id,
// not by name or content, so two assets with equal bytes are two sources.
int TextureLoader::SourceId(SourceType type, const kx::BytesAsset* asset, std::string_view path) {
    if (type == SourceType::ResourcePath) return path.empty() ? -1 : Intern(g_sourceIds.paths, std::string(path));
    return asset ? Intern(g_sourceIds.assets, asset->instanceId()) : -1;
}

Ref<kx::BytesAsset> TextureLoader::SourceAsset(SourceType type, const Ref<kx::BytesAsset>& asset, std::string_view path) {
    if (type == SourceType::BytesAsset) return asset;
    return path.empty() ? Ref<kx::BytesAsset>() : kx::BytesAsset::Load(path);
}

kx::Result<Ref<kx::Texture2D>> TextureLoader::TextureFromBytes(std::span<const uint8_t> bytes, kx::TextureFormat format) {
    auto tex = kx::Assets().Adopt(std::make_shared<kx::Texture2D>(10, 10, format, false));
    tex->wrapMode = kx::TextureWrapMode::Clamp;
    if (auto loaded = tex->LoadImage(bytes); !loaded) {
        // The placeholder was already adopted by the asset registry, so it has to be destroyed
        // here or each failed decode would leave a 10 x 10 texture behind.
        kx::DestroyAssetImmediate(tex.get());
        return kx::Fail(loaded.error());
    }
    tex->hideAndDontSave = true;
    return tex;
}

Ref<kx::Texture2D> TextureLoader::Decode(const kx::BytesAsset& asset, kx::TextureFormat format) {
    auto tex = TextureFromBytes(asset.bytes(), format);
    if (!tex) kx::Log::Warning("Texture source " + SourceName(asset) + " could not be decoded: " + tex.error());
    return tex.value_or(Ref<kx::Texture2D>());
}

Ref<kx::Sprite> TextureLoader::SpriteFromTexture(const Ref<kx::Texture2D>& texture) {
    // Passing on the empty result of a failed Decode is allowed and gives an empty sprite.
    if (!texture) return {};
    auto tex = texture.lock();
    auto s = kx::Sprite::Create(tex, {0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)}, 100);
    s->pivot = {0.5f, 0.5f};
    s->extrude = 1;
    s->meshType = kx::SpriteMeshType::FullRect;
    s->hideAndDontSave = true;
    return kx::Assets().Adopt(s);
}

void TextureLoader::DestroyEngineObject(kx::EngineAsset* object) {
    if (!object) return;
    if (kx::Engine::Current().application().isEditor)
        kx::DestroyAssetImmediate(object);
    else
        kx::DestroyAsset(object);
}

void TextureLoader::Start() {
    if (kx::Application::isPlaying() && m_LoadOnStart) Load();
}

void TextureLoader::OnDestroy() { Unload(); }

void TextureLoader::Load() {
    int id = SourceId();
    // With no source the call ends before anything is released, so objects loaded earlier stay as
    // they are.
    if (id == -1) return;
    ReleaseOwnObjects();
    auto* preloader = TexturePreloader::Instance();
    if (preloader && preloader->HasCache(id)) {
        // A cached id needs no decoding; the loader borrows the preloader's objects, and
        // ReleaseOwnObjects will not destroy them.
        loadedTex = preloader->FetchTexture(id);
        if (m_TextureType == TextureType::Sprite) loadedSprite = preloader->FetchSprite(id);
    } else if (auto asset = SourceAsset(m_SourceType, m_BytesAsset, m_ResourcePath)) {
        loadedTex = Decode(*asset, m_TextureFormat);
        if (loadedTex && m_TextureType == TextureType::Sprite) loadedSprite = SpriteFromTexture(loadedTex);
        // Only what was decoded is cached: a missing or broken source must not look cached.
        if (loadedTex && kx::Application::isPlaying() && m_CacheTexture && preloader) {
            preloader->CacheTexture(id, loadedTex);
            if (loadedSprite) preloader->CacheSprite(id, loadedSprite);
        }
    }
    if (loadedTex) Deliver();
}

void TextureLoader::Load(const Ref<kx::BytesAsset>& asset) {
    // Unload has to run before the source fields change: ReleaseOwnObjects asks the preloader
    // about the current SourceId, and with the new source in place it would ask about the wrong
    // one.
    Unload();
    m_SourceType = SourceType::BytesAsset;
    m_BytesAsset = asset;
    Load();
}

void TextureLoader::Load(std::string resourcePath) {
    // Same order as above: the old source's id is still needed while unloading.
    Unload();
    m_SourceType = SourceType::ResourcePath;
    m_ResourcePath = std::move(resourcePath);
    Load();
}

// Finds the property by name at run time and skips silently when the component, the property,
// public access or a setter is absent. A value of the wrong type makes the setter throw, which
// ends as a warning and leaves the load itself intact.
void TextureLoader::AssignToComponent(const std::any& value, std::type_index type, bool clearing) {
    auto* target = m_ReceiveComponent.get();
    const auto* info = target ? target->typeInfo() : nullptr;
    const auto* property = info ? info->FindProperty(m_ReceiveComponentFieldName) : nullptr;
    if (!property || property->access != kx::PropertyAccess::Public || !property->setAny) return;
    // Unload tries both the sprite and the texture type, so without this test one of the two would
    // be a mismatched assignment.
    if (clearing && property->type != type) return;  // clearing touches only a slot of that kind
    try {
        property->SetValue(target, value);
    } catch (const std::exception& e) {
        kx::Log::Warning(e.what());
    }
}

void TextureLoader::Deliver() {
    switch (m_ReceiveType) {
        case ReceiveType::Component:
            // The references are locked because the std::any must hold the exact std::shared_ptr
            // type of the property.
            if (m_TextureType == TextureType::Sprite)
                AssignToComponent(loadedSprite.lock(), typeid(std::shared_ptr<kx::Sprite>), false);
            else
                AssignToComponent(loadedTex.lock(), typeid(std::shared_ptr<kx::Texture2D>), false);
            break;
        case ReceiveType::Material:
            // A material slot takes the texture even when a sprite was built too.
            if (auto* m = m_ReceiveMaterial.get(); m && m->HasProperty(m_ReceiveMaterialTexName))
                m->SetTexture(m_ReceiveMaterialTexName, loadedTex);
            break;
        case ReceiveType::Api:
            break;
    }
}

void TextureLoader::Unload() {
    // The receiver is emptied before the objects go, so it isn't left showing a destroyed texture.
    if (m_ReceiveType == ReceiveType::Material) {
        if (auto* m = m_ReceiveMaterial.get(); m && m->HasProperty(m_ReceiveMaterialTexName)) m->SetTexture(m_ReceiveMaterialTexName, {});
    } else if (m_ReceiveType == ReceiveType::Component && m_ReceiveComponent) {
        AssignToComponent(std::shared_ptr<kx::Sprite>(), typeid(std::shared_ptr<kx::Sprite>), true);
        AssignToComponent(std::shared_ptr<kx::Texture2D>(), typeid(std::shared_ptr<kx::Texture2D>), true);
    }
    ReleaseOwnObjects();
}

void TextureLoader::ReleaseOwnObjects() {
    auto* preloader = TexturePreloader::Instance();
    if (!preloader || !preloader->HasCache(SourceId())) {
        DestroyEngineObject(loadedSprite.get());
        DestroyEngineObject(loadedTex.get());
    }
    loadedSprite = {};
    loadedTex = {};
}

}  // namespace KXCommon
