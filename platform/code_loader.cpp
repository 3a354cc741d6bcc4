#include "platform/code_loader.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <set>

#include <dlfcn.h>
#include <elf.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/extension_host.h"
#include "platform/log.h"
#include "platform/type_registry.h"

namespace kx {

struct CodeLoader::Module {
    std::string name;
    int file = -1;
    void* handle = nullptr;
};

namespace {

class StagingHost final : public ExtensionHost {
public:
    explicit StagingHost(const std::string& name) : m_name(name) {}
    const std::string& moduleName() const override { return m_name; }

    std::vector<std::pair<std::string, std::function<void(TypeRegistry&)>>> types;

protected:
    void AddType(std::string name, std::function<void(TypeRegistry&)> registration) override {
        types.emplace_back(std::move(name), std::move(registration));
    }

private:
    const std::string& m_name;
};

[[noreturn]] void Fail(const std::string& name, const std::string& reason) {
    throw CodeLoadError("code module \"" + name + "\": " + reason);
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Writes the image to an anonymous memory file; returns its descriptor.
int WriteMemoryFile(const std::string& name, std::span<const uint8_t> image) {
    const std::string label = ("kx-ext:" + name).substr(0, 200);
    int fd = ::memfd_create(label.c_str(), MFD_CLOEXEC);
    if (fd < 0) Fail(name, std::string("cannot create a memory file: ") + std::strerror(errno));
    size_t done = 0;
    while (done < image.size()) {
        ssize_t n = ::write(fd, image.data() + done, image.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string reason = std::strerror(errno);
            ::close(fd);
            Fail(name, "cannot write the memory file: " + reason);
        }
        done += static_cast<size_t>(n);
    }
    return fd;
}

// The pieces of an ELF image the loader reads before mapping it.
class ElfImage {
public:
    explicit ElfImage(std::span<const uint8_t> image) : m_image(image) {}

    // Why the image is not a whole shared object for this host, or empty when it is. A short
    // image would map without complaint and fault when an absent page is touched.
    std::string Problem() {
        if (m_image.empty()) return "the image is empty";
        if (m_image.size() < sizeof m_header) return "the image is not a shared object";
        std::memcpy(&m_header, m_image.data(), sizeof m_header);
        if (std::memcmp(m_header.e_ident, ELFMAG, SELFMAG) != 0) return "the image is not a shared object";
        if (m_header.e_ident[EI_CLASS] != ELFCLASS64 || m_header.e_ident[EI_DATA] != ELFDATA2LSB ||
            m_header.e_type != ET_DYN) {
            return "the image is not a shared object for this host";
        }
        if (m_header.e_phentsize != sizeof(Elf64_Phdr) || m_header.e_shentsize != sizeof(Elf64_Shdr) ||
            !Within(m_header.e_phoff, uint64_t{m_header.e_phnum} * sizeof(Elf64_Phdr)) ||
            !Within(m_header.e_shoff, uint64_t{m_header.e_shnum} * sizeof(Elf64_Shdr)) ||
            (m_header.e_shnum > 0 && m_header.e_shstrndx >= m_header.e_shnum)) {
            return "the image is truncated";
        }
        for (uint16_t i = 0; i < m_header.e_phnum; ++i) {
            Elf64_Phdr segment;
            std::memcpy(&segment, m_image.data() + m_header.e_phoff + i * sizeof segment, sizeof segment);
            if (!Within(segment.p_offset, segment.p_filesz)) return "the image is truncated";
        }
        return {};
    }

    // The bytes of the named section, without trailing zeros; none without such a section.
    // Only after Problem() found nothing.
    std::optional<std::string> Section(std::string_view wanted) const {
        if (m_header.e_shnum == 0) return std::nullopt;
        const Elf64_Shdr names = SectionHeader(m_header.e_shstrndx);
        if (!Within(names.sh_offset, names.sh_size)) return std::nullopt;
        for (uint16_t i = 0; i < m_header.e_shnum; ++i) {
            const Elf64_Shdr section = SectionHeader(i);
            if (section.sh_name >= names.sh_size) continue;
            const char* name = reinterpret_cast<const char*>(m_image.data() + names.sh_offset + section.sh_name);
            const size_t room = names.sh_size - section.sh_name;
            if (std::string_view(name, strnlen(name, room)) != wanted) continue;
            if (section.sh_type == SHT_NOBITS || !Within(section.sh_offset, section.sh_size)) return std::nullopt;
            std::string bytes(reinterpret_cast<const char*>(m_image.data() + section.sh_offset), section.sh_size);
            while (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
            return bytes;
        }
        return std::nullopt;
    }

private:
    bool Within(uint64_t offset, uint64_t size) const {
        return offset <= m_image.size() && size <= m_image.size() - offset;
    }
    Elf64_Shdr SectionHeader(uint16_t index) const {
        Elf64_Shdr header;
        std::memcpy(&header, m_image.data() + m_header.e_shoff + index * sizeof header, sizeof header);
        return header;
    }

    std::span<const uint8_t> m_image;
    Elf64_Ehdr m_header{};
};

// The metadata the image carries; without any, the module provides its load name only.
CodeMetadata ReadMetadata(const std::string& name, std::span<const uint8_t> image) {
    ElfImage elf(image);
    if (auto problem = elf.Problem(); !problem.empty()) Fail(name, problem);
    auto text = elf.Section(ExtensionMetadataSection);
    if (!text) return {name, {}, {}};
    LoadMetadataError error;
    auto parsed = MetadataRegistry::Parse({reinterpret_cast<const uint8_t*>(text->data()), text->size()}, error);
    if (!parsed) {
        Fail(name, "its metadata is refused (error " + std::to_string(static_cast<int>(error)) + ", " +
                       ToString(error) + ")");
    }
    return *parsed;
}

}  // namespace

CodeLoader::CodeLoader(TypeRegistry& types) : m_types(types) {}

// Loaded code may still be referenced by registered types: it is never unmapped.
CodeLoader::~CodeLoader() = default;

CodeLoader& CodeLoader::Instance() {
    static CodeLoader loader(TypeRegistry::Instance());
    return loader;
}

LoadMetadataError CodeLoader::LoadMetadataForAOTAssembly(std::span<const uint8_t> blob, MetadataMode mode) {
    return m_metadata.Register(blob, mode);
}

std::vector<std::string> CodeLoader::loadedModules() const {
    std::vector<std::string> names;
    for (const auto& m : m_modules) names.push_back(m->name);
    return names;
}

void CodeLoader::CheckModule(const MetadataRegistry& registry, const std::string& name,
                             const CodeMetadata& metadata) const {
    for (const auto& m : m_modules) {
        if (m->name == name) Fail(name, "already loaded");
    }
    if (registry.HasModule(metadata.module)) Fail(name, "provides \"" + metadata.module + "\", which is already loaded");
    if (auto missing = registry.MissingNeeds(metadata); !missing.empty()) {
        Fail(name, "needs what nothing loaded provides: " + Joined(missing));
    }
}

void CodeLoader::CheckModules(const std::vector<std::pair<std::string, std::span<const uint8_t>>>& modules) const {
    MetadataRegistry planned = m_metadata;
    for (const auto& [name, image] : modules) {
        const CodeMetadata metadata = ReadMetadata(name, image);
        CheckModule(planned, name, metadata);
        planned.Add(metadata);
    }
}

void CodeLoader::LoadModule(const std::string& name, std::span<const uint8_t> image) {
    const CodeMetadata metadata = ReadMetadata(name, image);
    CheckModule(m_metadata, name, metadata);

    auto module = std::make_unique<Module>();
    module->name = name;
    module->file = WriteMemoryFile(name, image);
    const std::string path = "/proc/self/fd/" + std::to_string(module->file);
    ::dlerror();
    module->handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module->handle) {
        const char* why = ::dlerror();
        m_retiredFiles.push_back(module->file);
        Fail(name, std::string("cannot be mapped: ") + (why ? why : "unknown reason"));
    }

    // From here on a failure unmaps the module again, after dropping everything of its code.
    StagingHost host(name);
    auto refuse = [&](const std::string& reason) {
        host.types.clear();
        ::dlclose(module->handle);
        m_retiredFiles.push_back(module->file);
        Fail(name, reason);
    };

    auto entry = reinterpret_cast<ExtensionMain>(::dlsym(module->handle, ExtensionMainSymbol));
    if (!entry) refuse(std::string("has no entry point ") + ExtensionMainSymbol);

    int result = 0;
    std::string thrown;  // the exception object may belong to the module: leave the handler first
    try {
        result = entry(&host);
    } catch (const std::exception& e) {
        thrown = std::string("entry point failed: ") + e.what();
    } catch (...) {
        thrown = "entry point failed";
    }
    if (!thrown.empty()) refuse(thrown);
    if (result != 0) refuse("entry point refused with code " + std::to_string(result));

    std::set<std::string> names;
    for (const auto& [typeName, registration] : host.types) {
        if (!names.insert(typeName).second) refuse("registers type \"" + typeName + "\" twice");
        if (m_types.Find(typeName)) refuse("registers type \"" + typeName + "\", which already exists");
    }

    for (const auto& [typeName, registration] : host.types) registration(m_types);
    m_metadata.Add(metadata);
    Log::Info("Loaded code module \"" + name + "\" (" + std::to_string(host.types.size()) + " types)");
    m_modules.push_back(std::move(module));
}

}  // namespace kx
