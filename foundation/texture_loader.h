// Turns an image file shipped as raw bytes (a referenced bytes asset or a named bytes resource)
// into a texture, and a sprite over it, at run time, and hands it to a receiver: a property of a
// component (by default "sprite"), a texture slot of a material (by default "_MainTex"), or
// nobody. A texture preloader's cache is consulted before decoding. Receiving properties hold
// std::shared_ptr<Sprite> or std::shared_ptr<Texture2D>.
#pragma once

#include <any>
#include <span>
#include <typeindex>
#include <string>
#include <vector>

#include "platform/bytes_asset.h"
#include "platform/component.h"
#include "platform/material.h"
#include "platform/result.h"
#include "platform/sprite.h"

namespace KXCommon {

class TextureLoader : public kx::Component {
public:
    enum class SourceType { BytesAsset = 0, ResourcePath = 1 };
    enum class ReceiveType { Component = 0, Material = 1, Api = 2 };
    enum class TextureType { Default = 0, Sprite = 1 };

    struct PreloadItem {
        SourceType sourceType = SourceType::BytesAsset;
        kx::Ref<kx::BytesAsset> bytesAsset;
        std::string resourcePath;
        TextureType textureType = TextureType::Sprite;
        kx::TextureFormat textureFormat = kx::TextureFormat::RGBA32;
    };
    struct PreloadItemList {
        std::vector<PreloadItem> m_TextureItems;
        const std::vector<PreloadItem>& textureItems() const { return m_TextureItems; }
    };
    struct PreloadGroup {
        std::string name;
        PreloadItemList list;
    };

    SourceType m_SourceType = SourceType::BytesAsset;
    kx::Ref<kx::BytesAsset> m_BytesAsset;
    std::string m_ResourcePath;
    TextureType m_TextureType = TextureType::Sprite;
    kx::TextureFormat m_TextureFormat = kx::TextureFormat::RGBA32;
    ReceiveType m_ReceiveType = ReceiveType::Component;
    kx::Ref<kx::Component> m_ReceiveComponent;
    std::string m_ReceiveComponentFieldName = "sprite";
    kx::Ref<kx::Material> m_ReceiveMaterial;
    std::string m_ReceiveMaterialTexName = "_MainTex";
    bool m_LoadOnStart = true;
    bool m_CacheTexture = false;

    kx::Ref<kx::Texture2D> loadedTex;
    kx::Ref<kx::Sprite> loadedSprite;

    // Loads from the configured source and delivers to the receiver.
    void Load();
    void Load(const kx::Ref<kx::BytesAsset>& asset);
    void Load(std::string resourcePath);
    // Clears the receiver and frees what this loader decoded itself (cached objects stay).
    void Unload();

    // A 10 x 10 texture of that format, clamped, without mipmaps, replaced by the decoded
    // image; fails with the reason when the bytes do not decode.
    static kx::Result<kx::Ref<kx::Texture2D>> TextureFromBytes(std::span<const uint8_t> bytes, kx::TextureFormat format);
    // A sprite over the whole texture: pivot at the centre, 100 pixels per unit.
    static kx::Ref<kx::Sprite> SpriteFromTexture(const kx::Ref<kx::Texture2D>& texture);
    // Destroys the object when present: at once in the editor, else at the end of the frame.
    static void DestroyEngineObject(kx::EngineAsset* object);

    // The cache key of a source: one id per resource path and one per bytes asset for the
    // life of the process, never shared; -1 for no source (an empty path, no asset).
    static int SourceId(SourceType type, const kx::BytesAsset* asset, std::string_view path);
    int SourceId() const { return SourceId(m_SourceType, m_BytesAsset.get(), m_ResourcePath); }
    // The item's bytes: the asset, or the named resource for a non-empty path; none otherwise.
    static kx::Ref<kx::BytesAsset> SourceAsset(SourceType type, const kx::Ref<kx::BytesAsset>& asset, std::string_view path);
    // Decodes an item's bytes, warning with the source's name when they are not an image.
    static kx::Ref<kx::Texture2D> Decode(const kx::BytesAsset& asset, kx::TextureFormat format);

    void Start() override;
    void OnDestroy() override;

private:
    void Deliver();
    void AssignToComponent(const std::any& value, std::type_index type, bool clearing);
    void ReleaseOwnObjects();
};

}  // namespace KXCommon
