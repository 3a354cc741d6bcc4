#include "platform/catalog/catalog_data.h"

#include <set>
#include <unordered_set>

#include "platform/errors.h"

namespace kx {
namespace {

bool IsLowerHex(std::string_view text, size_t length) {
    if (text.size() != length) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

template <class T>
T ReadRecord(std::string_view text, const char* what) {
    try {
        return Json::FromJson<T>(text);
    } catch (const JsonError& e) {
        throw FormatError(std::string(what) + ": " + e.what());
    }
}

}  // namespace

bool IsMd5Hex(std::string_view text) { return IsLowerHex(text, 32); }

bool IsBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c < 0x21 || c > 0x7e) return false;
    return true;
}

CatalogSettings CatalogSettings::Parse(std::string_view text) {
    auto s = ReadRecord<CatalogSettings>(text, "catalog settings");
    for (const auto& loc : s.catalogLocations)
        if (loc.keys.empty() || loc.internalId.empty())
            throw FormatError("catalog settings: a location without keys or internal id");
    return s;
}

std::string CatalogSettings::InternalIdOf(std::string_view key) const {
    for (const auto& loc : catalogLocations)
        if (!loc.keys.empty() && loc.keys.front() == key) return loc.internalId;
    return {};
}

namespace {

// Catalogs can list many thousands of assets: read them straight from the parsed value.
const std::string& Str(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) throw FormatError(std::string("catalog: field '") + key + "' must be a string");
    return it->get_ref<const std::string&>();
}

const nlohmann::json& Arr(const nlohmann::json& j, const char* key, bool required) {
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        if (required) throw FormatError(std::string("catalog: field '") + key + "' is missing");
        return empty;
    }
    if (!it->is_array()) throw FormatError(std::string("catalog: field '") + key + "' must be an array");
    return *it;
}

CatalogData ReadCatalog(std::string_view text) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw FormatError(std::string("catalog: ") + e.what());
    }
    if (!j.is_object()) throw FormatError("catalog: not a JSON object");
    CatalogData c;
    c.name = Str(j, "name");
    const auto& assets = Arr(j, "assets", true);
    c.assets.reserve(assets.size());
    for (const auto& a : assets) {
        if (!a.is_object()) throw FormatError("catalog: an asset is not an object");
        CatalogAssetData d{Str(a, "key"), Str(a, "kind"), Str(a, "bundle"), {}};
        for (const auto& dep : Arr(a, "dependencies", false)) {
            if (!dep.is_string()) throw FormatError("catalog: asset \"" + d.key + "\" has a dependency that is not a string");
            d.dependencies.push_back(dep.get<std::string>());
        }
        c.assets.push_back(std::move(d));
    }
    for (const auto& b : Arr(j, "bundles", true)) {
        if (!b.is_object()) throw FormatError("catalog: a bundle is not an object");
        auto size = b.find("size");
        if (size == b.end() || !size->is_number_integer()) throw FormatError("catalog: bundle size must be an integer");
        c.bundles.push_back({Str(b, "name"), Str(b, "location"), size->get<std::int64_t>(), Str(b, "sha256")});
    }
    return c;
}

}  // namespace

CatalogData CatalogData::Parse(std::string_view text) {
    auto c = ReadCatalog(text);
    std::unordered_set<std::string> bundles;
    for (const auto& b : c.bundles) {
        if (!IsBareFileName(b.name) || !b.name.ends_with(".bundle"))
            throw FormatError("catalog: bad bundle name \"" + b.name + "\"");
        if (!bundles.insert(b.name).second) throw FormatError("catalog: bundle \"" + b.name + "\" listed twice");
        if (b.location.empty()) throw FormatError("catalog: bundle \"" + b.name + "\" has no location");
        if (b.size < 0) throw FormatError("catalog: bundle \"" + b.name + "\" has a negative size");
        if (!IsLowerHex(b.sha256, 64)) throw FormatError("catalog: bundle \"" + b.name + "\" has a bad SHA-256");
    }
    for (const auto& a : c.assets) {
        if (a.key.empty()) throw FormatError("catalog: an asset without a key");
        ParseAssetKind(a.kind);
        if (!bundles.count(a.bundle)) throw FormatError("catalog: asset \"" + a.key + "\" names unknown bundle \"" + a.bundle + "\"");
        for (const auto& d : a.dependencies)
            if (!bundles.count(d)) throw FormatError("catalog: asset \"" + a.key + "\" depends on unknown bundle \"" + d + "\"");
    }
    return c;
}

ResourceLocator::ResourceLocator(std::string locatorId, const CatalogData& data,
                                 const std::function<std::string(std::string_view)>& resolve)
    : m_id(std::move(locatorId)) {
    std::unordered_map<std::string, std::shared_ptr<ResourceLocation>> bundles;
    m_map.reserve(data.assets.size() + data.bundles.size());
    auto add = [this](const std::string& key, LocationPtr loc) {
        auto& list = m_map[key];
        if (list.empty()) m_keys.push_back(key);
        list.push_back(std::move(loc));
    };
    for (const auto& b : data.bundles) {
        auto loc = std::make_shared<ResourceLocation>();
        loc->primaryKey = b.name;
        loc->internalId = resolve(b.location);
        loc->kind = AssetKind::Bytes;
        loc->isBundle = true;
        loc->size = b.size;
        loc->sha256 = b.sha256;
        bundles[b.name] = loc;
    }
    for (const auto& a : data.assets) {
        auto loc = std::make_shared<ResourceLocation>();
        loc->primaryKey = a.key;
        loc->internalId = a.key;
        loc->kind = ParseAssetKind(a.kind);
        loc->dependencies.push_back(bundles.at(a.bundle));
        for (const auto& d : a.dependencies)
            if (d != a.bundle) loc->dependencies.push_back(bundles.at(d));
        add(a.key, std::move(loc));
    }
    for (const auto& b : data.bundles) add(b.name, bundles.at(b.name));
}

const std::vector<LocationPtr>& ResourceLocator::Locate(std::string_view key) const {
    static const std::vector<LocationPtr> none;
    auto it = m_map.find(key);
    return it == m_map.end() ? none : it->second;
}

}  // namespace kx

namespace kx {

std::string SwapSuffix(std::string_view path, std::string_view from, std::string_view to) {
    if (!path.ends_with(from)) return std::string(path);
    return std::string(path.substr(0, path.size() - from.size())) + std::string(to);
}

}  // namespace kx
