/*
 * Fills a map of texts from a JSON object and looks settings up by key. LoadFile reads the file
 * and hands its content to LoadText; GetOr and Require build on Get and differ in how they treat a
 * missing key. A later load adds to the map and overwrites equal keys.
 */
#include "platform/app_settings.h"

#include <nlohmann/json.hpp>

#include "platform/errors.h"
#include "platform/file_util.h"

namespace kx {

void AppSettings::LoadFile(const std::string& path) {
    auto text = FileUtil::ReadIfPresent(path);
    if (!text) throw IoError(text.error());
    // The result has two layers: an error has already thrown, and an empty optional means there is
    // no file, which leaves the map as it was.
    if (*text) LoadText(**text);
}

void AppSettings::LoadText(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which is tested next.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw FormatError("the settings file is not a JSON object");
    for (auto& [key, value] : j.items()) {
        // Strings are stored without quotes, while 5 becomes "5" and true becomes "true". Null,
        // arrays and nested objects are skipped.
        if (value.is_string())
            m_values[key] = value.get<std::string>();
        else if (value.is_number_integer() || value.is_number_float() || value.is_boolean())
            m_values[key] = value.dump();
    }
}

std::optional<std::string> AppSettings::Get(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

std::string AppSettings::GetOr(std::string_view key, std::string_view fallback) const {
    auto v = Get(key);
    return v ? *v : std::string(fallback);
}

std::string AppSettings::Require(std::string_view key) const {
    auto v = Get(key);
    if (!v) throw KeyNotFoundError("missing application setting \"" + std::string(key) + "\"");
    return *v;
}

void AppSettings::Set(std::string key, std::string value) { m_values[std::move(key)] = std::move(value); }

}  // namespace kx
