#include "platform/code_metadata.h"

#include <nlohmann/json.hpp>

namespace kx {
namespace {

bool ReadNames(const nlohmann::json& j, const char* key, std::vector<std::string>& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array()) return false;
    for (const auto& item : *it) {
        if (!item.is_string() || item.get_ref<const std::string&>().empty()) return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}

}  // namespace

const char* ToString(LoadMetadataError error) {
    switch (error) {
        case LoadMetadataError::Ok: return "ok";
        case LoadMetadataError::EmptyBlob: return "empty blob";
        case LoadMetadataError::Malformed: return "malformed blob";
        case LoadMetadataError::NoModuleName: return "no module name";
    }
    return "unknown error";
}

std::optional<CodeMetadata> MetadataRegistry::Parse(std::span<const uint8_t> blob, LoadMetadataError& error) {
    error = LoadMetadataError::Ok;
    if (blob.empty()) {
        error = LoadMetadataError::EmptyBlob;
        return std::nullopt;
    }
    const auto j = nlohmann::json::parse(blob.begin(), blob.end(), nullptr, false);
    CodeMetadata m;
    if (j.is_discarded() || !j.is_object() || !ReadNames(j, "provides", m.provides) ||
        !ReadNames(j, "needs", m.needs)) {
        error = LoadMetadataError::Malformed;
        return std::nullopt;
    }
    auto module = j.find("module");
    if (module == j.end() || !module->is_string() || module->get_ref<const std::string&>().empty()) {
        error = LoadMetadataError::NoModuleName;
        return std::nullopt;
    }
    m.module = module->get<std::string>();
    return m;
}

LoadMetadataError MetadataRegistry::Register(std::span<const uint8_t> blob, MetadataMode) {
    LoadMetadataError error;
    auto metadata = Parse(blob, error);
    if (metadata) Add(*metadata);
    return error;
}

void MetadataRegistry::Add(const CodeMetadata& metadata) {
    m_modules.insert(metadata.module);
    m_provided.insert(metadata.module);
    m_provided.insert(metadata.provides.begin(), metadata.provides.end());
}

std::vector<std::string> MetadataRegistry::MissingNeeds(const CodeMetadata& metadata) const {
    std::vector<std::string> missing;
    for (const auto& need : metadata.needs) {
        if (!Provides(need)) missing.push_back(need);
    }
    return missing;
}

}  // namespace kx
