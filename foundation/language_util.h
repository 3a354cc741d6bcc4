// The 13 languages a localisation table may hold, with their system-language value and display
// names, and the Western character sets that font tools pick glyphs from.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Orvanta::Common {

struct LanguageDefinition {
    LanguageDefinition(std::string uniqueName_, std::string systemLanguage_, std::string localName_, std::string desc_)
        : uniqueName(std::move(uniqueName_)),
          systemLanguage(std::move(systemLanguage_)),
          localName(std::move(localName_)),
          desc(std::move(desc_)) {}

    std::string uniqueName;      // language code, "en-US"
    std::string systemLanguage;  // the platform's system-language value, "English"
    std::string localName;       // the language's own name
    std::string desc;            // description in Chinese
};

class LanguageUtil {
public:
    struct AlphabetSetPart {
        int t = 0;  // 0: unicodeSet is an inclusive range {first, last}; 1: single code points
        std::vector<int> unicodeSet;
    };

    static const std::vector<LanguageDefinition> languageDefinitions;
    static const std::vector<int> basicLatinSet;
    static const std::vector<int> frenchSet;
    static const std::vector<int> spanishSet;
    static const std::vector<int> germanSet;
    static const std::vector<int> cyrillicSet;
    static const std::vector<int> currencySignSet;
    static const std::map<std::string, AlphabetSetPart, std::less<>> westernSet;

    // The first definition whose uniqueName equals code, or null.
    static const LanguageDefinition* GetLanguageDefinition(std::string_view code);
};

}  // namespace Orvanta::Common
