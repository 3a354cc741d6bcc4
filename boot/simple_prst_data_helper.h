// Single-value reads and writes of the persistent preferences for the boot flow. A value of
// another type than asked for reads as absent.
#pragma once

#include <string>
#include <string_view>

namespace KXCommon {

class SimplePrstDataHelper {
public:
    static void SaveString(std::string_view key, std::string_view value, bool needSave);
    static std::string GetString(std::string_view key);  // empty when absent
    static void SaveInt(std::string_view key, int value, bool needSave);
    static int GetInt(std::string_view key);  // 0 when absent
    static void SaveFloat(std::string_view key, float value, bool needSave);
    static float GetFloat(std::string_view key);  // 0 when absent
    // Stored as the integer 1 or 0.
    static void SaveBool(std::string_view key, bool value, bool needSave);
    // True exactly when the key holds the integer 1.
    static bool GetBool(std::string_view key);
    static void Save();
};

}  // namespace KXCommon
