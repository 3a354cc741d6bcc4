/*
 * Keeps typed values in an in-memory map that the constructor fills once from disk. Setters and
 * deletes touch only the map, so a change reaches the file when SaveFile is called and not before.
 * Each stored entry carries its type next to its value, which lets a reload tell an int from a
 * float. An empty path gives a store that lives in memory alone: Load and SaveFile then do
 * nothing, and SaveFile still reports success.
 */
#include "platform/preferences.h"

#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/errors.h"
#include "platform/file_util.h"
#include "platform/json_number.h"
#include "platform/log.h"

namespace kx {

Preferences::Preferences(std::string filePath) : m_path(std::move(filePath)) { Load(); }

namespace {

template <class N>
N ReadNumber(const nlohmann::json& value, const std::string& type) {
    // Both an empty result and a non-finite one are refused, so a stored float of 1e300 ends as a
    // FormatError and never enters the map as infinity.
    auto n = JsonNumberAs<N>(value);
    if (!n || !std::isfinite(static_cast<double>(*n))) throw FormatError("value " + value.dump() + " is not a usable " + type);
    return *n;
}

// One stored entry; throws when it cannot be read.
std::variant<int, float, std::string> ReadEntry(const nlohmann::json& entry) {
    // at() and get_ref() throw when the entry is not an object, lacks a field or has a type that
    // is not a string; Load catches that per entry.
    const auto& type = entry.at("type").get_ref<const std::string&>();
    const auto& value = entry.at("value");
    if (type == "int") return ReadNumber<int>(value, type);
    if (type == "float") return ReadNumber<float>(value, type);
    if (type == "string") return value.get<std::string>();
    throw FormatError("unknown entry type " + type);
}

}  // namespace

void Preferences::Load() {
    if (m_path.empty()) return;
    auto text = FileUtil::ReadIfPresent(m_path);
    // The result has two levels: the outer one fails on a read error, the inner one is empty when
    // the file is absent. Absence is the normal first run, so it returns without a log line.
    if (text && !*text) return;  // no file yet
    nlohmann::json entries;
    try {
        // Thrown inside the try so that a failed read takes the same move-aside path as bad JSON.
        if (!text) throw IoError(text.error());
        entries = nlohmann::json::parse(**text).at("entries");
        if (!entries.is_object()) throw FormatError("entries are not an object");
    } catch (const std::exception& e) {
        std::string aside = FileUtil::FreeName(m_path, ".corrupt");
        std::error_code ec;
        std::filesystem::rename(m_path, aside, ec);
        Log::Error("Preferences file " + m_path + " is unreadable (" + e.what() + "); moved aside to " + aside +
                   ", starting with empty preferences.");
        return;
    }
    // An entry that cannot be read is dropped alone; the others stay.
    for (auto& [key, entry] : entries.items()) {
        try {
            // The right side of an assignment is evaluated first, so when ReadEntry throws,
            // operator[] has not yet created an empty value under the key.
            m_values[key] = ReadEntry(entry);
        } catch (const std::exception& e) {
            Log::Warning("Preferences entry \"" + key + "\" in " + m_path + " is unreadable and was dropped: " + e.what());
        }
    }
}

bool Preferences::SaveFile() {
    if (m_path.empty()) return true;
    // Starts as an object on purpose: with no values it is written as {}, whereas a default null
    // would be rejected by Load.
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    for (auto& [key, value] : m_values) {
        nlohmann::ordered_json e;
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // These tags must match the strings ReadEntry compares against.
                e["type"] = std::is_same_v<V, int> ? "int" : std::is_same_v<V, float> ? "float" : "string";
                e["value"] = v;
            },
            value);
        entries[key] = std::move(e);
    }
    nlohmann::ordered_json doc{{"version", 1}, {"entries", std::move(entries)}};
    if (auto saved = FileUtil::WriteAtomic(m_path, doc.dump(1)); !saved) {
        Log::Error("Preferences could not be saved: " + saved.error());
        return false;
    }
    return true;
}

// No conversion between types: an int 3 read through GetFloatValue gives the fallback.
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

// Setting a key that holds another type replaces both value and type.
void Preferences::SetIntValue(std::string_view key, int value) { m_values[std::string(key)] = value; }
void Preferences::SetFloatValue(std::string_view key, float value) {
    // JSON holds no NaN or infinity: such a value would make the whole file unreadable.
    if (!std::isfinite(value)) {
        Log::Warning("Preferences: float \"" + std::string(key) + "\" not set, " + std::to_string(value) +
                     " cannot be stored; the previous value stays.");
        return;
    }
    m_values[std::string(key)] = value;
}
void Preferences::SetStringValue(std::string_view key, std::string_view value) { m_values[std::string(key)] = std::string(value); }
bool Preferences::HasKeyValue(std::string_view key) const { return m_values.find(key) != m_values.end(); }
void Preferences::DeleteKeyValue(std::string_view key) {
    if (auto it = m_values.find(key); it != m_values.end()) m_values.erase(it);
}
void Preferences::DeleteAllValues() { m_values.clear(); }

}  // namespace kx
