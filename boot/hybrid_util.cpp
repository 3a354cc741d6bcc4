#include "boot/hybrid_util.h"

#include "boot/preload_const.h"
#include "boot/xxtea.h"
#include "platform/app_settings.h"
#include "platform/application.h"
#include "platform/code_signature.h"
#include "platform/log.h"
#include "platform/web_request.h"

namespace Skarnel {
namespace {

constexpr const char* kEncryptedMetadataFile = "AppPreload.dll";

[[noreturn]] void Fail(const std::string& module, const std::string& reason) {
    throw kx::CodeLoadError("code module \"" + module + "\": " + reason);
}

void LogMetadataError(const std::string& file, const std::string& reason) {
    kx::Log::Error("LoadMetadataForAOTAssembly " + file + " failed: " + reason);
}

}  // namespace

std::string HybridContent::FindRRes() { return PreloadConst::FindRRes(); }

const std::vector<std::string> HybridUtil::aotMetaAssemblyFiles = {
    "Orvanta.Common.dll",
    "Orvanta.Framework.dll",
    "Orvanta.UI.dll",
    "Kx.Tween.dll",
    "Kx.Std.Extensions.dll",
    "Kx.Std.System.dll",
    "Kx.Catalog.dll",
    "Kx.Catalog.ResourceManager.dll",
    "Kx.Engine.JavaBridge.dll",
    "Kx.Engine.Core.dll",
    "Kx.Engine.Json.dll",
    "Kx.Std.Core.dll",
    "AppPreload.dll",
    "Kx.Json.Lite.dll",
    "Kx.Json.dll",
};

const std::vector<std::string> HybridUtil::hotfixDllFiles = {
    "ExtensionRes/Extension_0", "ExtensionRes/Extension_1", "ExtensionRes/Extension_2",
    "ExtensionRes/Extension_3", "ExtensionRes/Extension_4",
};

std::string HybridUtil::GetWebRequestPath(const std::string& asset) {
    std::string path = kx::Application::streamingAssetsPath() + "/" + asset;
    if (path.find("://") == std::string::npos) path = "file://" + path;
    return path + ".bytes";
}

kx::Routine HybridUtil::LoadMetadataForAOTAssemblies(std::shared_ptr<HybridContent> content,
                                                     kx::CodeLoader* loader) {
    for (const std::string& file : aotMetaAssemblyFiles) {
        kx::WebRequest request = kx::WebRequest::Get(GetWebRequestPath(file));
        request.Send();
        co_await request;
        if (request.Result() != kx::WebRequestResult::Success) {
            LogMetadataError(file, request.Error());
            continue;
        }
        const std::string& body = request.DownloadedBytes();
        std::vector<uint8_t> blob(body.begin(), body.end());
        if (file == kEncryptedMetadataFile) {
            auto plain = Security::XXTEA::Decrypt(blob, content->FindRRes());
            if (!plain) {
                LogMetadataError(file, "the file does not decrypt under the code key");
                continue;
            }
            blob = std::move(*plain);
        }
        const kx::LoadMetadataError error = loader->LoadMetadataForAOTAssembly(blob, kx::MetadataMode::SuperSet);
        if (error != kx::LoadMetadataError::Ok) {
            LogMetadataError(file, "error code " + std::to_string(static_cast<int>(error)) + " (" +
                                       kx::ToString(error) + ")");
        }
    }
}

kx::Routine HybridUtil::LoadHotfixDll(bool encrypted, std::shared_ptr<HybridContent> content,
                                      kx::CodeLoader* loader) {
    const auto publicKey = kx::AppSettings::Current().Get(CodeSigningKeySetting);
    if (!publicKey || publicKey->empty()) {
        throw kx::CodeLoadError(std::string("no code signing key in the settings (") + CodeSigningKeySetting + ")");
    }

    // Every module is verified, decrypted and checked before the first one is mapped. The assets
    // are held until the set has loaded: their bundle is read once, and signed images pass as
    // views into it; only decryption makes a buffer of its own.
    std::vector<HybridContent::HeldBytes> held;
    std::vector<std::vector<uint8_t>> decrypted;
    decrypted.reserve(hotfixDllFiles.size());
    std::vector<std::pair<std::string, std::span<const uint8_t>>> modules;
    for (const std::string& key : hotfixDllFiles) {
        try {
            held.push_back(content->LoadTextAssetBytes(key));
        } catch (const std::exception& e) {
            Fail(key, std::string("cannot be read from the content catalog: ") + e.what());
        }
        std::span<const uint8_t> image;
        try {
            image = kx::CodeSignature::OpenView(
                {reinterpret_cast<const uint8_t*>(held.back()->data()), held.back()->size()}, *publicKey);
        } catch (const std::exception& e) {
            Fail(key, std::string("refused: ") + e.what());
        }
        if (encrypted) {
            auto plain = Security::XXTEA::Decrypt(image, content->FindRRes());
            if (!plain) Fail(key, "does not decrypt under the code key");
            image = decrypted.emplace_back(std::move(*plain));
        }
        modules.emplace_back(key, image);
    }
    loader->LoadModules(modules);
    held.clear();

    const std::string catalogPath = content->currCatalogCachePath();
    if (content->logEnabled()) {
        kx::Log::Info("[aa] Hot update success, go to reload ContentCatalog, catalogPath=" + catalogPath + ".");
    }
    co_await content->LoadContentCatalogAsync(catalogPath);
}

}  // namespace Skarnel
