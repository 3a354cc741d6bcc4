// The install-attribution SDK's engine-side wrapper: reports installs, registrations, logins,
// payments and ad views to the attribution service. One process-wide instance; on this machine
// it is a recording fake whose journal tests read.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk_values.h"

namespace kx {

// Callers reach whichever implementation is installed through Instance(). None of the reporting
// calls returns a value, so a caller cannot learn from them whether a report went through.
class TrackingSdk {
public:
    virtual ~TrackingSdk() = default;
    virtual void SetPrintLog(bool enable) = 0;
    virtual void PreInit(const std::string& appKey) = 0;
    // The arguments after channelId may be absent, which is not the same as empty: the recorder
    // writes null for an absent text and nothing between the commas for an empty one.
    virtual void Init(const std::string& appKey, const std::string& channelId, const std::optional<std::string>& oaid,
                      const std::optional<std::string>& caid, const std::optional<std::string>& caid2,
                      const std::optional<SdkMap>& startupParams, const std::optional<SdkMap>& installParams) = 0;
    virtual void SetRegisterWithAccountID(const std::string& account, const std::optional<SdkMap>& custom) = 0;
    virtual void SetLoginSuccessBusiness(const std::string& account, const std::optional<std::string>& serverId,
                                         const std::optional<SdkMap>& custom) = 0;
    // custom is required here, so a caller without extras passes an empty map. The amount is a
    // float with about seven significant digits: 16777217 arrives as 16777216.
    virtual void SetPayment(const std::string& transactionId, const std::string& paymentType,
                            const std::string& currencyType, float currencyAmount, const SdkMap& custom) = 0;
    virtual void SetTrackAdShow(const std::string& adPlatform, const std::string& adId, bool playSuccess,
                                const SdkMap& custom) = 0;
    virtual void SetTrackAdClick(const std::string& adPlatform, const std::string& adId, const SdkMap& custom) = 0;

    // The process-wide wrapper (a RecordingTrackingSdk until one is installed).
    static TrackingSdk& Instance();
    // Shares ownership of the new wrapper and lets go of the old one. A reference taken from
    // Instance() earlier stays valid only while someone else still holds the old wrapper.
    static void Install(std::shared_ptr<TrackingSdk> sdk);
};

// Records every call as one line: "Method(arg, arg, ...)", absent values as "null", maps as
// "{k=v, ...}".
class RecordingTrackingSdk final : public TrackingSdk {
public:
    void SetPrintLog(bool enable) override;
    void PreInit(const std::string& appKey) override;
    void Init(const std::string& appKey, const std::string& channelId, const std::optional<std::string>& oaid,
              const std::optional<std::string>& caid, const std::optional<std::string>& caid2,
              const std::optional<SdkMap>& startupParams, const std::optional<SdkMap>& installParams) override;
    void SetRegisterWithAccountID(const std::string& account, const std::optional<SdkMap>& custom) override;
    void SetLoginSuccessBusiness(const std::string& account, const std::optional<std::string>& serverId,
                                 const std::optional<SdkMap>& custom) override;
    void SetPayment(const std::string& transactionId, const std::string& paymentType, const std::string& currencyType,
                    float currencyAmount, const SdkMap& custom) override;
    void SetTrackAdShow(const std::string& adPlatform, const std::string& adId, bool playSuccess,
                        const SdkMap& custom) override;
    void SetTrackAdClick(const std::string& adPlatform, const std::string& adId, const SdkMap& custom) override;

    // Returns a copy made under the lock, so a test can walk it while other threads go on
    // recording.
    std::vector<std::string> Journal() const;

private:
    // The one place that writes the journal; lines stand in the order in which calls get the lock.
    void Add(std::string line);
    // Mutable so that the const Journal() can lock it.
    mutable std::mutex m_mutex;
    // Nothing clears it: a test that needs an empty journal installs a new recorder.
    std::vector<std::string> m_journal;
};

}  // namespace kx
