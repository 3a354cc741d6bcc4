// The loader of downloadable code: registers metadata blobs of the host's own assemblies and
// maps extension modules from their image bytes (a memory file opened with dlopen). A module
// loads whole or not at all; loaded code stays mapped for the life of the process.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/code_metadata.h"

namespace kx {

class TypeRegistry;

// A module that could not be loaded; the text names the module and the reason.
struct CodeLoadError : std::runtime_error { using std::runtime_error::runtime_error; };

class CodeLoader {
public:
    // Types of loaded modules go into types.
    explicit CodeLoader(TypeRegistry& types);
    ~CodeLoader();
    CodeLoader(const CodeLoader&) = delete;
    CodeLoader& operator=(const CodeLoader&) = delete;

    // The process's loader, over TypeRegistry::Instance().
    static CodeLoader& Instance();

    LoadMetadataError LoadMetadataForAOTAssembly(std::span<const uint8_t> blob, MetadataMode mode);

    // Maps the image, checks the module's needs against the registered metadata, runs its
    // entry point and then registers its types. Throws CodeLoadError naming the module; after a
    // failure no type and no metadata of it is registered and its image is unmapped.
    void LoadModule(const std::string& name, std::span<const uint8_t> image);

    const MetadataRegistry& metadata() const { return m_metadata; }
    std::vector<std::string> loadedModules() const;

private:
    struct Module;

    TypeRegistry& m_types;
    MetadataRegistry m_metadata;
    std::vector<std::unique_ptr<Module>> m_modules;
    std::vector<int> m_retiredFiles;  // memory files of refused modules, kept so their names stay unique
};

}  // namespace kx
