#include "boot/preload_font_manager.h"

#include "platform/application.h"

namespace Skarnel {

std::string PreloadFontManager::GetFontBundlePath(std::string_view name) {
    std::string folder = kx::Application::platform() == "IPhonePlayer" ? "iOS" : "Android";
    return kx::Application::streamingAssetsPath() + "/aa/" + folder + "/" + std::string(name) + ".bundle";
}

std::weak_ptr<const kx::Font> PreloadFontManager::LoadFont() {
    if (font.expired() || !fontBundle || !fontBundle->IsLoaded()) {
        fontBundle = kx::FontBundle::LoadFromFile(GetFontBundlePath("fonts_assets_preloadres"));
        auto fonts = fontBundle ? fontBundle->LoadAllFonts() : std::vector<std::weak_ptr<const kx::Font>>{};
        font = fonts.empty() ? std::weak_ptr<const kx::Font>() : fonts.front();
    }
    return font;
}

void PreloadFontManager::ReleaseFont() {
    if (fontBundle) fontBundle->Unload();
}

}  // namespace Skarnel
