// Loads the downloadable game code at the end of the boot: registers the metadata of the host's
// assemblies from the streaming assets, then checks, decrypts and maps the five code modules
// of the content catalog in order, then loads the catalog the update settled on again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/code_loader.h"
#include "platform/routine.h"

namespace Skarnel {

// What code loading needs of the content catalog and of the key texture.
class HybridContent {
public:
    virtual ~HybridContent() = default;
    // The bytes of a code asset, kept loaded (with the bundle they came from) while held.
    using HeldBytes = std::shared_ptr<const std::string>;

    // The text asset under key; throws naming the key when it cannot be loaded.
    virtual HeldBytes LoadTextAssetBytes(const std::string& key) = 0;
    // The key text of the downloadable code, rebuilt on every call (PreloadConst::FindRRes).
    virtual std::string FindRRes();
    virtual bool logEnabled() const = 0;
    virtual std::string currCatalogCachePath() const = 0;
    // Loads the catalog at path; the routine throws at its end when that fails.
    virtual kx::Routine LoadContentCatalogAsync(std::string path) = 0;
};

class HybridUtil {
public:
    static const std::vector<std::string> aotMetaAssemblyFiles;
    static const std::vector<std::string> hotfixDllFiles;
    // Setting that holds the public key (hex) every code module must be signed with.
    static constexpr const char* CodeSigningKeySetting = "codeSigningPublicKey";

    // Registers the metadata blob of each of aotMetaAssemblyFiles; a file that cannot be read
    // or a blob the loader refuses is logged with the file and the error, and skipped.
    static kx::Routine LoadMetadataForAOTAssemblies(std::shared_ptr<HybridContent> content,
                                                    kx::CodeLoader* loader = &kx::CodeLoader::Instance());

    // Loads the five code modules and reloads the catalog. The assets stay loaded until the set
    // has loaded, so their bundle is read once, and the bytes pass as views. Every module's signature is checked
    // (and, when encrypted, it is decrypted) before any of them is mapped; the five load as one
    // set, so a failure leaves none of them loaded. Awaiting the routine rethrows a failure:
    // kx::CodeLoadError naming the module (the catalog is then not reloaded), or the content's
    // own error when the catalog reload fails.
    static kx::Routine LoadHotfixDll(bool encrypted, std::shared_ptr<HybridContent> content,
                                     kx::CodeLoader* loader = &kx::CodeLoader::Instance());

    // The address of a streaming asset's ".bytes" file.
    static std::string GetWebRequestPath(const std::string& asset);
};

}  // namespace Skarnel
