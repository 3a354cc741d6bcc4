/*
 * Journals calls and turns a show with a loaded ad into one answer on a worker thread. One mutex
 * guards the journal, the loaded flag and the answering thread's id.
 */
#include "sdk/ad/recording_ad_adapter.h"

#include <utility>

namespace KXCore::SDK::Ad {

RecordingAdAdapter::RecordingAdAdapter(Answer answer, bool rewarded) : m_answer(std::move(answer)), m_rewarded(rewarded) {}

RecordingAdAdapter::~RecordingAdAdapter() {
    // Destroying a joinable std::thread ends the program, and the worker still uses this object's
    // members.
    if (m_worker.joinable()) m_worker.join();
}

void RecordingAdAdapter::Record(std::string call) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(call));
}

void RecordingAdAdapter::Init(const std::string& user_id, int channel_id) {
    Record("Init(" + user_id + ", " + std::to_string(channel_id) + ")");
}

bool RecordingAdAdapter::IsReady() const {
    std::lock_guard lock(m_mutex);
    return m_loaded;
}

void RecordingAdAdapter::LoadRewardAd() {
    // Comes before the lock because Record takes the same mutex, which is not recursive.
    Record("LoadRewardAd");
    std::lock_guard lock(m_mutex);
    m_loaded = true;
}

void RecordingAdAdapter::ShowRewardAd() {
    Record("ShowRewardAd");
    {
        std::lock_guard lock(m_mutex);
        if (!std::exchange(m_loaded, false)) return;
    }
    // Assigning over a joinable std::thread would end the program, so a second show blocks its
    // caller until the earlier answer has returned.
    if (m_worker.joinable()) m_worker.join();
    m_worker = std::thread([this] {
        {
            std::lock_guard lock(m_mutex);
            m_answerThread = std::this_thread::get_id();
        }
        // Called without the mutex, so the answer may itself call IsReady or Calls.
        if (m_answer) m_answer(m_rewarded);
    });
}

std::vector<std::string> RecordingAdAdapter::Calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::thread::id RecordingAdAdapter::answerThread() const {
    std::lock_guard lock(m_mutex);
    return m_answerThread;
}

}  // namespace KXCore::SDK::Ad
