/*
 * Turns settings text into a ServerKeys value; Load only reads the file and hands its bytes to
 * Parse. Single keys are checked for length as they are read, and the fallback pair is checked
 * once both halves are known.
 */
#include "apps/devserver/server_keys.h"

#include "apps/devserver/file_bytes.h"
#include "platform/app_settings.h"
#include "platform/errors.h"

namespace kx::devserver {
namespace {

// An absent key comes back empty and passes. A requiredLength of 0 accepts any length, as for the
// signing key. The error gives the name and the length, not the value.
std::string Key(const AppSettings& settings, const char* name, size_t requiredLength) {
    std::string key = settings.GetOr(name, "");
    if (requiredLength && !key.empty() && key.size() != requiredLength)
        throw FormatError(std::string("settings: \"") + name + "\" must be " + std::to_string(requiredLength) +
                          " characters long");
    return key;
}

}  // namespace

ServerKeys ServerKeys::Parse(std::string_view jsonText) {
    AppSettings settings;
    settings.LoadText(jsonText);
    ServerKeys keys;
    keys.signKey = Key(settings, "requestSignKey", 0);
    keys.aesKey = Key(settings, "requestAesKey", 16);
    keys.fallbackKey = Key(settings, "defaultAesKey", 16);
    keys.fallbackIv = Key(settings, "defaultAesIV", 16);
    if (keys.fallbackKey.empty() != keys.fallbackIv.empty())
        throw FormatError("settings: \"defaultAesKey\" and \"defaultAesIV\" go together");
    return keys;
}

ServerKeys ServerKeys::Load(const std::filesystem::path& file) { return Parse(ReadFileBytes(file, "settings file")); }

}  // namespace kx::devserver
