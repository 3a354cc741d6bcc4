// The crash-reporting SDK as the runtime sees it: debug mode, start with an app id, user id,
// handler of uncaught exceptions and the SDK's own log. FakeCrashReporter journals every call.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kx {

enum class CrashLogLevel { Verbose, Debug, Info, Warning, Error };

class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    virtual void SetDebugMode(bool enabled) = 0;
    virtual void Init(std::string_view appId) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void EnableExceptionHandler() = 0;
    virtual void Log(CrashLogLevel level, std::string_view text) = 0;
};

class FakeCrashReporter final : public CrashReporter {
public:
    void SetDebugMode(bool enabled) override;
    void Init(std::string_view appId) override;
    void SetUserId(std::string_view userId) override;
    void EnableExceptionHandler() override;
    void Log(CrashLogLevel level, std::string_view text) override;

    // One line per call, e.g. "Init(0123456789)", "Log(Info, Init the bugly sdk)".
    const std::vector<std::string>& Journal() const { return m_journal; }

private:
    std::vector<std::string> m_journal;
};

}  // namespace kx
