#include "platform/material.h"

#include <algorithm>

namespace kx {

Material::Material(std::string shader, std::vector<std::string> textureSlots) : m_shader(std::move(shader)) {
    for (auto& slot : textureSlots) m_textures.push_back({std::move(slot), {}});
}

Ref<Material> Material::Create(std::string shader, std::vector<std::string> textureSlots) {
    return Assets().Create<Material>(std::move(shader), std::move(textureSlots));
}

const Material::TextureSlot* Material::Find(std::string_view name) const {
    for (auto& slot : m_textures)
        if (slot.name == name) return &slot;
    return nullptr;
}

Ref<Texture2D> Material::GetTexture(std::string_view name) const {
    auto* t = Find(name);
    return t ? t->texture : Ref<Texture2D>();
}

void Material::SetTexture(std::string_view name, const Ref<Texture2D>& texture) {
    if (auto* t = Find(name)) t->texture = texture;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    auto* t = Find(name);
    return t ? t->scale : Vector2{1, 1};
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    auto* t = Find(name);
    return t ? t->offset : Vector2{0, 0};
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    if (auto* t = Find(name)) t->scale = scale;
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    if (auto* t = Find(name)) t->offset = offset;
}

float Material::GetFloat(std::string_view name) const {
    for (auto& [key, value] : m_floats)
        if (key == name) return value;
    return 0;
}

void Material::SetFloat(std::string_view name, float value) {
    for (auto& [key, stored] : m_floats)
        if (key == name) {
            stored = value;
            return;
        }
    m_floats.emplace_back(std::string(name), value);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(m_keywords.begin(), m_keywords.end(), keyword) != m_keywords.end();
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) m_keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) { std::erase(m_keywords, keyword); }

}  // namespace kx
