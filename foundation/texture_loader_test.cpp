/*
 * Tests TextureLoader and TexturePreloader against small images encoded in memory and registered
 * as resources. The base fixture supplies an engine, a log capture and a factory for loaders that
 * feed an Image on the same object; the derived fixture adds a preloader with one filled and one
 * empty group. A Ref held across a destroy turns false, and the tests use this to see whether an
 * object was freed. Source ids persist between tests in one process, so they are compared with
 * each other and not with fixed numbers.
 */
#include "foundation/texture_loader.h"

#include <set>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "foundation/texture_preloader.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/log.h"
#include "platform/asset_property.h"
#include "platform/base64.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_types.h"

namespace KXCommon {
namespace {

using kx::Ref;
using kx::Texture2D;
using Source = TextureLoader::SourceType;

// Green and blue stay 0 from the vector's initialisation; only red and alpha are written. The red
// value lets a test recognise the decoded pixels.
std::string Png(int w, int h, uint8_t red = 200) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red, rgba[i + 3] = 255;
    std::string out;
    // The encoder may hand over its output in pieces, so the callback appends to the string passed
    // as context. It captures nothing, as it must convert to a plain function pointer.
    stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                           &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

// A flat grey image at quality 90. JPEG is lossy, so it suits checks of size rather than of exact
// pixels.
std::string Jpeg(int w, int h) {
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3, 128);
    std::string out;
    stbi_write_jpg_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                           &out, w, h, 3, rgb.data(), 90);
    return out;
}

// The span does not own the bytes. Passing a temporary, as in Bytes(Png(3, 2)), works because the
// string lives until the end of the full expression.
std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// A receiver with a texture property, next to Image's sprite property.
struct TextureHolder : kx::Component {
    // The loader assigns a std::shared_ptr<Texture2D>, so the property must have just this type.
    std::shared_ptr<Texture2D> texture;
};

class TextureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        kx::RegisterUiTypes();
        kx::TypeRegistry::Instance().Register<TextureHolder>("TextureHolder").Property("texture", &TextureHolder::texture);
        kx::Resources::RegisterText("Tex/a", Png(4, 2));
        kx::Resources::RegisterText("Tex/b", Png(8, 8));
        // A PNG's signature (8 bytes) and header chunk (25 bytes) end at byte 33, so 40 bytes keep
        // a readable size but cut the data chunk after 7 bytes.
        kx::Resources::RegisterText("Tex/broken", Png(4, 4).substr(0, 40));
        // This resource exists but has no bytes, which is a different case from a path that was
        // never registered.
        kx::Resources::RegisterText("Tex/empty", "");
    }
    // Puts the Image and the loader on one object and relies on the default field name "sprite".
    // Loading on start is off so that each test decides when Load runs.
    Ref<TextureLoader> Loader(Source type, std::string path = {}, bool cache = false) {
        auto go = kx::GameObject::Create("loader");
        auto image = go->AddComponent<kx::Image>();
        auto loader = go->AddComponent<TextureLoader>();
        loader->m_SourceType = type;
        loader->m_ResourcePath = std::move(path);
        loader->m_ReceiveComponent = image;
        loader->m_CacheTexture = cache;
        loader->m_LoadOnStart = false;
        return loader;
    }
    // Looks the Image up on the loader's object, so it still works after a test points
    // m_ReceiveComponent elsewhere.
    kx::Image* ImageOf(const Ref<TextureLoader>& l) { return l->gameObject().GetComponent<kx::Image>().get(); }
    Ref<TexturePreloader> Preloader() { return kx::GameObject::Create("preloader")->AddComponent<TexturePreloader>(); }

    kx::Engine engine;
    kx::LogCapture log;
};

