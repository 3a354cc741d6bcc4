// The loader of downloadable code: registers metadata blobs of the host's own assemblies and
// maps extension modules from their image bytes (a memory file opened with dlopen). A set of
// modules loads whole or not at all; loaded code stays mapped for the life of the process.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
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

    using ModuleSet = std::vector<std::pair<std::string, std::span<const uint8_t>>>;

    // Checks the set (CheckModules), then maps the modules in order and runs their entry points;
    // the types and metadata of the set are registered only once every module has loaded. Throws
    // CodeLoadError naming the first module that failed; after a failure no type and no metadata
    // of any module of the set is registered and none of them is mapped.
    void LoadModules(const ModuleSet& modules);
    // A set of one.
    void LoadModule(const std::string& name, std::span<const uint8_t> image);

    // Checks, without mapping anything, that the modules could load in this order: each image is
    // sound and exports the entry point, carries no copy of process-wide state the host exports,
    // references only symbols the host exports, each name appears once, and each module's needs
    // are met by the registered metadata and the modules before it. Throws CodeLoadError naming the first
    // module that could not.
    void CheckModules(const ModuleSet& modules) const;

    // The address of a process-wide object as the loaded module sees it, through the module's
    // kx_extension_instance; nullptr when the module is not loaded, has no such entry or does
    // not know the object. Compared with the host's own address it shows there is one instance.
    const void* InstanceSeenBy(const std::string& module, const std::string& object) const;

    const MetadataRegistry& metadata() const { return m_metadata; }
    std::vector<std::string> loadedModules() const;

private:
    struct Module;
    struct Staged;
    std::vector<CodeMetadata> CheckedMetadata(const ModuleSet& modules) const;
    void Unmap(std::vector<Staged>& staged);
    void CheckModule(const MetadataRegistry& registry, const std::string& name, const CodeMetadata& metadata) const;

    TypeRegistry& m_types;
    MetadataRegistry m_metadata;
    std::vector<std::unique_ptr<Module>> m_modules;
    std::vector<int> m_retiredFiles;  // memory files of refused modules, kept so their names stay unique
};

}  // namespace kx
