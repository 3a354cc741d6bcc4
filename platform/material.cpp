#include "platform/material.h"

namespace kx {

Material::Material(std::string shader, std::vector<std::string> textureSlots) : m_shader(std::move(shader)) {
    for (auto& slot : textureSlots) m_textures.emplace_back(std::move(slot), Ref<Texture2D>());
}

Ref<Material> Material::Create(std::string shader, std::vector<std::string> textureSlots) {
    return Assets().Create<Material>(std::move(shader), std::move(textureSlots));
}

const Ref<Texture2D>* Material::Find(std::string_view name) const {
    for (auto& [slot, texture] : m_textures)
        if (slot == name) return &texture;
    return nullptr;
}

Ref<Texture2D> Material::GetTexture(std::string_view name) const {
    auto* t = Find(name);
    return t ? *t : Ref<Texture2D>();
}

void Material::SetTexture(std::string_view name, const Ref<Texture2D>& texture) {
    if (auto* t = Find(name)) *t = texture;
}

}  // namespace kx
