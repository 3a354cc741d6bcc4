// A rewarded-video adapter without a mediation SDK, for demos and tests: it journals every call
// and answers each show from a worker thread of its own, as a mediation SDK calls back, so the
// manager above it has to carry the answer to the game thread itself.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/ad/ad_manager.h"

namespace KXCore::SDK::Ad {

class RecordingAdAdapter final : public IAdAdapter {
public:
    // Called on the adapter's worker thread once per show: whether the reward is granted.
    using Answer = std::function<void(bool rewarded)>;

    explicit RecordingAdAdapter(Answer answer, bool rewarded = true);
    ~RecordingAdAdapter() override;  // waits for an answer still under way

    void Init(const std::string& user_id, int channel_id) override;
    bool IsReady() const override;
    void LoadRewardAd() override;
    // Without a loaded ad nothing is shown and nothing answered; otherwise the answer follows
    // on the worker thread and the next show needs a new load.
    void ShowRewardAd() override;

    // "Init(user, channel)", "LoadRewardAd", "ShowRewardAd", in call order.
    std::vector<std::string> Calls() const;
    // The thread the last answer came from (a default id before any answer).
    std::thread::id answerThread() const;

private:
    void Record(std::string call);

    Answer m_answer;
    bool m_rewarded;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    bool m_loaded = false;
    std::thread::id m_answerThread;
    std::thread m_worker;
};

}  // namespace KXCore::SDK::Ad
