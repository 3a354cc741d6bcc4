// The preload screens' texts: the shipped table "language_INTL" parsed once, looked up in the
// current language, which every start sets to "cn" (stored in the preference "running").
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "boot/language_util.h"
#include "foundation/singleton.h"
#include "platform/format.h"

namespace Skarnel {

class PreloadLanguage : public KXCommon::Singleton<PreloadLanguage> {
public:
    struct RunningPrstData {
        std::string curLanguage;
    };

    static constexpr std::string_view RUNNING_PRST_DATA_KEY = "running";
    static constexpr std::string_view preloadLanguagePath = "language_INTL";

    KXCommon::LanguageRows langDic;
    std::vector<std::string> idArray;
    std::vector<std::string> nameArray;
    RunningPrstData runningPrstData;

    // Parses the table (a missing one is logged and leaves every key as its own text), reads the
    // stored language and sets it to "cn".
    PreloadLanguage();

    const std::string& CurrLanguage() const { return runningPrstData.curLanguage; }
    // Stores the language in "running" and saves the preferences.
    void CurrLanguage(std::string_view language);

    int LanguageIdIndexOf(std::string_view id) const;
    // The key's text in the current language; the key itself when the table has no such key.
    std::string GetLocalization(std::string_view key) const;
    // The text formatted with "{0}" placeholders; unformatted when the arguments do not fit it.
    std::string FormatLocalization(std::string_view key, std::span<const kx::FormatArg> args) const;
};

// The preload screens' only way to their texts.
class SimpleL10n {
public:
    static std::string GetLocalization(std::string_view key);
    static std::string FormatLocalization(std::string_view key, std::span<const kx::FormatArg> args);
    template <class... A>
    static std::string FormatLocalization(std::string_view key, A&&... args) {
        const kx::FormatArg list[] = {kx::FormatArg(std::forward<A>(args))..., kx::FormatArg(nullptr)};
        return FormatLocalization(key, std::span<const kx::FormatArg>(list, sizeof...(A)));
    }
};

}  // namespace Skarnel
