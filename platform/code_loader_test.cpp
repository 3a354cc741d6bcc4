#include "platform/code_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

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
        {"undefined_symbol", "kx_function_no_host_has", ""},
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
    struct Case { std::vector<uint8_t> image; std::string reason; } cases[] = {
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
    }
    EXPECT_TRUE(loader.loadedModules().empty());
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
    EXPECT_TRUE(loader.loadedModules().empty());
    EXPECT_FALSE(loader.metadata().HasModule("Fixture.Widgets"));
    EXPECT_FALSE(IsMapped("SetPlain"));
    EXPECT_FALSE(IsMapped("SetWidgets"));
}
