// Fonts of the headless engine and the small bundle file that ships them outside the content
// catalog, so the preload screens have a font before any content is downloaded.
// Bundle file: JSON {"fonts": [{"name": "...", "size": 32}, ...]}.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

struct Font {
    std::string name;
    int size = 0;  // point size
};

class FontBundle {
public:
    // The bundle in the file; nullptr, with an error line, when the file is missing or malformed.
    static std::shared_ptr<FontBundle> LoadFromFile(const std::string& path);

    // Every font of the bundle, in file order. The handles expire when the bundle is unloaded.
    std::vector<std::weak_ptr<const Font>> LoadAllFonts() const;
    // Frees the bundle together with every font loaded from it.
    void Unload();
    bool IsLoaded() const { return m_loaded; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::vector<std::shared_ptr<const Font>> m_fonts;
    bool m_loaded = false;
};

}  // namespace kx
