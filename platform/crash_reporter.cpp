/*
 * Turns each call on the fake reporter into one line of text appended to m_journal, so call order
 * and arguments can be read back later.
 */
#include "platform/crash_reporter.h"

namespace kx {
namespace {

const char* Name(CrashLogLevel level) {
    switch (level) {
        case CrashLogLevel::Verbose: return "Verbose";
        case CrashLogLevel::Debug: return "Debug";
        case CrashLogLevel::Info: return "Info";
        case CrashLogLevel::Warning: return "Warning";
        case CrashLogLevel::Error: return "Error";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "Info";
}

}  // namespace

void FakeCrashReporter::SetDebugMode(bool enabled) { m_journal.push_back(enabled ? "SetDebugMode(true)" : "SetDebugMode(false)"); }
void FakeCrashReporter::Init(std::string_view appId) { m_journal.push_back("Init(" + std::string(appId) + ")"); }
void FakeCrashReporter::SetUserId(std::string_view userId) { m_journal.push_back("SetUserId(" + std::string(userId) + ")"); }
void FakeCrashReporter::EnableExceptionHandler() { m_journal.push_back("EnableExceptionHandler()"); }
void FakeCrashReporter::Log(CrashLogLevel level, std::string_view text) {
    // The first operand must be a std::string, since a literal plus the pointer from Name would
    // not compile.
    m_journal.push_back(std::string("Log(") + Name(level) + ", " + std::string(text) + ")");
}

}  // namespace kx
