#include "boot/preload_language.h"

#include "boot/preload_const.h"
#include "platform/json.h"
#include "platform/preferences.h"
#include "platform/resources.h"

namespace Skarnel {

KX_JSON_RECORD(PreloadLanguage::RunningPrstData, curLanguage)

PreloadLanguage::PreloadLanguage() {
    if (auto table = kx::Resources::LoadText(preloadLanguagePath))
        KXCommon::LanguageUtil::ParseLanguageCSV(*table, idArray, nameArray, langDic);
    else
        kx::Log::Error("Preload text table \"language_INTL\" is missing; keys are shown as they are");

    if (kx::Preferences::HasKey(RUNNING_PRST_DATA_KEY)) {
        try {
            kx::Json::ReadLenient(kx::Json::Parse(kx::Preferences::GetString(RUNNING_PRST_DATA_KEY)), runningPrstData,
                                  "Stored \"running\"");
        } catch (const kx::JsonError& e) {
            kx::Log::Warning(std::string("Stored \"running\" is unreadable (") + e.what() + "); language set to cn");
        }
    }
    const auto& cur = runningPrstData.curLanguage;
    constexpr auto cn = PreloadConst::LanguageType::ChineseSimplified;
    if (cur.empty() || LanguageIdIndexOf(cur) == 0 || cur != cn) CurrLanguage(cn);
}

void PreloadLanguage::CurrLanguage(std::string_view language) {
    runningPrstData.curLanguage = std::string(language);
    kx::Preferences::SetString(RUNNING_PRST_DATA_KEY, kx::Json::ToJson(runningPrstData));
    kx::Preferences::Save();
}

int PreloadLanguage::LanguageIdIndexOf(std::string_view id) const {
    return KXCommon::LanguageUtil::LanguageIdIndexOf(idArray, id);
}

std::string PreloadLanguage::GetLocalization(std::string_view key) const {
    return KXCommon::LanguageUtil::GetL10NText(langDic, LanguageIdIndexOf(runningPrstData.curLanguage), key);
}

std::string PreloadLanguage::FormatLocalization(std::string_view key, std::span<const kx::FormatArg> args) const {
    std::string text = GetLocalization(key);
    try {
        return kx::FormatArgs(text, args);
    } catch (const kx::FormatError&) {
        return text;
    }
}

std::string SimpleL10n::GetLocalization(std::string_view key) { return PreloadLanguage::Instance().GetLocalization(key); }

std::string SimpleL10n::FormatLocalization(std::string_view key, std::span<const kx::FormatArg> args) {
    return PreloadLanguage::Instance().FormatLocalization(key, args);
}

}  // namespace Skarnel
