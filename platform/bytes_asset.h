// Raw bytes shipped as an asset (an image file kept undecoded, for example), referenced by
// components or loaded from resources by path.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine_asset.h"

namespace kx {

class BytesAsset : public EngineAsset {
public:
    BytesAsset(std::string assetName, std::string data) : m_bytes(std::move(data)) { name = std::move(assetName); }
    static Ref<BytesAsset> Create(std::string name, std::string bytes);
    // The named bytes resource as an asset, the same one for every load of a path; none when missing.
    static Ref<BytesAsset> Load(std::string_view path);

    std::span<const uint8_t> bytes() const { return {reinterpret_cast<const uint8_t*>(m_bytes.data()), m_bytes.size()}; }
    const std::string& text() const { return m_bytes; }

private:
    std::string m_bytes;
};

}  // namespace kx
