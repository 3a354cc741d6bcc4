/*
 * Passes typed reads and writes to the engine's preference store and keeps no state of its own.
 * Each setter changes the store first and saves only when asked, so a caller can batch several
 * writes and save once with the last.
 */
#include "boot/simple_prst_data_helper.h"

#include "platform/preferences.h"

namespace KXCommon {

using kx::Preferences;

void SimplePrstDataHelper::SaveString(std::string_view key, std::string_view value, bool needSave) {
    Preferences::SetString(key, value);
    if (needSave) Save();
}

std::string SimplePrstDataHelper::GetString(std::string_view key) { return Preferences::GetString(key, ""); }

void SimplePrstDataHelper::SaveInt(std::string_view key, int value, bool needSave) {
    Preferences::SetInt(key, value);
    if (needSave) Save();
}

int SimplePrstDataHelper::GetInt(std::string_view key) { return Preferences::GetInt(key, 0); }

void SimplePrstDataHelper::SaveFloat(std::string_view key, float value, bool needSave) {
    Preferences::SetFloat(key, value);
    if (needSave) Save();
}

float SimplePrstDataHelper::GetFloat(std::string_view key) { return Preferences::GetFloat(key, 0); }

void SimplePrstDataHelper::SaveBool(std::string_view key, bool value, bool needSave) {
    // Going through SaveInt keeps flags in the integer form that GetBool compares with 1.
    SaveInt(key, value ? 1 : 0, needSave);
}

bool SimplePrstDataHelper::GetBool(std::string_view key) { return Preferences::HasKey(key) && GetInt(key) == 1; }

void SimplePrstDataHelper::Save() { Preferences::Save(); }

}  // namespace KXCommon
