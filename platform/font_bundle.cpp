#include "platform/font_bundle.h"

#include <nlohmann/json.hpp>

#include "platform/file_util.h"
#include "platform/log.h"

namespace kx {

std::shared_ptr<FontBundle> FontBundle::LoadFromFile(const std::string& path) {
    auto text = FileUtil::ReadAll(path);
    if (!text) {
        Log::Error("Font bundle " + path + " cannot be read");
        return nullptr;
    }
    auto bundle = std::make_shared<FontBundle>();
    bundle->m_path = path;
    try {
        auto j = nlohmann::json::parse(*text);
        for (const auto& f : j.at("fonts")) {
            auto font = std::make_shared<Font>();
            font->name = f.at("name").get<std::string>();
            font->size = f.value("size", 0);
            bundle->m_fonts.push_back(std::move(font));
        }
    } catch (const std::exception& e) {
        Log::Error("Font bundle " + path + " is malformed: " + e.what());
        return nullptr;
    }
    bundle->m_loaded = true;
    return bundle;
}

std::vector<std::weak_ptr<const Font>> FontBundle::LoadAllFonts() const {
    return {m_fonts.begin(), m_fonts.end()};
}

void FontBundle::Unload() {
    m_fonts.clear();
    m_loaded = false;
}

}  // namespace kx
