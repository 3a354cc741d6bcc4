#include "platform/code_loader.h"

#include <gtest/gtest.h>

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/testdata/fixture_state.h"
#include "platform/type_registry.h"

using kx::CodeLoader;
using kx::CodeLoadError;

namespace {

std::vector<uint8_t> ModuleImage(const std::string& kind) {
    const std::string path = std::string(KX_TEST_MODULE_DIR) + "/kx_test_module_" + kind + ".so";
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> Blob(const std::string& s) { return {s.begin(), s.end()}; }

const std::string kUnexported =
    "references kx::FunctionNoHostHas() (_ZN2kx17FunctionNoHostHasEv), which the host does not export";
const std::string kOwnCopy =
    "carries its own copy of kx_fixture::sharedCounter (_ZN10kx_fixture13sharedCounterE), which the host exports";

// The image with its section headers cut off: it still maps, but nothing can be read from its
// sections before that.
std::vector<uint8_t> WithoutSectionHeaders(std::vector<uint8_t> image) {
    Elf64_Ehdr header;
    std::memcpy(&header, image.data(), sizeof header);
    header.e_shoff = 0;
    header.e_shnum = 0;
    header.e_shstrndx = 0;
    std::memcpy(image.data(), &header, sizeof header);
    return image;
}

// The image with edit applied to its ELF header and to the header of its dynamic symbol table.
std::vector<uint8_t> WithHeaders(std::vector<uint8_t> image, const std::function<void(Elf64_Ehdr&, Elf64_Shdr&)>& edit) {
    Elf64_Ehdr header;
    std::memcpy(&header, image.data(), sizeof header);
    for (size_t i = 0; i < header.e_shnum; ++i) {
        const size_t at = header.e_shoff + i * sizeof(Elf64_Shdr);
        Elf64_Shdr section;
        std::memcpy(&section, image.data() + at, sizeof section);
        if (section.sh_type != SHT_DYNSYM) continue;
        edit(header, section);
        std::memcpy(image.data(), &header, sizeof header);
        std::memcpy(image.data() + at, &section, sizeof section);
        return image;
    }
    ADD_FAILURE() << "no dynamic symbol table";
    return image;
}

// Whether a memory file of the module is mapped into the process.
bool IsMapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    const std::string text{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
    return text.find("kx-ext:" + name + " ") != std::string::npos;
}

class CodeLoaderTest : public testing::Test {
protected:
    void RegisterHostBase() {
        ASSERT_EQ(loader.LoadMetadataForAOTAssembly(Blob(R"({"module":"Host.dll","provides":["Host.Base"]})"),
                                                    kx::MetadataMode::SuperSet),
                  kx::LoadMetadataError::Ok);
    }
    // The text of the CodeLoadError that loading throws, empty when it loads.
    std::string LoadError(const std::string& name, const std::vector<uint8_t>& image) {
        try {
            loader.LoadModule(name, image);
        } catch (const CodeLoadError& e) {
            return e.what();
        }
        return {};
    }
    std::string LoadError(const CodeLoader::ModuleSet& set) {
        try {
            loader.LoadModules(set);
        } catch (const CodeLoadError& e) {
            return e.what();
        }
        return {};
    }

    kx::TypeRegistry types;
    CodeLoader loader{types};
};

}  // namespace

TEST_F(CodeLoaderTest, LoadsModuleAndRegistersItsTypes) {
    RegisterHostBase();
    ASSERT_EQ(LoadError("ExtensionRes/Widgets", ModuleImage("ok")), "");
    EXPECT_TRUE(IsMapped("ExtensionRes/Widgets"));

    const kx::TypeInfo* widget = types.Find("Fixture.Widget");
    ASSERT_NE(widget, nullptr);
    EXPECT_NE(widget->FindProperty("m_Size"), nullptr);
    EXPECT_NE(widget->FindProperty("m_Label"), nullptr);
    ASSERT_TRUE(widget->create);
    EXPECT_NE(widget->create(), nullptr);

    EXPECT_EQ(loader.loadedModules(), std::vector<std::string>{"ExtensionRes/Widgets"});
    EXPECT_TRUE(loader.metadata().Provides("Fixture.Widgets"));
    EXPECT_TRUE(loader.metadata().Provides("Fixture.Widget"));

    // A module without metadata provides the name it was loaded under.
    ASSERT_EQ(LoadError("Plain", ModuleImage("plain")), "");
    EXPECT_TRUE(loader.metadata().Provides("Plain"));
    EXPECT_NE(types.Find("Fixture.PlainWidget"), nullptr);
}

TEST_F(CodeLoaderTest, RefusedModulesLeaveNothingBehind) {
    RegisterHostBase();
    struct Case { std::string kind; std::string reason; std::string type; } cases[] = {
        {"no_entry", "has no entry point kx_extension_main", ""},
        {"unmet_needs", "needs what nothing loaded provides: Nothing.Provides.This", "Fixture.NeedyWidget"},
        {"refuses", "entry point refused with code 7", "Fixture.RefusedWidget"},
        {"throws", "entry point failed: fixture setup broke", "Fixture.ThrownWidget"},
        {"bad_metadata", "its metadata is refused (error 2, malformed blob)", "Fixture.BadWidget"},
        {"bad_registration", "registering type \"Fixture.BrokenWidget\" failed: property table broke",
         "Fixture.FineWidget"},
        {"undefined_symbol", kUnexported, ""},
        {"own_state", kOwnCopy, "Fixture.CountingWidget"},
        {"own_hidden_state", kOwnCopy, "Fixture.CountingWidget"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string error = LoadError("Mod_" + c.kind, ModuleImage(c.kind));
        EXPECT_NE(error.find("code module \"Mod_" + c.kind + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        if (!c.type.empty()) {
            EXPECT_EQ(types.Find(c.type), nullptr);
        }
        EXPECT_FALSE(IsMapped("Mod_" + c.kind));
    }
    EXPECT_TRUE(loader.loadedModules().empty());
    EXPECT_TRUE(types.Names().empty());

    // The loader is unharmed: a good module still loads afterwards.
    EXPECT_EQ(LoadError("Widgets", ModuleImage("ok")), "");
}

TEST_F(CodeLoaderTest, RefusesBadImagesBeforeMapping) {
    const auto image = ModuleImage("plain");
    auto renamed = image;  // the entry point under another name
    const std::string entry = "kx_extension_main";
    for (auto at = std::search(renamed.begin(), renamed.end(), entry.begin(), entry.end()); at != renamed.end();
         at = std::search(at, renamed.end(), entry.begin(), entry.end())) {
        at[entry.size() - 1] = 'm';
    }
    struct Case { std::vector<uint8_t> image; std::string reason; } cases[] = {
        {renamed, "has no entry point kx_extension_main"},
        {WithHeaders(image, [](Elf64_Ehdr& h, Elf64_Shdr&) { h.e_machine = EM_S390; }), "not a shared object for this host"},
        {WithHeaders(image, [](Elf64_Ehdr&, Elf64_Shdr& s) { s.sh_entsize = 0; }), "dynamic symbol table is malformed"},
        {WithHeaders(image, [](Elf64_Ehdr&, Elf64_Shdr& s) { s.sh_link = 0xFFFF; }), "dynamic symbol table is malformed"},
        {WithHeaders(image, [](Elf64_Ehdr&, Elf64_Shdr& s) { s.sh_link = 0; }), "dynamic symbol table is malformed"},
        {WithHeaders(image, [&](Elf64_Ehdr&, Elf64_Shdr& s) { s.sh_offset = image.size() - 8; }), "the image is truncated"},
        {WithHeaders(image, [](Elf64_Ehdr&, Elf64_Shdr& s) { s.sh_size = ~uint64_t{0} - 16; }), "the image is truncated"},
        {WithHeaders(image, [](Elf64_Ehdr&, Elf64_Shdr& s) { s.sh_type = SHT_PROGBITS; }), "has no entry point"},
        {{}, "the image is empty"},
        {Blob("MZ not a shared object"), "not a shared object"},
        {std::vector<uint8_t>(image.begin(), image.begin() + 3), "not a shared object"},
        {std::vector<uint8_t>(image.begin(), image.begin() + 40), "not a shared object"},
        {std::vector<uint8_t>(image.begin(), image.begin() + image.size() / 2), "the image is truncated"},
        {std::vector<uint8_t>(image.begin(), image.end() - 1), "the image is truncated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::string error = LoadError("Broken", c.image);
        EXPECT_NE(error.find("code module \"Broken\": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(IsMapped("Broken"));
    }
    EXPECT_TRUE(loader.loadedModules().empty());
}

TEST_F(CodeLoaderTest, CheckingSurvivesAnyDamagedHeaderByte) {
    // Each byte of the ELF header, the segment table and the section table, set to all ones and
    // to zero in turn: the check either passes or refuses, and reads nothing out of bounds.
    auto image = ModuleImage("ok");
    Elf64_Ehdr header;
    std::memcpy(&header, image.data(), sizeof header);
    std::vector<std::pair<size_t, size_t>> ranges = {
        {0, sizeof header},
        {header.e_phoff, header.e_phnum * sizeof(Elf64_Phdr)},
        {header.e_shoff, header.e_shnum * sizeof(Elf64_Shdr)},
    };
    RegisterHostBase();
    for (const auto& [from, size] : ranges) {
        ASSERT_LE(from + size, image.size());
        for (size_t at = from; at < from + size; ++at) {
            const uint8_t kept = image[at];
            for (uint8_t value : {uint8_t{0xFF}, uint8_t{0}}) {
                image[at] = value;
                try {
                    loader.CheckModules({{"Damaged", image}});
                } catch (const CodeLoadError& e) {
                    EXPECT_NE(std::string(e.what()).find("code module \"Damaged\": "), std::string::npos);
                }
            }
            image[at] = kept;
        }
    }
    EXPECT_NO_THROW(loader.CheckModules({{"Damaged", image}}));
}

TEST_F(CodeLoaderTest, ALaterModuleFailingUndoesTheWholeSet) {
    RegisterHostBase();
    const auto plain = ModuleImage("plain"), ok = ModuleImage("ok");
    struct Case {
        std::string name;
        std::vector<uint8_t> image;
        bool mapped;  // fails only once the earlier modules are mapped
        std::string reason;
    } cases[] = {
        {"no entry point", ModuleImage("no_entry"), false, "has no entry point kx_extension_main"},
        {"no entry point found by dlsym", WithoutSectionHeaders(ModuleImage("no_entry")), true,
         "has no entry point kx_extension_main"},
        {"entry refuses", ModuleImage("refuses"), true, "entry point refused with code 7"},
        {"entry throws", ModuleImage("throws"), true, "entry point failed: fixture setup broke"},
        {"unresolved symbol", ModuleImage("undefined_symbol"), false, kUnexported},
        {"unresolved symbol found by dlopen", WithoutSectionHeaders(ModuleImage("undefined_symbol")), true,
         kUnexported},
        {"own copy of host state", ModuleImage("own_state"), false, kOwnCopy},
        {"type of an earlier module", plain, true,
         "registers type \"Fixture.PlainWidget\", which \"Set/0\" registers too"},
        {"registration throws", ModuleImage("bad_registration"), true,
         "registering type \"Fixture.BrokenWidget\" failed: property table broke"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CodeLoader::ModuleSet set = {{"Set/0", plain}, {"Set/1", ok}, {"Set/2", c.image}};
        if (c.mapped) {
            EXPECT_NO_THROW(loader.CheckModules(set));
        } else {
            EXPECT_THROW(loader.CheckModules(set), CodeLoadError);
        }
        const std::string error = LoadError(set);
        EXPECT_NE(error.find("code module \"Set/2\": " + c.reason), std::string::npos) << error;
        EXPECT_TRUE(types.Names().empty()) << testing::PrintToString(types.Names());
        EXPECT_TRUE(loader.loadedModules().empty());
        EXPECT_FALSE(loader.metadata().HasModule("Set/0"));
        EXPECT_FALSE(loader.metadata().HasModule("Fixture.Widgets"));
        for (const char* name : {"Set/0", "Set/1", "Set/2"}) EXPECT_FALSE(IsMapped(name)) << name;
    }

    // The same set without the failing module then loads as a whole.
    ASSERT_EQ(LoadError({{"Set/0", plain}, {"Set/1", ok}}), "");
    EXPECT_EQ(loader.loadedModules(), (std::vector<std::string>{"Set/0", "Set/1"}));
    EXPECT_EQ(types.Names(), (std::vector<std::string>{"Fixture.PlainWidget", "Fixture.Widget"}));
    EXPECT_TRUE(loader.metadata().Provides("Fixture.Widget"));
    EXPECT_TRUE(IsMapped("Set/0"));
    EXPECT_TRUE(IsMapped("Set/1"));
}

TEST_F(CodeLoaderTest, ModulesAndTypesLoadOnce) {
    RegisterHostBase();
    ASSERT_EQ(LoadError("Widgets", ModuleImage("ok")), "");
    EXPECT_NE(LoadError("Widgets", ModuleImage("ok")).find("already loaded"), std::string::npos);
    EXPECT_NE(LoadError("WidgetsAgain", ModuleImage("ok")).find("provides \"Fixture.Widgets\", which is already loaded"),
              std::string::npos);

    struct Existing : kx::Component {};
    types.Register<Existing>("Fixture.PlainWidget");
    EXPECT_NE(LoadError("Plain", ModuleImage("plain")).find("registers type \"Fixture.PlainWidget\", which already exists"),
              std::string::npos);
    EXPECT_EQ(loader.loadedModules(), std::vector<std::string>{"Widgets"});
    EXPECT_FALSE(loader.metadata().Provides("Plain"));
}

TEST_F(CodeLoaderTest, ChecksASetOfModulesWithoutMappingAny) {
    const auto ok = ModuleImage("ok"), plain = ModuleImage("plain"), needy = ModuleImage("unmet_needs");
    using Set = std::vector<std::pair<std::string, std::span<const uint8_t>>>;
    EXPECT_THROW(loader.CheckModules(Set{{"SetPlain", plain}, {"SetWidgets", ok}}), CodeLoadError);  // no Host.Base yet
    RegisterHostBase();
    EXPECT_NO_THROW(loader.CheckModules(Set{{"SetPlain", plain}, {"SetWidgets", ok}}));
    try {
        loader.CheckModules(Set{{"SetPlain", plain}, {"SetWidgets", ok}, {"Needy", needy}, {"Broken", Blob("x")}});
        ADD_FAILURE() << "no error";
    } catch (const CodeLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("code module \"Needy\": needs what nothing loaded provides: "
                                             "Nothing.Provides.This"), std::string::npos) << e.what();
    }
    EXPECT_THROW(loader.CheckModules(Set{{"SetWidgets", ok}, {"SetWidgets2", ok}}), CodeLoadError);  // provided twice
    try {
        loader.CheckModules(Set{{"Same", plain}, {"Same", ok}});
        ADD_FAILURE() << "no error";
    } catch (const CodeLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("code module \"Same\": appears twice in the set"), std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(loader.loadedModules().empty());
    EXPECT_FALSE(loader.metadata().HasModule("Fixture.Widgets"));
    EXPECT_FALSE(IsMapped("SetPlain"));
    EXPECT_FALSE(IsMapped("SetWidgets"));
}

TEST_F(CodeLoaderTest, ModulesSeeTheHostsOwnObjects) {
    // The host's copy of the fixture state exists (and is exported) because the host uses it.
    kx_fixture::sharedCounter = 0;
    RegisterHostBase();
    ASSERT_EQ(LoadError("Widgets", ModuleImage("ok")), "");
    ASSERT_EQ(LoadError("Plain", ModuleImage("plain")), "");
    EXPECT_EQ(loader.InstanceSeenBy("Widgets", "TypeRegistry"), &kx::TypeRegistry::Instance());
    // A constant both carry binds to the host's as well.
    EXPECT_EQ(loader.InstanceSeenBy("Widgets", "sharedName"), kx_fixture::sharedName);
    EXPECT_EQ(loader.InstanceSeenBy("Widgets", "Nothing"), nullptr);
    EXPECT_EQ(loader.InstanceSeenBy("Plain", "TypeRegistry"), nullptr);  // no probe
    EXPECT_EQ(loader.InstanceSeenBy("NotLoaded", "TypeRegistry"), nullptr);
}
