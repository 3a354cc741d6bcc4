/*
 * Makes byte assets; Load looks one up under a "bytes:" key and reads the resource in the
 * callback, giving none when it is missing.
 */
#include "platform/bytes_asset.h"

#include "platform/resources.h"

namespace kx {

Ref<BytesAsset> BytesAsset::Create(std::string name, std::string bytes) {
    return Assets().Create<BytesAsset>(std::move(name), std::move(bytes));
}

Ref<BytesAsset> BytesAsset::Load(std::string_view path) {
    return Assets().Named<BytesAsset>("bytes:" + std::string(path), [&] {
        auto bytes = Resources::LoadBytes(path);
        return bytes ? Create(std::string(path), std::move(*bytes)) : Ref<BytesAsset>();
    });
}

}  // namespace kx