TEST_F(TextureLoaderTest, DecodesPngAndJpegAndRefusesWhatIsNotAWholeImage) {
    auto decoded = TextureLoader::TextureFromBytes(Bytes(Png(3, 2)), kx::TextureFormat::RGBA32);
    ASSERT_TRUE(decoded) << decoded.error();
    auto png = *decoded;
    EXPECT_EQ(png->width, 3);
    EXPECT_EQ(png->height, 2);
    EXPECT_EQ(png->wrapMode, kx::TextureWrapMode::Clamp);
    EXPECT_FALSE(png->mipChain());
    // Four bytes per pixel for RGBA32 gives 24 bytes here; the RGB24 decode of the same image
    // below gives 18.
    EXPECT_EQ(png->pixels().size(), 3u * 2 * 4);
    EXPECT_EQ(png->pixels()[0], 200);
    auto rgb = TextureLoader::TextureFromBytes(Bytes(Png(3, 2)), kx::TextureFormat::RGB24).value();
    EXPECT_EQ(rgb->pixels().size(), 3u * 2 * 3);
    auto jpeg = TextureLoader::TextureFromBytes(Bytes(Jpeg(16, 8)), kx::TextureFormat::RGBA32);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ((*jpeg)->width, 16);

    // Counted before the refusals so that a placeholder left by any failed decode would show up.
    size_t before = engine.assets().Count<Texture2D>();
    // The cases are no bytes, another format's signature, a PNG cut inside its data chunk, and a
    // PNG signature alone.
    for (const std::string& bad : {std::string(), std::string("GIF89a...."), Png(4, 4).substr(0, 40), Png(4, 4).substr(0, 8)}) {
        auto refused = TextureLoader::TextureFromBytes(Bytes(bad), kx::TextureFormat::RGBA32);
        EXPECT_FALSE(refused);
        EXPECT_FALSE(refused.error().empty());
    }
    EXPECT_EQ(engine.assets().Count<Texture2D>(), before);  // nothing left behind

    auto sprite = TextureLoader::SpriteFromTexture(png);
    // The rectangle comes from the decoded 3 x 2 size and not from the 10 x 10 placeholder.
    EXPECT_EQ(sprite->rect, (kx::Rect{0, 0, 3, 2}));
    EXPECT_EQ(sprite->pivot, (kx::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->pixelsPerUnit, 100);
    EXPECT_EQ(sprite->extrude, 1u);
    EXPECT_EQ(sprite->meshType, kx::SpriteMeshType::FullRect);
    EXPECT_TRUE(sprite->hideAndDontSave && png->hideAndDontSave);
}

TEST_F(TextureLoaderTest, APngDeclaringAChunkPastItsEndIsRefusedBeforeDecoding) {
    // 79 bytes whose data chunk claims about 2 GB: the decoder would size its buffer from that.
    std::string bytes = kx::Base64::Decode(
        "iVBORw0KGgoAAAANSUhEUgAAEAgAAAAECAYAAACzzX7wfgAAFklEQVR4XmM8wcDwnwEPYGIgAChXAADobAHPyeVf0AAAAABJRU5ErkJggg==");
    auto refused = TextureLoader::TextureFromBytes(Bytes(bytes), kx::TextureFormat::RGBA32);
    EXPECT_FALSE(refused);
    // Matching the exact message shows that the chunk check refused the file, not a later decoding
    // failure.
    EXPECT_EQ(refused.error(), "a PNG chunk runs past the end of the file");
    std::string whole = Png(4, 4);
    // Extra bytes after a complete image must not be taken for a chunk that overruns the file.
    auto decoded = TextureLoader::TextureFromBytes(Bytes(whole + "trailing bytes"), kx::TextureFormat::RGBA32);
    EXPECT_TRUE(decoded) << decoded.error();
}

TEST_F(TextureLoaderTest, SourceIdsAreOnePerPathAndPerAssetAndNeverShared) {
    // Equal names and contents, so only the instances tell these two assets apart.
    auto a1 = kx::BytesAsset::Create("same", "x"), a2 = kx::BytesAsset::Create("same", "x");
    int pathA = TextureLoader::SourceId(Source::ResourcePath, nullptr, "Tex/a");
    EXPECT_EQ(TextureLoader::SourceId(Source::ResourcePath, nullptr, "Tex/a"), pathA);
    // For a path source the asset argument has no influence on the id.
    EXPECT_EQ(TextureLoader::SourceId(Source::ResourcePath, a1.get(), "Tex/a"), pathA);
    // Two paths and two assets go into a set, which would shrink below four if any two ids were
    // equal.
    std::set<int> ids{pathA, TextureLoader::SourceId(Source::ResourcePath, nullptr, "Tex/b"),
                      TextureLoader::SourceId(Source::BytesAsset, a1.get(), "Tex/a"), TextureLoader::SourceId(Source::BytesAsset, a2.get(), "")};
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_FALSE(ids.count(-1));
    EXPECT_EQ(TextureLoader::SourceId(Source::BytesAsset, a1.get(), ""), TextureLoader::SourceId(Source::BytesAsset, a1.get(), "z"));
    EXPECT_EQ(TextureLoader::SourceId(Source::ResourcePath, a1.get(), ""), -1);
    EXPECT_EQ(TextureLoader::SourceId(Source::BytesAsset, nullptr, "Tex/a"), -1);
}

TEST_F(TextureLoaderTest, DeliversToTheNamedPropertyOrMaterialSlotAndUnloadClears) {
    auto loader = Loader(Source::ResourcePath, "Tex/a");
    loader->Load();
    ASSERT_TRUE(ImageOf(loader)->sprite);
    EXPECT_EQ(ImageOf(loader)->sprite.get(), loader->loadedSprite.get());
    EXPECT_EQ(loader->loadedTex->width, 4);
    // Kept to see the texture die: with no preloader in this test, the loader destroys what it
    // decoded.
    Ref<Texture2D> first = loader->loadedTex;

    // The path gets an id but yields no asset, so nothing is delivered after Unload has cleared
    // the Image.
    loader->Load(std::string("Tex/missing"));  // the old image goes first
    EXPECT_FALSE(ImageOf(loader)->sprite);
    EXPECT_FALSE(first);

    auto holder = loader->gameObject().AddComponent<TextureHolder>();
    loader->m_ReceiveComponent = holder;
    loader->m_ReceiveComponentFieldName = "texture";
    // The Default type builds no sprite, and Deliver then hands over the texture itself.
    loader->m_TextureType = TextureLoader::TextureType::Default;
    loader->Load(std::string("Tex/b"));
    EXPECT_EQ(holder->texture.get(), loader->loadedTex.get());
    EXPECT_FALSE(loader->loadedSprite);
    loader->Unload();
    EXPECT_FALSE(holder->texture);

    loader->m_ReceiveComponentFieldName = "nothing";  // no such property: left alone
    // The source is still "Tex/b", so the image is decoded again; only the delivery finds no
    // target.
    loader->Load();
    loader->m_ReceiveComponentFieldName = "sprite";
    loader->m_ReceiveComponent = kx::RefTo(*ImageOf(loader));
    loader->Load();  // a texture into a sprite property: the assignment's failure is a warning
    // The count covers the whole test so far. It therefore also shows that the missing resource,
    // the unknown property and the clearing calls logged nothing.
    EXPECT_EQ(log.Count(kx::LogLevel::Warning), 1u);
    EXPECT_FALSE(ImageOf(loader)->sprite);

    auto material = kx::Material::Create("UI/Default");
    loader->m_ReceiveType = TextureLoader::ReceiveType::Material;
    loader->m_ReceiveMaterial = material;
    loader->Load();
    EXPECT_EQ(material->GetTexture("_MainTex"), loader->loadedTex);
    loader->m_ReceiveMaterialTexName = "_Missing";
    // HasProperty guards the assignment, so an unknown slot is skipped and not created.
    loader->Load();
    EXPECT_FALSE(material->HasProperty("_Missing"));
    // Unload clears whichever slot is named at that moment, so the name must be set back before
    // the check.
    loader->m_ReceiveMaterialTexName = "_MainTex";
    loader->Unload();
    EXPECT_FALSE(material->GetTexture("_MainTex"));

    // No asset and an empty path both give the id -1, and Load returns at once.
    auto none = Loader(Source::BytesAsset);
    none->Load();
    EXPECT_FALSE(none->loadedTex);
    auto empty = Loader(Source::ResourcePath, "");
    empty->Load();
    EXPECT_FALSE(empty->loadedTex);
}

TEST_F(TextureLoaderTest, LoadsOnStartWhilePlayingAndUnloadsWhenDestroyed) {
    auto loader = Loader(Source::ResourcePath, "Tex/a");
    // The flag must be set before the first step, since Start runs there.
    loader->m_LoadOnStart = true;
    engine.Step(0.1);
    ASSERT_TRUE(ImageOf(loader)->sprite);
    Ref<Texture2D> tex = loader->loadedTex;
    // Fetched now because ImageOf goes through the loader, which is about to be destroyed; the
    // Image itself stays.
    auto* image = ImageOf(loader);
    kx::Destroy(*loader);
    EXPECT_FALSE(tex);
    EXPECT_FALSE(image->sprite);
}

TEST_F(TextureLoaderTest, CachedTexturesAreSharedAndOutliveTheLoader) {
    auto preloader = Preloader();
    auto first = Loader(Source::ResourcePath, "Tex/a", true);
    // The first load finds no cache entry, decodes and stores both objects; the second loader
    // finds them under the same id.
    first->Load();
    int id = first->SourceId();
    ASSERT_TRUE(preloader->HasCache(id));
    auto second = Loader(Source::ResourcePath, "Tex/a", true);
    second->Load();
    EXPECT_EQ(second->loadedTex, first->loadedTex);
    EXPECT_EQ(second->loadedSprite, first->loadedSprite);
    // A single texture in the registry proves that the second load decoded nothing.
    EXPECT_EQ(engine.assets().Count<Texture2D>(), 1u);

    Ref<Texture2D> shared = first->loadedTex;
    // Destroying the first loader runs Unload, but the cache entry keeps the shared texture and
    // sprite alive for the second.
    kx::Destroy(first->gameObject());
    engine.Step(0.1);
    EXPECT_TRUE(shared);
    EXPECT_EQ(ImageOf(second)->sprite.get(), preloader->FetchSprite(id).get());
}

TEST_F(TextureLoaderTest, OnlyDecodedImagesAreCachedOrDelivered) {
    auto preloader = Preloader();
    for (const char* path : {"Tex/missing", "Tex/broken", "Tex/empty"}) {
        SCOPED_TRACE(path);
        // Cleared on each pass so that the warning count belongs to one path.
        log.Clear();
        auto loader = Loader(Source::ResourcePath, path, true);
        loader->Load();
        EXPECT_FALSE(loader->loadedTex);
        EXPECT_FALSE(ImageOf(loader)->sprite);
        EXPECT_FALSE(preloader->HasCache(loader->SourceId()));
        // Warnings come from Decode, which a missing resource never reaches; the broken and the
        // empty one do.
        bool exists = std::string(path) != "Tex/missing";
        EXPECT_EQ(log.Count(kx::LogLevel::Warning), exists ? 1u : 0u);
        if (exists) {
            EXPECT_TRUE(log.Contains(kx::LogLevel::Warning, path));
        }
    }
    // The failed load above left an id but no cache entry, so registering the image now is enough
    // for a new loader.
    kx::Resources::RegisterText("Tex/missing", Png(2, 2));  // a later loader of the source still decodes
    auto later = Loader(Source::ResourcePath, "Tex/missing", true);
    later->Load();
    EXPECT_TRUE(later->loadedTex);
}

class TexturePreloaderTest : public TextureLoaderTest {
protected:
    void SetUp() override {
        // The base set-up must come first: it registers the resources and types that the groups
        // and loaders use.
        TextureLoaderTest::SetUp();
        preloader = Preloader();
        // Held by the fixture so that a test can work out this item's id from the same instance.
        bytes = kx::BytesAsset::Create("c.png", Png(2, 2));
        TextureLoader::PreloadGroup group{"menu", {}};
        // One good path, one broken path and one asset without a sprite cover the outcomes of an
        // item within a single group.
        group.list.m_TextureItems = {
            {Source::ResourcePath, {}, "Tex/a", TextureLoader::TextureType::Sprite, kx::TextureFormat::RGBA32},
            {Source::ResourcePath, {}, "Tex/broken", TextureLoader::TextureType::Sprite, kx::TextureFormat::RGBA32},
            {Source::BytesAsset, bytes, "", TextureLoader::TextureType::Default, kx::TextureFormat::RGB24},
        };
        preloader->m_TexPreloadGroups = {group, {"empty", {}}};
        // Records the name together with the frame, for example "menu@3", so one comparison checks
        // both.
        preloader->onLoadComplete().AddListener([this](const std::string& name) {
            completed.push_back(name + "@" + std::to_string(engine.clock().frameCount));
        });
    }
    Ref<TexturePreloader> preloader;
    Ref<kx::BytesAsset> bytes;
    std::vector<std::string> completed;
};

// Each row holds the expected state after one engine step. The first item is decoded before any
// step, and the event arrives in the third; the last row checks that it isn't raised twice.
TEST_F(TexturePreloaderTest, DecodesOneItemPerFrameAndCompletesOnTheFourthStep) {
    EXPECT_EQ(TexturePreloader::Instance(), preloader.get());
    preloader->LoadTextures("menu");
    EXPECT_EQ(preloader->texDict.size(), 1u);  // the first item inside the call
    struct Step { size_t textures, sprites; size_t events; } timeline[] = {
        {1, 1, 0},  // frame 1: the broken item is skipped with a warning
        {2, 1, 0},  // frame 2: the bytes asset, texture only
        {2, 1, 1},  // frame 3: the completion event
        {2, 1, 1},
    };
    for (const auto& s : timeline) {
        engine.Step(0.1);
        SCOPED_TRACE(engine.clock().frameCount);
        EXPECT_EQ(preloader->texDict.size(), s.textures);
        EXPECT_EQ(preloader->sprDict.size(), s.sprites);
        EXPECT_EQ(completed.size(), s.events);
    }
    EXPECT_EQ(completed, (std::vector<std::string>{"menu@3"}));
    EXPECT_TRUE(log.Contains(kx::LogLevel::Warning, "Tex/broken"));
    // Computing the id here in the same way as the preloader does is what makes the lookup
    // succeed.
    int id = TextureLoader::SourceId(Source::BytesAsset, bytes.get(), "");
    EXPECT_EQ(preloader->FetchTexture(id)->format(), kx::TextureFormat::RGB24);

    Ref<Texture2D> tex = preloader->FetchTexture(id);
    // A name that matches no group must destroy nothing.
    preloader->UnloadTextures("nothing");
    EXPECT_TRUE(tex);
    preloader->UnloadTextures("menu");
    EXPECT_FALSE(tex);
    EXPECT_TRUE(preloader->texDict.empty() && preloader->sprDict.empty());
}

TEST_F(TexturePreloaderTest, UnknownOrEmptyGroupsRaiseNothingAndLeaveTheCachesEmpty) {
    // An entry under an arbitrary id shows that even an unknown group name empties the caches.
    preloader->CacheTexture(7, kx::Assets().Adopt(std::make_shared<Texture2D>(1, 1)));
    for (const char* name : {"nothing", "empty"}) {
        preloader->LoadTextures(name);
        // Several frames pass, so a completion event raised late would also be noticed.
        engine.Run(0.5, 0.1);
        EXPECT_TRUE(preloader->texDict.empty());
        EXPECT_TRUE(completed.empty());
    }
    preloader->LoadTextures("menu");
    preloader->LoadTextures("menu");  // a reload restarts the group: one completion
    engine.Run(1, 0.1);
    EXPECT_EQ(completed.size(), 1u);

    kx::Destroy(preloader->gameObject());
    // Once the preloader is gone the stored reference is empty, so Instance searches again and
    // finds none.
    engine.Step(0.1);
    EXPECT_EQ(TexturePreloader::Instance(), nullptr);
}

}  // namespace
}  // namespace KXCommon
