// A material: a shader name and the texture slots that shader declares, each holding a texture
// or none. Setting a slot the shader does not declare is ignored.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/texture.h"

namespace kx {

class Material : public EngineAsset {
public:
    explicit Material(std::string shader, std::vector<std::string> textureSlots = {"_MainTex"});
    static Ref<Material> Create(std::string shader, std::vector<std::string> textureSlots = {"_MainTex"});

    const std::string& shader() const { return m_shader; }
    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    Ref<Texture2D> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, const Ref<Texture2D>& texture);

private:
    const Ref<Texture2D>* Find(std::string_view name) const;
    Ref<Texture2D>* Find(std::string_view name) { return const_cast<Ref<Texture2D>*>(std::as_const(*this).Find(name)); }

    std::string m_shader;
    std::vector<std::pair<std::string, Ref<Texture2D>>> m_textures;
};

}  // namespace kx
