#include "boot/catalog_hybrid_content.h"

#include "boot/aa_hot_update_manager.h"
#include "boot/aa_resources.h"
#include "platform/errors.h"

namespace Skarnel {

std::vector<uint8_t> CatalogHybridContent::LoadTextAssetBytes(const std::string& key) {
    auto asset = AAResources::LoadAsset(key);
    if (!asset) throw kx::IoError("code asset " + key + " cannot be loaded");
    std::vector<uint8_t> bytes(asset->data.begin(), asset->data.end());
    AAResources::UnloadAsset(asset);
    return bytes;
}

bool CatalogHybridContent::logEnabled() const { return AAResources::logEnabled; }

std::string CatalogHybridContent::currCatalogCachePath() const { return AAHotUpdateManager::currCatalogCachePath; }

kx::Routine CatalogHybridContent::LoadContentCatalogAsync(std::string path) {
    co_await AAResources::LoadContentCatalogAsync(path);
    if (!AAResources::catalogUpdatesSuccess) throw kx::IoError("catalog " + path + " cannot be loaded");
}

}  // namespace Skarnel
