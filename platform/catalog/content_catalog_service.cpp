#include "platform/catalog/content_catalog_service.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>

#include "platform/application.h"
#include "platform/ascii_trim.h"
#include "platform/crypto.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/file_util.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/web_request.h"

namespace kx {
namespace fs = std::filesystem;

struct ContentCatalogService::LoadedBundle {
    std::map<std::string, BundleEntry, std::less<>> entries;
    int refs = 0;
};

namespace {

constexpr int kRequestTimeoutSeconds = 300;

bool IsRemote(std::string_view id) { return id.starts_with("http://") || id.starts_with("https://"); }

std::string LocalPath(std::string_view id) {
    if (id.starts_with("file://")) id.remove_prefix(7);
    return std::string(id);
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

std::string TrimEnd(std::string_view text) { return std::string(TrimAsciiEnd(text, " \t\r\n")); }

std::string RequestError(const std::string& what, const WebRequest& r) {
    std::string text = what + ": " + r.Error();
    if (r.ResponseCode() > 0) text += " (HTTP " + std::to_string(r.ResponseCode()) + ")";
    return text;
}

void RemoveQuietly(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace

const char* ToString(AsyncOperationStatus status) {
    switch (status) {
        case AsyncOperationStatus::None: return "None";
        case AsyncOperationStatus::Succeeded: return "Succeeded";
        case AsyncOperationStatus::Failed: return "Failed";
    }
    return "None";
}

const std::string& InvalidOperationText() {
    static const std::string text = "invalid operation handle";
    return text;
}

ContentCatalogService::ContentCatalogService() = default;
ContentCatalogService::~ContentCatalogService() = default;

void ContentCatalogService::SetRemotePath(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    m_remotePath = std::move(path);
}

std::string ContentCatalogService::ResolveInternalId(std::string_view id) const {
    std::string text(id);
    ReplaceAll(text, "{RemotePath}", m_remotePath);
    ReplaceAll(text, "{PersistentPath}", Application::persistentDataPath());
    ReplaceAll(text, "{StreamingPath}", Application::streamingAssetsPath());
    return text;
}

std::string ContentCatalogService::CatalogCachePath() const {
    return Application::persistentDataPath() + "/" + std::string(kCatalogCacheFolder);
}

std::string ContentCatalogService::BundleCachePath() const {
    return Application::persistentDataPath() + "/" + std::string(kBundleCacheFolder);
}

auto ContentCatalogService::ReadCatalogFile(const std::string& path, const std::string* expectedHash) const
    -> Result<CatalogFile> {
    auto text = FileUtil::ReadAll(path);
    if (!text) return Fail("cannot read catalog " + path);
    std::string hash = Crypto::Md5Hex(*text);
    if (expectedHash && *expectedHash != hash) return Fail("catalog " + path + " does not match its hash");
    try {
        return CatalogFile{CatalogData::Parse(*text), std::move(hash)};
    } catch (const std::exception& e) {
        return Fail(path + ": " + e.what());
    }
}

void ContentCatalogService::PutLocator(std::shared_ptr<const ResourceLocator> locator) {
    for (auto& l : m_locators) {
        if (l->LocatorId() == locator->LocatorId()) {
            l = std::move(locator);
            return;
        }
    }
    m_locators.push_back(std::move(locator));
}

AsyncOperationHandle<bool> ContentCatalogService::Initialize() {
    using H = AsyncOperationHandle<bool>;
    std::string settingsPath = RuntimePath() + "/settings.json";
    auto text = FileUtil::ReadAll(settingsPath);
    if (!text) return H::Failed("cannot read catalog settings " + settingsPath);
    try {
        m_settings = CatalogSettings::Parse(*text);
    } catch (const std::exception& e) {
        return H::Failed(settingsPath + ": " + e.what());
    }
    auto resolve = [this](std::string_view id) { return ResolveInternalId(id); };
    std::string cacheHash = ResolveInternalId(m_settings->InternalIdOf(kMainCatalogCacheHashKey));
    std::string shipped = ResolveInternalId(m_settings->InternalIdOf(kMainCatalogKey));
    std::optional<CatalogFile> file;
    if (!cacheHash.empty()) {
        if (auto cached = FileUtil::ReadAll(cacheHash)) {
            std::string want = TrimEnd(*cached);
            if (IsMd5Hex(want))
                if (auto read = ReadCatalogFile(SwapSuffix(cacheHash, ".hash", ".json"), &want)) file = *std::move(read);
            if (!file) Log::Warning("Cached catalog " + cacheHash + " is not whole; using the shipped catalog");
        }
    }
    if (!file) {
        if (shipped.empty()) return H::Failed("catalog settings name no shipped catalog");
        auto expected = FileUtil::ReadAll(SwapSuffix(shipped, ".json", ".hash"));
        std::string want = expected ? TrimEnd(*expected) : std::string();
        auto read = ReadCatalogFile(shipped, expected ? &want : nullptr);
        if (!read) return H::Failed(read.error());
        file = *std::move(read);
    }
    m_locators.clear();
    PutLocator(std::make_shared<ResourceLocator>(std::string(kMainLocatorId), std::move(file->data), resolve));
    m_main = MainCatalog{file->hash, {}};
    return H::Done(true);
}

AsyncOperationHandle<std::vector<std::string>> ContentCatalogService::CheckForCatalogUpdates() {
    using H = AsyncOperationHandle<std::vector<std::string>>;
    if (!m_main || !m_settings) return H::Done({});
    std::string url = ResolveInternalId(m_settings->InternalIdOf(kMainCatalogRemoteHashKey));
    if (url.empty()) return H::Done({});
    auto h = H::Make();
    auto request = std::make_shared<WebRequest>(WebRequest::Get(url));
    request->SetTimeout(kRequestTimeoutSeconds);
    request->Send();
    auto* state = h.state().get();
    state->BindOwner(m_lifetime);
    state->step = [this, state, request, url] {
        if (!request->IsDone()) return false;
        if (request->Result() != WebRequestResult::Success) {
            state->Fail(RequestError("remote hash " + url, *request));
            return true;
        }
        std::string remote = TrimEnd(request->DownloadedText());
        if (!IsMd5Hex(remote)) {
            state->Fail("remote hash " + url + " is not 32 lowercase hex digits");
            return true;
        }
        if (m_main && remote != m_main->hash) {
            m_main->pendingHash = remote;
            state->result.push_back(std::string(kMainLocatorId));
        }
        state->Succeed();
        return true;
    };
    return h;
}

AsyncOperationHandle<std::vector<std::string>> ContentCatalogService::UpdateCatalogs(std::vector<std::string> catalogIds) {
    using H = AsyncOperationHandle<std::vector<std::string>>;
    if (catalogIds.empty()) return H::Done({});
    for (const auto& id : catalogIds)
        if (id != kMainLocatorId) return H::Failed("no catalog with id \"" + id + "\" can be updated");
    if (!m_main || !m_settings || m_main->pendingHash.empty()) return H::Failed("no catalog update is pending");
    std::string hashUrl = ResolveInternalId(m_settings->InternalIdOf(kMainCatalogRemoteHashKey));
    std::string cacheHash = ResolveInternalId(m_settings->InternalIdOf(kMainCatalogCacheHashKey));
    if (!hashUrl.ends_with(".hash") || !cacheHash.ends_with(".hash"))
        return H::Failed("catalog hash locations must end in \".hash\"");
    std::string url = SwapSuffix(hashUrl, ".hash", ".json");
    auto h = H::Make();
    auto request = std::make_shared<WebRequest>(WebRequest::Get(url));
    request->SetTimeout(kRequestTimeoutSeconds);
    request->Send();
    auto* state = h.state().get();
    std::string expected = m_main->pendingHash;
    state->BindOwner(m_lifetime);
    state->step = [this, state, request, url, cacheHash, expected] {
        state->progress.downloadedBytes = static_cast<std::int64_t>(request->DownloadedByteCount());
        state->progress.totalBytes = std::max<std::int64_t>(request->TotalByteCount(), 0);
        if (!request->IsDone()) return false;
        if (request->Result() != WebRequestResult::Success) {
            state->Fail(RequestError("catalog " + url, *request));
            return true;
        }
        const std::string& text = request->DownloadedText();
        if (Crypto::Md5Hex(text) != expected) {
            state->Fail("catalog " + url + " does not match its remote hash");
            return true;
        }
        std::optional<CatalogData> data;
        try {
            data = CatalogData::Parse(text);
        } catch (const std::exception& e) {
            state->Fail(url + ": " + e.what());
            return true;
        }
        auto written = FileUtil::WriteAtomic(SwapSuffix(cacheHash, ".hash", ".json"), text);
        if (written) written = FileUtil::WriteAtomic(cacheHash, expected);
        if (!written) {
            state->Fail("cannot cache catalog: " + written.error());
            return true;
        }
        PutLocator(std::make_shared<ResourceLocator>(std::string(kMainLocatorId), std::move(*data),
                                                     [this](std::string_view id) { return ResolveInternalId(id); }));
        m_main = MainCatalog{expected, {}};
        state->result.push_back(std::string(kMainLocatorId));
        state->Succeed();
        return true;
    };
    return h;
}

AsyncOperationHandle<std::string> ContentCatalogService::LoadContentCatalog(const std::string& path) {
    using H = AsyncOperationHandle<std::string>;
    if (path.empty()) return H::Failed("no catalog path");
    if (IsRemote(path)) return H::Failed("catalog " + path + " is not a local file");
    std::string local = LocalPath(path);
    std::optional<std::string> want;
    if (local.ends_with(".json")) {
        if (auto expected = FileUtil::ReadAll(SwapSuffix(local, ".json", ".hash"))) want = TrimEnd(*expected);
    }
    auto file = ReadCatalogFile(local, want ? &*want : nullptr);
    if (!file) return H::Failed(file.error());
    PutLocator(std::make_shared<ResourceLocator>(path, std::move(file->data), [this](std::string_view id) { return ResolveInternalId(id); }));
    return H::Done(path);
}

void ContentCatalogService::RemoveAllResourceLocators() {
    m_locators.clear();
    m_main.reset();
}

std::string ContentCatalogService::BundleFilePath(const ResourceLocation& bundle) const {
    if (!IsRemote(bundle.internalId)) return LocalPath(bundle.internalId);
    return BundleCachePath() + "/" + bundle.sha256 + "_" + bundle.primaryKey;
}

bool ContentCatalogService::NeedsDownload(const ResourceLocation& bundle) const {
    if (!IsRemote(bundle.internalId)) return false;
    std::error_code ec;
    auto size = fs::file_size(BundleFilePath(bundle), ec);
    return ec || static_cast<std::int64_t>(size) != bundle.size;
}

namespace {

// Distinct bundles that the locations need, in first-seen order.
std::vector<LocationPtr> BundlesOf(const std::vector<LocationPtr>& locations) {
    std::vector<LocationPtr> out;
    std::set<const ResourceLocation*> seen;
    auto add = [&](const LocationPtr& b) {
        if (b && b->isBundle && seen.insert(b.get()).second) out.push_back(b);
    };
    for (const auto& l : locations) {
        if (!l) continue;
        add(l);
        for (const auto& d : l->dependencies) add(d);
    }
    return out;
}

// Adds size to total; false when the sum does not fit (a catalog can state any sizes).
bool AddSize(std::int64_t& total, std::int64_t size) {
    if (size > std::numeric_limits<std::int64_t>::max() - total) return false;
    total += size;
    return true;
}

}  // namespace

AsyncOperationHandle<std::int64_t> ContentCatalogService::GetDownloadSize(const std::vector<std::string>& keys) {
    std::vector<LocationPtr> locations;
    for (const auto& key : keys) {
        bool found = false;
        for (const auto& locator : m_locators) {
            const auto& list = locator->Locate(key);
            locations.insert(locations.end(), list.begin(), list.end());
            found = found || !list.empty();
        }
        if (!found) return AsyncOperationHandle<std::int64_t>::Failed("no location for key \"" + key + "\"");
    }
    std::int64_t total = 0;
    for (const auto& b : BundlesOf(locations))
        if (NeedsDownload(*b) && !AddSize(total, b->size))
            return AsyncOperationHandle<std::int64_t>::Failed("the download size of the bundles does not fit in 64 bits");
    return AsyncOperationHandle<std::int64_t>::Done(total);
}

AsyncOperationHandle<bool> ContentCatalogService::DownloadDependencies(const std::vector<LocationPtr>& locations) {
    using H = AsyncOperationHandle<bool>;
    struct Transfer {
        LocationPtr bundle;
        std::string finalPath;
        std::string tmpPath;
        WebRequest request;
    };
    struct Job {
        std::vector<LocationPtr> queue;
        std::vector<std::unique_ptr<Transfer>> active;
        std::int64_t completed = 0;
    };
    auto job = std::make_shared<Job>();
    std::int64_t total = 0;
    for (const auto& b : BundlesOf(locations)) {
        if (!NeedsDownload(*b)) continue;
        if (!AddSize(total, b->size)) return H::Failed("the download size of the bundles does not fit in 64 bits");
        job->queue.push_back(b);
    }
    auto h = H::Make();
    auto* state = h.state().get();
    state->progress.totalBytes = total;
    if (job->queue.empty()) {
        state->result = true;
        state->Succeed();
        return h;
    }
    std::error_code ec;
    fs::create_directories(BundleCachePath(), ec);
    std::reverse(job->queue.begin(), job->queue.end());
    auto fail = [state, job](std::string error) {
        for (auto& t : job->active) {
            t->request.Abort();
            RemoveQuietly(t->tmpPath);
        }
        job->active.clear();
        job->queue.clear();
        state->Fail(std::move(error));
    };
    state->BindOwner(m_lifetime);
    state->step = [this, state, job, fail] {
        while (!job->queue.empty() && static_cast<int>(job->active.size()) < kMaxParallelDownloads) {
            auto b = job->queue.back();
            job->queue.pop_back();
            std::string finalPath = BundleFilePath(*b);
            auto t = std::make_unique<Transfer>(Transfer{b, finalPath, finalPath + ".download", WebRequest::Get(b->internalId)});
            RemoveQuietly(t->tmpPath);
            t->request.SetDownloadFile(t->tmpPath);
            t->request.SetTimeout(kRequestTimeoutSeconds);
            t->request.Send();
            job->active.push_back(std::move(t));
        }
        for (size_t i = 0; i < job->active.size();) {
            auto& t = *job->active[i];
            if (!t.request.IsDone()) {
                ++i;
                continue;
            }
            if (t.request.Result() != WebRequestResult::Success) {
                std::string error = RequestError("bundle " + t.bundle->internalId, t.request);
                RemoveQuietly(t.tmpPath);
                fail(std::move(error));
                return true;
            }
            auto bytes = FileUtil::ReadAll(t.tmpPath);
            if (!bytes || static_cast<std::int64_t>(bytes->size()) != t.bundle->size ||
                Crypto::Sha256Hex(*bytes) != t.bundle->sha256) {
                RemoveQuietly(t.tmpPath);
                fail("bundle " + t.bundle->internalId + " is truncated or corrupted (size or SHA-256 mismatch)");
                return true;
            }
            std::error_code rc;
            fs::rename(t.tmpPath, t.finalPath, rc);
            if (rc) {
                RemoveQuietly(t.tmpPath);
                fail("cannot store bundle " + t.finalPath + ": " + rc.message());
                return true;
            }
            job->completed += t.bundle->size;
            job->active.erase(job->active.begin() + static_cast<std::ptrdiff_t>(i));
        }
        std::int64_t now = job->completed;
        for (const auto& t : job->active)
            now += std::min<std::int64_t>(static_cast<std::int64_t>(t->request.DownloadedByteCount()), t->bundle->size);
        state->progress.downloadedBytes = std::max(state->progress.downloadedBytes, now);
        if (job->queue.empty() && job->active.empty()) {
            state->result = true;
            state->Succeed();
            return true;
        }
        return false;
    };
    state->Poll();
    return h;
}

std::shared_ptr<ContentCatalogService::LoadedBundle> ContentCatalogService::AcquireBundle(const ResourceLocation& bundle) {
    std::string path = BundleFilePath(bundle);
    auto it = m_bundles.find(path);
    if (it != m_bundles.end()) {
        ++it->second->refs;
        return it->second;
    }
    auto bytes = FileUtil::ReadAll(path);
    ++m_bundleReads;
    if (!bytes) {
        if (IsRemote(bundle.internalId)) throw IoError("bundle " + bundle.primaryKey + " is not downloaded");
        throw IoError("cannot read bundle " + path);
    }
    if (static_cast<std::int64_t>(bytes->size()) != bundle.size || Crypto::Sha256Hex(*bytes) != bundle.sha256)
        throw FormatError("bundle " + path + " does not match its SHA-256");
    auto loaded = std::make_shared<LoadedBundle>();
    for (auto& e : BundleFile::Read(*bytes)) {
        std::string name = e.name;
        loaded->entries.emplace(std::move(name), std::move(e));
    }
    loaded->refs = 1;
    m_bundles.emplace(path, loaded);
    return loaded;
}

void ContentCatalogService::ReleaseBundle(const std::string& path) {
    auto it = m_bundles.find(path);
    if (it != m_bundles.end() && --it->second->refs <= 0) m_bundles.erase(it);
}

AssetPtr ContentCatalogService::LoadOne(const ResourceLocation& location) {
    if (location.isBundle || location.dependencies.empty())
        throw InvalidArgumentError("\"" + location.primaryKey + "\" is not an asset");
    std::vector<std::string> held;
    try {
        std::shared_ptr<LoadedBundle> own;
        for (const auto& dep : location.dependencies) {
            auto b = AcquireBundle(*dep);
            held.push_back(BundleFilePath(*dep));
            if (!own) own = b;
        }
        auto entry = own->entries.find(location.internalId);
        if (entry == own->entries.end())
            throw KeyNotFoundError("bundle " + location.dependencies.front()->primaryKey + " holds no asset \"" +
                                   location.internalId + "\"");
        if (entry->second.kind != location.kind)
            throw FormatError("asset \"" + location.internalId + "\" is a " + ToString(entry->second.kind) + " asset, not " +
                              ToString(location.kind));
        auto asset = std::make_shared<Asset>();
        asset->name = location.primaryKey;
        asset->kind = location.kind;
        asset->data = entry->second.data;
        if (asset->kind == AssetKind::Template) asset->tmpl = ObjectTemplate::FromJson(asset->data, asset->name);
        m_assetBundles[asset.get()] = held;
        m_loadedAssets[asset.get()] = asset;
        return asset;
    } catch (...) {
        for (const auto& p : held) ReleaseBundle(p);
        throw;
    }
}

void ContentCatalogService::ReleaseAsset(const Asset* asset) {
    auto it = m_assetBundles.find(asset);
    if (it == m_assetBundles.end()) return;
    for (const auto& p : it->second) ReleaseBundle(p);
    m_assetBundles.erase(it);
    m_loadedAssets.erase(asset);
}

AsyncOperationHandle<AssetPtr> ContentCatalogService::LoadAsset(std::string_view key) {
    using H = AsyncOperationHandle<AssetPtr>;
    for (const auto& locator : m_locators) {
        const auto& list = locator->Locate(key);
        if (list.empty()) continue;
        try {
            auto h = H::Done(LoadOne(*list.front()));
            const Asset* raw = h.Result().get();
            h.state()->BindOwner(m_lifetime);
            h.state()->onRelease = [this, raw] { ReleaseAsset(raw); };
            return h;
        } catch (const std::exception& e) {
            return H::Failed(e.what());
        }
    }
    return H::Failed("no location for key \"" + std::string(key) + "\"");
}

AsyncOperationHandle<std::vector<AssetPtr>> ContentCatalogService::LoadAssets(std::string_view key) {
    using H = AsyncOperationHandle<std::vector<AssetPtr>>;
    std::vector<AssetPtr> assets;
    try {
        for (const auto& locator : m_locators)
            for (const auto& loc : locator->Locate(key))
                if (!loc->isBundle) assets.push_back(LoadOne(*loc));
    } catch (const std::exception& e) {
        for (const auto& a : assets) ReleaseAsset(a.get());
        return H::Failed(e.what());
    }
    if (assets.empty()) return H::Failed("no location for key \"" + std::string(key) + "\"");
    std::vector<const Asset*> raw;
    for (const auto& a : assets) raw.push_back(a.get());
    auto h = H::Done(std::move(assets));
    h.state()->BindOwner(m_lifetime);
    h.state()->onRelease = [this, raw] {
        for (auto* a : raw) ReleaseAsset(a);
    };
    return h;
}

AsyncOperationHandle<SceneInstance> ContentCatalogService::LoadScene(std::string_view key, LoadSceneMode mode,
                                                                     bool activateOnLoad, int /*priority*/) {
    using H = AsyncOperationHandle<SceneInstance>;
    auto asset = LoadAsset(key);
    if (!asset.Succeeded()) return H::Failed(asset.OperationException());
    const Asset* raw = asset.Result().get();
    SceneInstance scene{std::string(key), {}, raw};
    try {
        if (raw->kind != AssetKind::Scene) throw FormatError("\"" + std::string(key) + "\" is not a scene");
        auto desc = nlohmann::json::parse(raw->data);
        std::vector<std::shared_ptr<const ObjectTemplate>> roots;
        for (const auto& r : desc.at("roots")) roots.push_back(ObjectTemplate::FromJsonValue(r));
        if (mode == LoadSceneMode::Single) Engine::Current().LoadScene(desc.value("name", std::string(key)));
        for (const auto& r : roots) {
            auto go = r->Instantiate();
            if (go && !activateOnLoad) go->SetActive(false);
            scene.roots.push_back(go);
        }
    } catch (const std::exception& e) {
        for (auto& go : scene.roots) Destroy(go);
        ReleaseAsset(raw);
        return H::Failed("scene \"" + std::string(key) + "\": " + e.what());
    }
    return H::Done(std::move(scene));
}

AsyncOperationHandle<bool> ContentCatalogService::UnloadScene(const SceneInstance& scene) {
    for (const auto& go : scene.roots) Destroy(go);
    ReleaseAsset(scene.asset);
    return AsyncOperationHandle<bool>::Done(true);
}

Result<void> ContentCatalogService::ClearCache() {
    std::string root = BundleCachePath() + "/";
    for (const auto& [path, bundle] : m_bundles)
        if (path.starts_with(root) && bundle->refs > 0) return Fail("bundle " + path + " is in use");
    std::error_code ec;
    fs::remove_all(BundleCachePath(), ec);
    if (ec) return Fail("cannot delete " + BundleCachePath() + ": " + ec.message());
    return {};
}

}  // namespace kx
