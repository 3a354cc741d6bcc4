#include "platform/preferences.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/errors.h"
#include "platform/file_util.h"
#include "platform/log.h"

namespace kx {

Preferences::Preferences(std::string filePath) : m_path(std::move(filePath)) { Load(); }

void Preferences::Load() {
    if (m_path.empty()) return;
    std::string readError;
    auto text = FileUtil::ReadAll(m_path, &readError);
    if (!text && readError.empty()) return;  // no file yet
    try {
        if (!text) throw IoError(readError);
        auto j = nlohmann::json::parse(*text);
        for (auto& [key, entry] : j.at("entries").items()) {
            const auto& type = entry.at("type").get_ref<const std::string&>();
            const auto& value = entry.at("value");
            if (type == "int")
                m_values[key] = value.get<int>();
            else if (type == "float")
                m_values[key] = value.get<float>();
            else if (type == "string")
                m_values[key] = value.get<std::string>();
            else
                throw std::runtime_error("unknown entry type " + type);
        }
    } catch (const std::exception& e) {
        m_values.clear();
        std::string aside = FileUtil::FreeName(m_path, ".corrupt");
        std::error_code ec;
        std::filesystem::rename(m_path, aside, ec);
        Log::Error("Preferences file " + m_path + " is unreadable (" + e.what() + "); moved aside to " + aside +
                   ", starting with empty preferences.");
    }
}

bool Preferences::SaveFile() {
    if (m_path.empty()) return true;
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    for (auto& [key, value] : m_values) {
        nlohmann::ordered_json e;
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                e["type"] = std::is_same_v<V, int> ? "int" : std::is_same_v<V, float> ? "float" : "string";
                e["value"] = v;
            },
            value);
        entries[key] = std::move(e);
    }
    nlohmann::ordered_json doc{{"version", 1}, {"entries", std::move(entries)}};
    std::string error;
    if (!FileUtil::WriteAtomic(m_path, doc.dump(1), &error)) {
        Log::Error("Preferences could not be saved: " + error);
        return false;
    }
    return true;
}

int Preferences::GetIntValue(std::string_view key, int fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float Preferences::GetFloatValue(std::string_view key, float fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string Preferences::GetStringValue(std::string_view key, std::string_view fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(fallback);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}

void Preferences::SetIntValue(std::string_view key, int value) { m_values[std::string(key)] = value; }
void Preferences::SetFloatValue(std::string_view key, float value) { m_values[std::string(key)] = value; }
void Preferences::SetStringValue(std::string_view key, std::string_view value) { m_values[std::string(key)] = std::string(value); }
bool Preferences::HasKeyValue(std::string_view key) const { return m_values.find(key) != m_values.end(); }
void Preferences::DeleteKeyValue(std::string_view key) {
    if (auto it = m_values.find(key); it != m_values.end()) m_values.erase(it);
}
void Preferences::DeleteAllValues() { m_values.clear(); }

}  // namespace kx
