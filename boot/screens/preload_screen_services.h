// What the preload screens need from the rest of the boot flow: the preload texts, the player's
// ids, the request client and the repair. The start-up component fills it on the manager.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Skarnel::UI {

struct PreloadPlayerInfo {
    std::string playerId;
    std::string gameCenterUserId;
    std::string googlePlayGameUserId;
    std::string channelUserId;
    bool isTestDevice = false;
};

struct ScreenRequestError {
    int code = 0;
    std::string message;
};

// Sends one JSON body; exactly one callback later runs on the game thread with the send id.
// onSuccess receives the envelope's result as JSON text (or the raw answer). Returns the send
// id, or -1 when refused. timeoutSeconds 0 keeps the client's default.
class IPreloadRequests {
public:
    virtual ~IPreloadRequests() = default;
    virtual int Send(const std::string& url, const std::string& body,
                     std::function<void(int, const std::string&)> onSuccess,
                     std::function<void(int, const ScreenRequestError&)> onError, double timeoutSeconds) = 0;
    // As Send with the client's default time-out; onSuccess receives the whole answer text.
    virtual int SendWithRawResp(const std::string& url, const std::string& body,
                                std::function<void(int, const std::string&)> onSuccess,
                                std::function<void(int, const ScreenRequestError&)> onError) {
        return Send(url, body, std::move(onSuccess), std::move(onError), 0);
    }
};

struct PreloadScreenServices {
    std::function<std::string(std::string_view)> localize;  // the preload text of a key
    std::function<PreloadPlayerInfo()> playerInfo;
    std::shared_ptr<IPreloadRequests> requests;
    std::function<std::string()> defaultUrl;                 // the backend's request URL
    std::function<std::string(bool isTestDevice)> realNameAuthUrl;
    std::function<void()> repair;  // forced cache clear, then catalogs cleared and quit
    // The player's persisted consent flags; the setters store at once.
    std::function<bool()> isAntiIndulgencePassed;
    std::function<void(bool)> setAntiIndulgencePassed;
    std::function<void(bool)> setConfirmUserProtocol;
    std::string userAgreementUrl;
    std::string privacyPolicyUrl;

    // A missing text gives the key itself.
    std::string Text(std::string_view key) const { return localize ? localize(key) : std::string(key); }
    PreloadPlayerInfo Player() const { return playerInfo ? playerInfo() : PreloadPlayerInfo{}; }
    bool AntiIndulgencePassed() const { return isAntiIndulgencePassed && isAntiIndulgencePassed(); }
};

}  // namespace Skarnel::UI
