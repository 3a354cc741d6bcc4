/*
 * Sends log lines to stderr and to registered sinks, from any thread. Info, Warning and Error all
 * go through Write, which drops the line early if nobody wants it, prints it under the lock and
 * then hands it to the sinks without the lock. Settings and the sink list live in one process-wide
 * state. LogCapture is built on the same mechanism: it registers a sink for its own lifetime and
 * answers queries from copies of what that sink collected.
 */
#include "platform/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/game_object.h"

namespace kx {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    // Mirrors sinks.size() so IsEnabled can test for sinks without taking the mutex; each change
    // to the list must update it.
    std::atomic<size_t> sinkCount{0};
    std::atomic<int> consoleLevel{static_cast<int>(LogLevel::Warning)};
    std::atomic<bool> consoleEnabled{true};
};

LogState& State() {
    // Built on first use, so logging also works from the initialisers of other static objects.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Info(std::string_view text, const GameObject* context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, const GameObject* context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, const GameObject* context) { Write(LogLevel::Error, text, context); }

// With a sink present every level is enabled, since the console level filters stderr alone. With
// no sinks and the default settings, Info is off and Warning is on.
bool Log::IsEnabled(LogLevel level) {
    const auto& state = State();
    return state.sinkCount.load(std::memory_order_relaxed) > 0 ||
           (state.consoleEnabled.load(std::memory_order_relaxed) &&
            static_cast<int>(level) >= state.consoleLevel.load(std::memory_order_relaxed));
}

void Log::Write(LogLevel level, std::string_view text, const GameObject* context) {
    if (!IsEnabled(level)) return;
    LogEntry entry{level, std::string(text), context ? context->name() : std::string()};
    auto& state = State();
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(state.mutex);
        // The copy lets sinks run unlocked, so a sink may itself log or change the list without
        // deadlock. It also keeps a sink alive if it is removed meanwhile; such a sink can still
        // get this one entry after RemoveSink returns.
        sinks = state.sinks;
        // Checked again because IsEnabled may have let the entry through for the sinks only.
        if (state.consoleEnabled && static_cast<int>(level) >= state.consoleLevel) {
            // With a context the line reads "[warning] text  (name)".
            std::fprintf(stderr, "[%s] %s%s%s\n", LevelName(level), entry.text.c_str(),
                         entry.context.empty() ? "" : "  (", entry.context.empty() ? "" : (entry.context + ")").c_str());
        }
    }
    for (auto& sink : sinks) sink->Write(entry);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
    State().sinkCount = State().sinks.size();
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    // Drops every registration of this sink; one that was never added changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    State().sinkCount = sinks.size();
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = static_cast<int>(level); }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

// Needs its own mutex, because Log::Write calls sinks after releasing the log's lock.
class LogCapture::Sink : public LogSink {
public:
    void Write(const LogEntry& entry) override {
        std::lock_guard lock(mutex);
        entries.push_back(entry);
    }
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : m_sink(std::make_shared<Sink>()) { Log::AddSink(m_sink); }
// Only unregisters: a Write in progress on another thread may still hold the sink, and shared
// ownership keeps it valid until then.
LogCapture::~LogCapture() { Log::RemoveSink(m_sink); }

// Returns a copy, so the queries below can loop without holding the lock and see one consistent
// snapshot.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(m_sink->mutex);
    return m_sink->entries;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& e : Entries())
        if (e.level == level) out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& e : Entries())
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (auto& e : Entries())
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (auto& e : Entries()) n += e.level == level;
    return n;
}

// Empties the list but leaves the sink registered, so capturing goes on.
void LogCapture::Clear() {
    std::lock_guard lock(m_sink->mutex);
    m_sink->entries.clear();
}

}  // namespace kx
