#include "boot/catalog_hybrid_content.h"

#include "boot/aa_hot_update_manager.h"
#include "boot/aa_resources.h"
#include "platform/errors.h"

namespace Skarnel {

namespace {

// Unloads the asset (and lets its bundle go) when the last holder drops it.
struct HeldAsset {
    explicit HeldAsset(kx::AssetPtr a) : asset(std::move(a)) {}
    HeldAsset(const HeldAsset&) = delete;
    HeldAsset& operator=(const HeldAsset&) = delete;
    ~HeldAsset() { AAResources::UnloadAsset(asset); }
    kx::AssetPtr asset;
};

}  // namespace

HybridContent::HeldBytes CatalogHybridContent::LoadTextAssetBytes(const std::string& key) {
    auto h = AAResources::LoadAssetHandle(key);
    if (!h.Succeeded()) throw kx::IoError("code asset " + key + " cannot be loaded: " + h.OperationException());
    auto held = std::make_shared<const HeldAsset>(h.Result());
    return HeldBytes(held, &held->asset->data);
}

bool CatalogHybridContent::logEnabled() const { return AAResources::logEnabled; }

std::string CatalogHybridContent::currCatalogCachePath() const { return AAHotUpdateManager::currCatalogCachePath; }

kx::Routine CatalogHybridContent::LoadContentCatalogAsync(std::string path) {
    co_await AAResources::LoadContentCatalogAsync(path);
    if (!AAResources::catalogUpdatesSuccess) throw kx::IoError("catalog " + path + " cannot be loaded");
}

}  // namespace Skarnel
