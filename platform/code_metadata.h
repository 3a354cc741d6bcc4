// Metadata of downloadable code: what a module provides and what it needs. Blobs of the host's
// own assemblies are registered before any extension loads; an extension is mapped only when
// every name it needs has been provided.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace kx {

// A blob is JSON text: {"module": NAME, "provides": [NAME...], "needs": [NAME...]}.
// A module always provides its own name.
struct CodeMetadata {
    std::string module;
    std::vector<std::string> provides;
    std::vector<std::string> needs;
};

enum class LoadMetadataError : int {
    Ok = 0,
    EmptyBlob = 1,
    Malformed = 2,      // not JSON, or fields of the wrong kind
    NoModuleName = 3,
};

// Superset: the blob may describe more than the host actually holds; names are taken as given.
enum class MetadataMode { SuperSet };

const char* ToString(LoadMetadataError error);

class MetadataRegistry {
public:
    static std::optional<CodeMetadata> Parse(std::span<const uint8_t> blob, LoadMetadataError& error);

    LoadMetadataError Register(std::span<const uint8_t> blob, MetadataMode mode);
    void Add(const CodeMetadata& metadata);

    bool Provides(const std::string& name) const { return m_provided.count(name) > 0; }
    bool HasModule(const std::string& module) const { return m_modules.count(module) > 0; }
    // The needs of metadata that nothing registered so far provides, in their order.
    std::vector<std::string> MissingNeeds(const CodeMetadata& metadata) const;

private:
    std::set<std::string> m_modules;
    std::set<std::string> m_provided;
};

}  // namespace kx
