// The application's settings file ("settings.json" in the app folder): hosts, ids and keys
// that must not be built into the code. Values are never logged.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

class AppSettings {
public:
    // Reads a flat JSON object of strings (numbers and booleans are kept as their text).
    // A missing file gives empty settings; one that cannot be read (IoError with the reason) or
    // is malformed (FormatError) is an error.
    void LoadFile(const std::string& path);
    void LoadText(std::string_view json);

    std::optional<std::string> Get(std::string_view key) const;
    std::string GetOr(std::string_view key, std::string_view fallback) const;
    // Throws KeyNotFoundError naming the key.
    std::string Require(std::string_view key) const;
    void Set(std::string key, std::string value);
    bool Has(std::string_view key) const { return Get(key).has_value(); }

    // Static view of the current engine's settings.
    static AppSettings& Current();

private:
    std::map<std::string, std::string, std::less<>> m_values;
};

}  // namespace kx
