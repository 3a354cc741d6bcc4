// Persistent key-value preferences (integers, floats, strings) kept as one JSON file under the
// persistent path. Save writes atomically (temporary file, then rename). An unreadable file is
// moved aside and the run starts with empty preferences; an unreadable entry is dropped alone.
// Floats JSON cannot hold (NaN, infinities) are refused by the setter.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace kx {

class Preferences {
public:
    explicit Preferences(std::string filePath);

    int GetIntValue(std::string_view key, int fallback = 0) const;
    float GetFloatValue(std::string_view key, float fallback = 0) const;
    std::string GetStringValue(std::string_view key, std::string_view fallback = {}) const;
    void SetIntValue(std::string_view key, int value);
    void SetFloatValue(std::string_view key, float value);
    void SetStringValue(std::string_view key, std::string_view value);
    bool HasKeyValue(std::string_view key) const;
    void DeleteKeyValue(std::string_view key);
    void DeleteAllValues();
    // Writes the file; returns false (and logs) when it could not be written.
    bool SaveFile();
    const std::string& filePath() const { return m_path; }

    // Static view of the current engine's preferences.
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();

private:
    void Load();
    using Value = std::variant<int, float, std::string>;
    std::string m_path;
    std::map<std::string, Value, std::less<>> m_values;
};

}  // namespace kx
