/*
 * Fills two dictionaries, one for textures and one for sprites, from a coroutine that works
 * through a group item by item. Keys come from TextureLoader::SourceId, so a loader with the same
 * source finds the entry. UnloadTextures reaches objects through these dictionaries, so it
 * destroys only what is still listed.
 */
#include "foundation/texture_preloader.h"

#include "platform/game_object.h"
#include "platform/engine.h"

namespace KXCommon {

kx::Ref<TexturePreloader> TexturePreloader::_instance;

TexturePreloader* TexturePreloader::Instance() {
    // A reference to a destroyed preloader counts as empty, so the search is repeated then.
    if (!_instance) _instance = kx::Engine::Current().FindFirstObjectOfType<TexturePreloader>();
    return _instance.get();
}

kx::Ref<kx::Texture2D> TexturePreloader::FetchTexture(int id) const {
    auto it = texDict.find(id);
    return it == texDict.end() ? kx::Ref<kx::Texture2D>() : it->second;
}

kx::Ref<kx::Sprite> TexturePreloader::FetchSprite(int id) const {
    auto it = sprDict.find(id);
    return it == sprDict.end() ? kx::Ref<kx::Sprite>() : it->second;
}

// The pointer leads into m_TexPreloadGroups and is valid only until that vector changes.
const TextureLoader::PreloadGroup* TexturePreloader::FindGroup(std::string_view name) const {
    for (auto& g : m_TexPreloadGroups)
        if (g.name == name) return &g;
    return nullptr;
}

void TexturePreloader::LoadTextures(std::string_view groupName) {
    // The objects stay alive: UnloadTextures of the previous group frees them.
    texDict.clear();
    sprDict.clear();
    StopCoroutine(m_loading);  // a group still loading would refill the emptied caches
    m_loading = {};
    auto* group = FindGroup(groupName);
    if (!group || group->list.textureItems().empty()) return;
    m_loading = StartCoroutine(LoadGroup(group->name, group->list.textureItems()));
}

// Name and items are taken by value because the coroutine outlives the call that started it.
kx::Routine TexturePreloader::LoadGroup(std::string name, std::vector<TextureLoader::PreloadItem> items) {
    for (const auto& item : items) {
        int id = TextureLoader::SourceId(item.sourceType, item.bytesAsset.get(), item.resourcePath);
        if (auto asset = TextureLoader::SourceAsset(item.sourceType, item.bytesAsset, item.resourcePath))
            if (auto tex = TextureLoader::Decode(*asset, item.textureFormat)) {
                texDict[id] = tex;
                if (item.textureType == TextureLoader::TextureType::Sprite) sprDict[id] = TextureLoader::SpriteFromTexture(tex);
            }
        // Waits after failed items and after the last one too, so three items complete three
        // frames after the call.
        co_await kx::NextFrame{};
    }
    // Reset before the event, so a listener may call LoadTextures and have its new handle kept.
    m_loading = {};
    m_OnLoadComplete.Invoke(name);
}

void TexturePreloader::UnloadTextures(std::string_view groupName) {
    auto* group = FindGroup(groupName);
    if (!group) return;
    for (const auto& item : group->list.textureItems()) {
        int id = TextureLoader::SourceId(item.sourceType, item.bytesAsset.get(), item.resourcePath);
        // Skips items that never decoded and repeated sources already erased in this loop.
        if (!HasCache(id)) continue;
        TextureLoader::DestroyEngineObject(FetchSprite(id).get());
        TextureLoader::DestroyEngineObject(FetchTexture(id).get());
        texDict.erase(id);
        sprDict.erase(id);
    }
}

}  // namespace KXCommon
