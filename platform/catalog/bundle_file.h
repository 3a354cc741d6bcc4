// The bundle file: named assets (text, bytes, object templates, scene descriptions) in one
// binary file. Layout: "KXB1", u32 count, then per asset u8 kind, u32 name length, name,
// u32 data length, data (little-endian). Written in name order, so equal input gives equal bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kx {

enum class AssetKind : unsigned char { Text = 1, Bytes = 2, Template = 3, Scene = 4 };

// "text", "bytes", "template", "scene"; FormatError for anything else.
const char* ToString(AssetKind kind);
AssetKind ParseAssetKind(std::string_view text);

struct BundleEntry {
    std::string name;
    AssetKind kind = AssetKind::Text;
    std::string data;
};

class BundleFile {
public:
    // Throws InvalidArgumentError on a duplicate or empty name.
    static std::string Write(std::vector<BundleEntry> entries);
    // Throws FormatError on a truncated or malformed file.
    static std::vector<BundleEntry> Read(std::string_view bytes);
};

}  // namespace kx
