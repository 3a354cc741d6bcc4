// The content catalog as the source of the downloadable game code: code assets by key, the
// catalog the update settled on, and its reload.
#pragma once

#include "boot/hybrid_util.h"

namespace Skarnel {

class CatalogHybridContent : public HybridContent {
public:
    HeldBytes LoadTextAssetBytes(const std::string& key) override;
    bool logEnabled() const override;
    std::string currCatalogCachePath() const override;
    kx::Routine LoadContentCatalogAsync(std::string path) override;
};

}  // namespace Skarnel
