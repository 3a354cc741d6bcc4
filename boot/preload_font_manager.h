// Loads the preload screens' font from its bundle in the streaming assets
// ("aa/<platform>/fonts_assets_preloadres.bundle") and releases it with the bundle.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/singleton.h"
#include "platform/font_bundle.h"

namespace Skarnel {

class PreloadFontManager : public KXCommon::Singleton<PreloadFontManager> {
public:
    std::weak_ptr<const kx::Font> font;
    std::shared_ptr<kx::FontBundle> fontBundle;

    // streaming assets + "/aa/" + ("iOS" on the iPhone player, else "Android") + "/" + name + ".bundle"
    static std::string GetFontBundlePath(std::string_view name);

    // The first font of the bundle, loading the bundle when no live font is held; an expired
    // handle when the bundle is missing or holds no font.
    std::weak_ptr<const kx::Font> LoadFont();
    // Unloads the bundle with its fonts; a later LoadFont loads them again.
    void ReleaseFont();
};

}  // namespace Skarnel
