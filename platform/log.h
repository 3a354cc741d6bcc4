// The engine's log: info, warning and error lines with an optional context object.
// Safe to call from any thread. Sinks receive every entry; LogCapture records them for tests.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

class GameObject;

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string context;  // name of the context object, empty without one
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Log {
public:
    static void Info(std::string_view text, const GameObject* context = nullptr);
    static void Warning(std::string_view text, const GameObject* context = nullptr);
    static void Error(std::string_view text, const GameObject* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const GameObject* context = nullptr);

    // Whether a line at this level reaches anything (a sink, or the console at its level), so
    // a caller can skip building a line nobody receives.
    static bool IsEnabled(LogLevel level);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // The console sink writes to stderr at or above the given level (default: Warning).
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);
};

// Records every entry while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Lines(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> m_sink;
};

}  // namespace kx
