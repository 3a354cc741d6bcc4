// The keys the server shares with the client, read from a settings file in the app settings'
// JSON form ("requestSignKey", "requestAesKey", "defaultAesKey", "defaultAesIV").
// An absent key switches its check off. Key values never appear in errors or logs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kx::devserver {

struct ServerKeys {
    std::string signKey;      // HMAC-SHA256 key of the request signature
    std::string aesKey;       // 16 characters: key of bodies sent as IV || ciphertext
    std::string fallbackKey;  // 16 characters each: fixed key and IV of the fallback body form
    std::string fallbackIv;

    bool HasFallback() const { return !fallbackKey.empty() && !fallbackIv.empty(); }

    // Both throw FormatError naming the bad key; Load throws IoError when the file is unreadable.
    static ServerKeys Parse(std::string_view jsonText);
    static ServerKeys Load(const std::filesystem::path& file);
};

}  // namespace kx::devserver
