#include "platform/code_loader.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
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
    explicit StagingHost(std::string name) : m_name(std::move(name)) {}
    const std::string& moduleName() const override { return m_name; }

    std::vector<std::pair<std::string, std::function<void(TypeRegistry&)>>> types;

protected:
    void AddType(std::string name, std::function<void(TypeRegistry&)> registration) override {
        types.emplace_back(std::move(name), std::move(registration));
    }

private:
    std::string m_name;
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

#if defined(__x86_64__)
constexpr uint16_t HostMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr uint16_t HostMachine = EM_AARCH64;
#else
constexpr uint16_t HostMachine = EM_NONE;  // not checked before mapping
#endif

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
            m_header.e_type != ET_DYN || (HostMachine != EM_NONE && m_header.e_machine != HostMachine)) {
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

    // Why the dynamic symbol table does not export the function symbol, or empty when it does or
    // when the image has no section headers to tell (dlsym decides after mapping then). Only
    // after Problem() found nothing.
    std::string ExportProblem(std::string_view symbol) const {
        if (m_header.e_shnum == 0) return {};
        const std::string missing = "has no entry point " + std::string(symbol);
        for (uint16_t i = 0; i < m_header.e_shnum; ++i) {
            const Elf64_Shdr table = SectionHeader(i);
            if (table.sh_type != SHT_DYNSYM) continue;
            if (table.sh_entsize != sizeof(Elf64_Sym) || table.sh_link >= m_header.e_shnum) {
                return "its dynamic symbol table is malformed";
            }
            const Elf64_Shdr names = SectionHeader(static_cast<uint16_t>(table.sh_link));
            if (names.sh_type != SHT_STRTAB) return "its dynamic symbol table is malformed";
            if (!Within(table.sh_offset, table.sh_size) || !Within(names.sh_offset, names.sh_size)) {
                return "the image is truncated";
            }
            for (uint64_t at = 0; at + sizeof(Elf64_Sym) <= table.sh_size; at += sizeof(Elf64_Sym)) {
                Elf64_Sym entry;
                std::memcpy(&entry, m_image.data() + table.sh_offset + at, sizeof entry);
                if (entry.st_name >= names.sh_size) continue;
                const char* name = reinterpret_cast<const char*>(m_image.data() + names.sh_offset + entry.st_name);
                if (std::string_view(name, strnlen(name, names.sh_size - entry.st_name)) != symbol) continue;
                const unsigned type = ELF64_ST_TYPE(entry.st_info), binding = ELF64_ST_BIND(entry.st_info);
                const unsigned visibility = ELF64_ST_VISIBILITY(entry.st_other);
                if (entry.st_shndx != SHN_UNDEF && (type == STT_FUNC || type == STT_GNU_IFUNC) &&
                    (binding == STB_GLOBAL || binding == STB_WEAK) &&
                    (visibility == STV_DEFAULT || visibility == STV_PROTECTED)) {
                    return {};
                }
            }
            return missing;
        }
        return missing;  // no dynamic symbols at all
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

// Checks the image and that it exports the entry point; returns the metadata it carries (without
// any, the module provides its load name only).
CodeMetadata ReadMetadata(const std::string& name, std::span<const uint8_t> image) {
    ElfImage elf(image);
    if (auto problem = elf.Problem(); !problem.empty()) Fail(name, problem);
    CodeMetadata metadata{name, {}, {}};
    if (auto text = elf.Section(ExtensionMetadataSection)) {
        LoadMetadataError error;
        auto parsed = MetadataRegistry::Parse({reinterpret_cast<const uint8_t*>(text->data()), text->size()}, error);
        if (!parsed) {
            Fail(name, "its metadata is refused (error " + std::to_string(static_cast<int>(error)) + ", " +
                           ToString(error) + ")");
        }
        metadata = std::move(*parsed);
    }
    if (auto problem = elf.ExportProblem(ExtensionMainSymbol); !problem.empty()) Fail(name, problem);
    return metadata;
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

std::vector<CodeMetadata> CodeLoader::CheckedMetadata(const ModuleSet& modules) const {
    MetadataRegistry planned = m_metadata;
    std::set<std::string> names;
    std::vector<CodeMetadata> all;
    for (const auto& [name, image] : modules) {
        if (!names.insert(name).second) Fail(name, "appears twice in the set");
        CodeMetadata metadata = ReadMetadata(name, image);
        CheckModule(planned, name, metadata);
        planned.Add(metadata);
        all.push_back(std::move(metadata));
    }
    return all;
}

void CodeLoader::CheckModules(const ModuleSet& modules) const { CheckedMetadata(modules); }

// A module of the set being loaded: mapped, its entry point run, its types not yet registered.
struct CodeLoader::Staged {
    std::unique_ptr<Module> module;
    CodeMetadata metadata;
    StagingHost host;
};

// Unmaps the staged modules in reverse order, dropping everything of their code first.
void CodeLoader::Unmap(std::vector<Staged>& staged) {
    for (auto it = staged.rbegin(); it != staged.rend(); ++it) it->host.types.clear();
    for (auto it = staged.rbegin(); it != staged.rend(); ++it) {
        ::dlclose(it->module->handle);
        m_retiredFiles.push_back(it->module->file);
    }
    staged.clear();
}

void CodeLoader::LoadModule(const std::string& name, std::span<const uint8_t> image) {
    LoadModules({{name, image}});
}

void CodeLoader::LoadModules(const ModuleSet& modules) {
    std::vector<CodeMetadata> metadata = CheckedMetadata(modules);

    std::vector<Staged> staged;
    staged.reserve(modules.size());
    std::map<std::string, std::string> setTypes;  // type name -> module of the set registering it
    try {
        for (size_t i = 0; i < modules.size(); ++i) {
            const std::string& name = modules[i].first;
            auto module = std::make_unique<Module>();
            module->name = name;
            module->file = WriteMemoryFile(name, modules[i].second);
            const std::string path = "/proc/self/fd/" + std::to_string(module->file);
            ::dlerror();
            module->handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!module->handle) {
                const char* why = ::dlerror();
                m_retiredFiles.push_back(module->file);
                Fail(name, std::string("cannot be mapped: ") + (why ? why : "unknown reason"));
            }
            Staged& current = staged.emplace_back(Staged{std::move(module), std::move(metadata[i]), StagingHost(name)});

            auto entry = reinterpret_cast<ExtensionMain>(::dlsym(current.module->handle, ExtensionMainSymbol));
            if (!entry) Fail(name, std::string("has no entry point ") + ExtensionMainSymbol);

            int result = 0;
            std::string thrown;  // the exception object may belong to the module: leave the handler first
            try {
                result = entry(&current.host);
            } catch (const std::exception& e) {
                thrown = std::string("entry point failed: ") + e.what();
            } catch (...) {
                thrown = "entry point failed";
            }
            if (!thrown.empty()) Fail(name, thrown);
            if (result != 0) Fail(name, "entry point refused with code " + std::to_string(result));

            for (const auto& [typeName, registration] : current.host.types) {
                if (auto [it, added] = setTypes.emplace(typeName, name); !added) {
                    Fail(name, it->second == name ? "registers type \"" + typeName + "\" twice"
                                                  : "registers type \"" + typeName + "\", which \"" + it->second +
                                                        "\" registers too");
                }
                if (m_types.Find(typeName)) Fail(name, "registers type \"" + typeName + "\", which already exists");
            }
        }
    } catch (...) {
        Unmap(staged);  // only the host's own errors get here
        throw;
    }

    // Every module is ready: register the types in load order, or none of them.
    std::vector<std::string> registered;
    std::string failedModule, failure;
    for (auto& s : staged) {
        for (const auto& [typeName, registration] : s.host.types) {
            registered.push_back(typeName);
            try {
                registration(m_types);
            } catch (const std::exception& e) {
                failure = "registering type \"" + typeName + "\" failed: " + e.what();
            } catch (...) {
                failure = "registering type \"" + typeName + "\" failed";
            }
            if (!failure.empty()) break;
        }
        if (!failure.empty()) {
            failedModule = s.module->name;
            break;
        }
    }
    if (!failure.empty()) {
        for (auto it = registered.rbegin(); it != registered.rend(); ++it) m_types.Remove(*it);
        Unmap(staged);
        Fail(failedModule, failure);
    }

    for (auto& s : staged) {
        m_metadata.Add(s.metadata);
        Log::Info("Loaded code module \"" + s.module->name + "\" (" + std::to_string(s.host.types.size()) + " types)");
        s.host.types.clear();
        m_modules.push_back(std::move(s.module));
    }
}

}  // namespace kx
