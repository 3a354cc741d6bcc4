#include "platform/code_loader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include <cxxabi.h>
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/elf_image.h"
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

// The object the host's own code lives in (the program, with the runtime linked in whole).
const void* HostBase() {
    static const void* const base = [] {
        Dl_info info{};
        return ::dladdr(reinterpret_cast<const void*>(&HostBase), &info) ? info.dli_fbase : nullptr;
    }();
    return base;
}

std::string Demangled(const std::string& symbol) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && text ? std::string(text.get()) : std::string();
}

// The symbol as a reader knows it, with its linker name after a C++ one.
std::string Readable(const std::string& symbol) {
    const std::string text = Demangled(symbol);
    return text.empty() ? symbol : text + " (" + symbol + ")";
}

// State of the C++ library's own headers (such as its regex tables): each image may carry it.
bool IsLanguageLibraryState(const std::string& symbol) {
    const std::string demangled = Demangled(symbol);
    std::string_view text = demangled;
    for (std::string_view prefix : {"guard variable for ", "TLS init function for ", "TLS wrapper function for "}) {
        if (text.starts_with(prefix)) text.remove_prefix(prefix.size());
    }
    return text.starts_with("std::") || text.starts_with("__gnu_cxx::") || text.starts_with("__cxxabiv1::");
}

// Whether symbol resolves in scope (RTLD_DEFAULT: the host and its libraries), and where.
bool Resolves(const std::string& symbol, void* scope, void** address = nullptr) {
    ::dlerror();
    void* found = ::dlsym(scope, symbol.c_str());
    if (::dlerror() != nullptr) return false;
    if (address) *address = found;
    return true;
}

// Whether the host program itself exports the data object: a thread-local one is only looked up,
// its address being the calling thread's copy outside every image.
bool HostExportsData(const std::string& symbol, bool threadLocal) {
    void* address = nullptr;
    if (!Resolves(symbol, RTLD_DEFAULT, &address)) return false;
    if (threadLocal) return true;
    Dl_info info{};
    return ::dladdr(address, &info) != 0 && info.dli_fbase == HostBase();
}

// A module must import every process-wide object from the host. Refused: an image whose symbol
// tables (dynamic or full, so a hidden copy is found too) define writable data under a name the
// host exports. Functions, constants, vtables and type information that both carry are not
// state, and the C++ library's own header state is each image's business.
std::string OwnCopyProblem(const ElfImage& elf) {
    std::string copied;
    for (bool dynamic : {true, false}) {
        const std::string problem = elf.VisitSymbols(dynamic, [&](const ElfImage::Symbol& s) {
            if (!copied.empty() || !elf.DefinesMutableData(s.entry)) return;
            const std::string name(s.name);
            if (!IsLanguageLibraryState(name) && HostExportsData(name, ELF64_ST_TYPE(s.entry.st_info) == STT_TLS)) {
                copied = name;
            }
        });
        if (!problem.empty()) return problem;
        if (!copied.empty()) {
            return "carries its own copy of " + Readable(copied) +
                   ", which the host exports: process-wide state must come from the host";
        }
    }
    return {};
}

std::string Unexported(const std::vector<std::string>& missing) {
    const std::string more = missing.size() > 1 ? " and " + std::to_string(missing.size() - 1) + " more symbols" : "";
    return "references " + Readable(missing.front()) + more + ", which the host does not export";
}

// Libraries opened without loading; released when it goes.
struct OpenLibraries {
    std::vector<void*> handles;
    ~OpenLibraries() {
        for (void* h : handles) ::dlclose(h);
    }
};

// Every symbol the image needs (not weakly) must resolve in the process as it will at mapping:
// in the host and the libraries it has loaded. When the image needs a library the process has
// not loaded yet, the dynamic loader alone decides.
std::string UnresolvedProblem(const ElfImage& elf) {
    OpenLibraries needed;
    for (const auto& library : elf.NeededLibraries()) {
        void* handle = ::dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        if (!handle) return {};
        needed.handles.push_back(handle);
    }
    std::vector<std::string> missing;
    const std::string problem = elf.VisitSymbols(true, [&](const ElfImage::Symbol& s) {
        if (s.entry.st_shndx != SHN_UNDEF || ELF64_ST_BIND(s.entry.st_info) != STB_GLOBAL) return;
        const std::string name(s.name);
        if (Resolves(name, RTLD_DEFAULT)) return;
        for (void* handle : needed.handles) {
            if (Resolves(name, handle)) return;
        }
        missing.push_back(name);
    });
    if (!problem.empty()) return problem;
    return missing.empty() ? std::string() : Unexported(missing);
}

// The reason dlopen gave, in the loader's words where it names a missing symbol.
std::string MappingFailure(const char* why) {
    const std::string text = why ? why : "unknown reason";
    const std::string marker = "undefined symbol: ";
    const size_t at = text.find(marker);
    if (at == std::string::npos) return "cannot be mapped: " + text;
    const std::string rest = text.substr(at + marker.size());
    return Unexported({rest.substr(0, rest.find_first_of(" ,\t("))});
}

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
    if (auto problem = OwnCopyProblem(elf); !problem.empty()) Fail(name, problem);
    if (auto problem = UnresolvedProblem(elf); !problem.empty()) Fail(name, problem);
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

const void* CodeLoader::InstanceSeenBy(const std::string& module, const std::string& object) const {
    for (const auto& m : m_modules) {
        if (m->name != module) continue;
        auto probe = reinterpret_cast<ExtensionInstanceProbe>(::dlsym(m->handle, ExtensionInstanceSymbol));
        return probe ? probe(object.c_str()) : nullptr;
    }
    return nullptr;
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
                const std::string why = MappingFailure(::dlerror());
                m_retiredFiles.push_back(module->file);
                Fail(name, why);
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
