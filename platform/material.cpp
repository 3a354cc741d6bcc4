/*
 * Keeps a material's state in small vectors that are searched in order by name. The texture slots
 * are made in the constructor, so their setters change a slot only if Find locates it, while
 * floats, vectors and keywords are added on first use.
 */
#include "platform/material.h"

#include <algorithm>

namespace kx {

Material::Material(std::string shader, std::vector<std::string> textureSlots) : m_shader(std::move(shader)) {
    // A slot name given twice makes two entries, and Find reaches only the first.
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

Ref<Texture> Material::GetTexture(std::string_view name) const {
    auto* t = Find(name);
    return t ? t->texture : Ref<Texture>();
}

void Material::SetTexture(std::string_view name, const Ref<Texture>& texture) {
    if (auto* t = Find(name)) t->texture = texture;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    auto* t = Find(name);
    // An undeclared name reads the same scale as an untouched slot; HasProperty tells the two
    // apart.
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

namespace {

template <class V>
V Get(const std::vector<std::pair<std::string, V>>& values, std::string_view name) {
    for (auto& [key, value] : values)
        if (key == name) return value;
    // Value initialisation gives 0 for a float and four zeros for a Vector4.
    return V{};
}

template <class V>
void Set(std::vector<std::pair<std::string, V>>& values, std::string_view name, V value) {
    for (auto& [key, stored] : values)
        if (key == name) {
            // Overwriting in place keeps the order that vectors() promises: setting A, B and then
            // A again leaves A, B.
            stored = value;
            return;
        }
    values.emplace_back(std::string(name), value);
}

}  // namespace

float Material::GetFloat(std::string_view name) const { return Get(m_floats, name); }
void Material::SetFloat(std::string_view name, float value) { Set(m_floats, name, value); }
Vector4 Material::GetVector(std::string_view name) const { return Get(m_vectors, name); }
void Material::SetVector(std::string_view name, Vector4 value) { Set(m_vectors, name, value); }

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(m_keywords.begin(), m_keywords.end(), keyword) != m_keywords.end();
}

void Material::EnableKeyword(std::string_view keyword) {
    // The test keeps a keyword from being stored twice.
    if (!IsKeywordEnabled(keyword)) m_keywords.emplace_back(keyword);
}

// Disabling a keyword that is not enabled changes nothing.
void Material::DisableKeyword(std::string_view keyword) { std::erase(m_keywords, keyword); }

}  // namespace kx
