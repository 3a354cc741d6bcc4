// The content catalog's records: the shipped runtime settings (catalog locations by fixed
// keys), the catalog JSON (asset keys with their bundle and dependencies, bundle locations with
// size and SHA-256), and the resource locator a loaded catalog becomes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/catalog/bundle_file.h"
#include "platform/json.h"

namespace kx {

// Key texts of the main catalog's locations in the runtime settings.
inline constexpr std::string_view kMainCatalogRemoteHashKey = "MainCatalogRemoteHash";
inline constexpr std::string_view kMainCatalogCacheHashKey = "MainCatalogCacheHash";
inline constexpr std::string_view kMainCatalogKey = "MainCatalog";

struct CatalogLocationData {
    std::vector<std::string> keys;  // the first names the location
    std::string internalId;         // path or address, may hold placeholders
};
KX_JSON_RECORD(CatalogLocationData, keys, internalId)

struct CatalogSettings {
    std::vector<CatalogLocationData> catalogLocations;
    // Reads and checks the settings JSON; throws FormatError.
    static CatalogSettings Parse(std::string_view text);
    // The internal id of the first location whose first key is key, empty when none.
    std::string InternalIdOf(std::string_view key) const;
};
KX_JSON_RECORD(CatalogSettings, catalogLocations)

struct CatalogAssetData {
    std::string key;
    std::string kind;    // "text", "bytes", "template", "scene"
    std::string bundle;  // the bundle holding it
    std::vector<std::string> dependencies;  // further bundles it needs
};
KX_JSON_RECORD(CatalogAssetData, key, kind, bundle, dependencies)

struct CatalogBundleData {
    std::string name;      // bare file name ending in ".bundle"
    std::string location;  // path or address, may hold placeholders
    std::int64_t size = 0;
    std::string sha256;    // lowercase hex of the bundle's bytes
};
KX_JSON_RECORD(CatalogBundleData, name, location, size, sha256)

struct CatalogData {
    std::string name;
    std::vector<CatalogAssetData> assets;
    std::vector<CatalogBundleData> bundles;
    // Reads and checks a catalog: names, hashes, sizes and references. Throws FormatError.
    static CatalogData Parse(std::string_view text);
};
KX_JSON_RECORD(CatalogData, name, assets, bundles)

struct ResourceLocation {
    std::string primaryKey;
    std::string internalId;  // asset name in its bundle, or the bundle's resolved path/address
    AssetKind kind = AssetKind::Text;
    bool isBundle = false;   // the location of a bundle itself
    std::int64_t size = 0;   // bundles only
    std::string sha256;      // bundles only
    // For assets: their own bundle first, then the bundles they depend on.
    std::vector<std::shared_ptr<const ResourceLocation>> dependencies;
};

using LocationPtr = std::shared_ptr<const ResourceLocation>;

// A loaded catalog: keys in catalog order, each with its locations.
class ResourceLocator {
public:
    // resolve turns a location's placeholders into a path or address. The second form takes
    // the catalog's strings over.
    ResourceLocator(std::string locatorId, const CatalogData& data, const std::function<std::string(std::string_view)>& resolve);
    ResourceLocator(std::string locatorId, CatalogData&& data, const std::function<std::string(std::string_view)>& resolve);
    ResourceLocator(const ResourceLocator&) = delete;  // the map's keys point into m_keys
    ResourceLocator& operator=(const ResourceLocator&) = delete;

    const std::string& LocatorId() const { return m_id; }
    const std::vector<std::string>& Keys() const { return m_keys; }
    // Locations under a key; empty when unknown.
    const std::vector<LocationPtr>& Locate(std::string_view key) const;

private:
    std::string m_id;
    std::vector<std::string> m_keys;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string_view, std::vector<LocationPtr>, Hash, std::equal_to<>> m_map;  // keys in m_keys
};

// 32 lowercase hexadecimal digits.
bool IsMd5Hex(std::string_view text);
// A name without folders: no "/", "\\", not "." or "..", not empty, printable ASCII only.
bool IsBareFileName(std::string_view name);

}  // namespace kx

namespace kx {

// path with its ending from replaced by to; path unchanged when it does not end with from.
std::string SwapSuffix(std::string_view path, std::string_view from, std::string_view to);

}  // namespace kx
