#include "boot/language_util.h"

#include "boot/byte_reader.h"
#include "platform/application.h"
#include "platform/format.h"
#include "platform/log.h"

namespace KXCommon {
inline namespace Preload {

std::string LanguageUtil::SystemLanguageToLanguageId() {
    return SystemLanguageToLanguageId(kx::Application::systemLanguage());
}

std::string LanguageUtil::SystemLanguageToLanguageId(std::string_view systemLanguage) {
    static const std::map<std::string_view, std::string_view> ids = {
        {"Chinese", "cn"},  {"ChineseSimplified", "cn"}, {"ChineseTraditional", "cnt"},
        {"French", "fr"},   {"German", "ge"},            {"Japanese", "jp"},
        {"Korean", "kr"},   {"Portuguese", "pt"},        {"Russian", "ru"},
        {"Spanish", "es"},
    };
    auto it = ids.find(systemLanguage);
    return std::string(it == ids.end() ? "en" : it->second);
}

void LanguageUtil::ParseLanguageCSV(std::string_view bytes, std::vector<std::string>& idArray,
                                    std::vector<std::string>& nameArray, LanguageRows& map) {
    idArray.clear();
    nameArray.clear();
    ByteReader reader{std::string(bytes)};
    for (int number = 0;; ++number) {
        auto* record = reader.ReadCSV();
        if (!record) break;
        if (number == 0) continue;
        auto fields = record->ToArray();
        if (fields.size() < 2) continue;
        if (number == 1) idArray = std::move(fields);
        else if (number == 2) nameArray = std::move(fields);
        else {
            std::string key = fields[0];
            map[std::move(key)] = std::move(fields);
        }
    }
}

std::map<std::string, std::string, std::less<>> LanguageUtil::ParseLanguageCSV(std::string_view bytes) {
    std::map<std::string, std::string, std::less<>> map;
    ByteReader reader{std::string(bytes)};
    if (!reader.ReadCSV()) return map;
    for (int number = 1;; ++number) {
        auto* record = reader.ReadCSV();
        if (!record) break;
        if (record->size == 0) {
            kx::Log::Error("不应该出现 = " + std::to_string(number));
            continue;
        }
        if (record->size < 2) continue;
        const std::string& key = (*record)[0];
        if (map.contains(key)) {
            kx::Log::Error("语言表有sameKey == " + key);
            continue;
        }
        map.emplace(key, (*record)[1]);
    }
    kx::Log::Info("语言表数量为 == " + std::to_string(map.size()));
    return map;
}

int LanguageUtil::LanguageIdIndexOf(const std::vector<std::string>& idArray, std::string_view id) {
    for (size_t i = 0; i < idArray.size(); ++i)
        if (idArray[i] == id) return static_cast<int>(i);
    return 0;
}

std::string LanguageUtil::GetL10NText(const LanguageRows& map, int index, std::string_view key) {
    auto it = map.find(key);
    if (it == map.end() || it->second.size() <= 1) return std::string(key);
    if (index >= 0 && static_cast<size_t>(index) < it->second.size()) return it->second[static_cast<size_t>(index)];
    if (!key.empty()) kx::Log::Warning(kx::Format("语言[{0}]缺少{1}", index, key));
    return {};
}

}  // namespace Preload
}  // namespace KXCommon
