// A material: a shader name and the texture slots that shader declares, each holding a texture
// or none (with a scale and an offset); named floats and vectors, and enabled keywords. Setting a
// texture slot the shader does not declare is ignored.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/texture.h"

namespace kx {

class Material : public EngineAsset {
public:
    explicit Material(std::string shader, std::vector<std::string> textureSlots = {"_MainTex"});
    static Ref<Material> Create(std::string shader, std::vector<std::string> textureSlots = {"_MainTex"});

    const std::string& shader() const { return m_shader; }
    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    Ref<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, const Ref<Texture>& texture);
    Vector2 GetTextureScale(std::string_view name) const;
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    void SetTextureOffset(std::string_view name, Vector2 offset);

    // A float never set reads 0.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    // A vector never set reads (0, 0, 0, 0).
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    // The vectors set so far, in the order first set.
    const std::vector<std::pair<std::string, Vector4>>& vectors() const { return m_vectors; }

    bool IsKeywordEnabled(std::string_view keyword) const;
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);

private:
    struct TextureSlot {
        std::string name;
        Ref<Texture> texture;
        Vector2 scale{1, 1};
        Vector2 offset{0, 0};
    };
    const TextureSlot* Find(std::string_view name) const;
    TextureSlot* Find(std::string_view name) { return const_cast<TextureSlot*>(std::as_const(*this).Find(name)); }

    std::string m_shader;
    std::vector<TextureSlot> m_textures;
    std::vector<std::pair<std::string, float>> m_floats;
    std::vector<std::pair<std::string, Vector4>> m_vectors;
    std::vector<std::string> m_keywords;
};

}  // namespace kx
