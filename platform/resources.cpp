/*
 * Answers lookups from memory first, then from files under the root folder, and keeps what loads.
 * Registered entries share the maps with loaded ones, so they take precedence over files. A failed
 * lookup is not remembered, so the next call tries the disk again.
 */
#include "platform/resources.h"

#include "platform/file_util.h"
#include "platform/log.h"
#include "platform/object_template.h"

namespace kx {

std::optional<std::string> ResourceStore::ReadFile(std::string_view path, std::initializer_list<const char*> extensions) const {
    // Any ".." refuses the path, even inside a name like "a..b".
    if (m_root.empty() || path.empty() || path.find("..") != std::string_view::npos) return std::nullopt;
    std::string base = m_root + "/" + std::string(path);
    for (const char* ext : extensions)
        if (auto text = FileUtil::ReadAll(base + ext)) return *std::move(text);
    return std::nullopt;
}

std::optional<std::string> ResourceStore::Text(std::string_view path) {
    if (auto it = m_texts.find(path); it != m_texts.end()) return it->second;
    // Order decides between files: "b" tries b.txt before b.json, and the bare name comes last.
    auto text = ReadFile(path, {".txt", ".json", ".csv", ".bytes", ".png", ""});
    if (text) m_texts.emplace(std::string(path), *text);
    return text;
}

std::shared_ptr<const ObjectTemplate> ResourceStore::Template(std::string_view path) {
    if (auto it = m_templates.find(path); it != m_templates.end()) return it->second;
    auto text = ReadFile(path, {".prefab.json"});
    if (!text) return nullptr;
    std::shared_ptr<const ObjectTemplate> tmpl;
    try {
        tmpl = ObjectTemplate::FromJson(*text, std::string(path));
    } catch (const std::exception& e) {
        // Callers get the same nullptr as for an absent template; only the log tells them apart.
        Log::Error("Template " + std::string(path) + " is malformed: " + e.what());
        return nullptr;
    }
    m_templates.emplace(std::string(path), tmpl);
    return tmpl;
}

// Assignment replaces an existing entry, where a load only adds one.
void ResourceStore::AddText(std::string path, std::string text) { m_texts[std::move(path)] = std::move(text); }
void ResourceStore::AddTemplate(std::string path, std::shared_ptr<const ObjectTemplate> tmpl) {
    m_templates[std::move(path)] = std::move(tmpl);
}

}  // namespace kx
