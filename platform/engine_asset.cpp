/*
 * Destroying an asset either flags it and leaves the store's owning pointer for the end-of-frame
 * sweep, or flags it and drops that pointer at once.
 */
#include "platform/engine_asset.h"

#include <algorithm>
#include <atomic>

#include "platform/engine.h"

namespace kx {

namespace {
std::atomic<uint64_t> g_nextAssetId{0};  // process-wide: ids stay unique across engines
}  // namespace

EngineAsset::EngineAsset() : m_instanceId(++g_nextAssetId) {}

void AssetStore::Destroy(EngineAsset& asset) {
    if (asset.IsDestroyed()) return;
    asset.m_destroyed = true;
    m_hasDestroyed = true;
}

void AssetStore::DestroyImmediate(EngineAsset& asset) {
    // Flagged even though it is erased next, since another shared_ptr may still keep the object
    // alive.
    asset.m_destroyed = true;
    std::erase_if(m_assets, [&](const std::shared_ptr<EngineAsset>& a) { return a.get() == &asset; });
}

void AssetStore::FreeDestroyed() {
    if (!m_hasDestroyed) return;
    // Lowered before the erase, so a Destroy called from a destructor during it still triggers the
    // next sweep.
    m_hasDestroyed = false;
    std::erase_if(m_assets, [](const std::shared_ptr<EngineAsset>& a) { return a->IsDestroyed(); });
}

AssetStore& Assets() { return Engine::Current().assets(); }

void DestroyAsset(EngineAsset* asset) {
    if (asset) Assets().Destroy(*asset);
}

void DestroyAssetImmediate(EngineAsset* asset) {
    if (asset) Assets().DestroyImmediate(*asset);
}

}  // namespace kx
