// Named resources that ship with the application: text and bytes assets and object templates,
// from the app's resource folder or registered in code. Loaded on first use and kept.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

class ObjectTemplate;

class ResourceStore {
public:
    void SetRoot(std::string folder) { m_root = std::move(folder); }
    const std::string& root() const { return m_root; }

    std::optional<std::string> Text(std::string_view path);
    std::optional<std::string> Bytes(std::string_view path) { return Text(path); }
    std::shared_ptr<const ObjectTemplate> Template(std::string_view path);

    void AddText(std::string path, std::string text);
    void AddTemplate(std::string path, std::shared_ptr<const ObjectTemplate> tmpl);

private:
    std::optional<std::string> ReadFile(std::string_view path, std::initializer_list<const char*> extensions) const;
    std::string m_root;
    std::map<std::string, std::string, std::less<>> m_texts;
    std::map<std::string, std::shared_ptr<const ObjectTemplate>, std::less<>> m_templates;
};

// Static view of the current engine's resources.
class Resources {
public:
    // Text assets: "<path>" or "<path>.txt|.json|.csv|.bytes|.png" under the resource folder.
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::string> LoadBytes(std::string_view path);
    // Object templates: "<path>.prefab.json" under the resource folder, or registered.
    static std::shared_ptr<const ObjectTemplate> LoadTemplate(std::string_view path);
    static void RegisterText(std::string path, std::string text);
    static void RegisterTemplate(std::string path, std::shared_ptr<const ObjectTemplate> tmpl);
};

}  // namespace kx
