// Decodes named groups of images ahead of time, one image per frame, into caches keyed by
// source id that every TextureLoader consults before decoding. Placed in scenes by content;
// never created by code. Raises its completion event with the group's name after the last item.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/texture_loader.h"
#include "platform/event.h"
#include "platform/routine.h"

namespace KXCommon {

class TexturePreloader : public kx::Component {
public:
    using LoadCompleteEvent = kx::Event<const std::string&>;

    LoadCompleteEvent m_OnLoadComplete;
    std::vector<TextureLoader::PreloadGroup> m_TexPreloadGroups;
    std::unordered_map<int, kx::Ref<kx::Texture2D>> texDict;
    std::unordered_map<int, kx::Ref<kx::Sprite>> sprDict;

    // The active preloader found in the scenes (kept once found), or none.
    static TexturePreloader* Instance();
    LoadCompleteEvent& onLoadComplete() { return m_OnLoadComplete; }

    // Empties the caches and decodes the first group of that name, one item per frame.
    void LoadTextures(std::string_view groupName);
    // Destroys and forgets the cached objects of the first group of that name.
    void UnloadTextures(std::string_view groupName);

    bool HasCache(int id) const { return texDict.contains(id); }
    kx::Ref<kx::Texture2D> FetchTexture(int id) const;
    kx::Ref<kx::Sprite> FetchSprite(int id) const;
    void CacheTexture(int id, const kx::Ref<kx::Texture2D>& texture) { texDict[id] = texture; }
    void CacheSprite(int id, const kx::Ref<kx::Sprite>& sprite) { sprDict[id] = sprite; }

private:
    const TextureLoader::PreloadGroup* FindGroup(std::string_view name) const;
    kx::Routine LoadGroup(std::string name, std::vector<TextureLoader::PreloadItem> items);

    kx::RoutineHandle m_loading;
    static kx::Ref<TexturePreloader> _instance;
};

}  // namespace KXCommon
