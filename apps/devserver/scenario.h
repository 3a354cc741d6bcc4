// What the local server does: the backend's answer to each opType (one answer, or a sequence
// so a retry can succeed), the answers of plain JSON endpoints by request path, and the faults
// of content paths. Read from a JSON scenario file;
// ScenarioPlayer hands out answers and faults in order, safe to call from server threads.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kx::devserver {

enum class AnswerKind { Success, Fail, Text, Drop };

// One backend answer. Success and Fail are envelopes, Text is sent as written, Drop closes
// the connection without a reply.
struct Answer {
    AnswerKind kind = AnswerKind::Success;
    int status = 200;
    double delaySeconds = 0;
    std::optional<bool> encoded;  // none: encoded exactly when the request body was encrypted
    std::string prefix;           // put before the body on the wire, after any encoding

    nlohmann::ordered_json result = nlohmann::ordered_json::object();  // Success: the envelope's result
    std::optional<std::string> response;               // Success and Fail: envelope fields
    std::optional<std::string> desc;

    std::string state = "fail";  // Fail: empty leaves STATE out
    long long code = 0;
    std::string error;
    long long param = 0;
    std::string sign;

    std::string body;  // Text

    // The answer text before encoding: the envelope JSON, or the Text body.
    std::string Text() const;
    // Whether the body goes out as Base64 of gzip, given whether the request was encrypted.
    bool EncodedFor(bool requestEncrypted) const;
};

// A fault on one content path. Without any field set the file is served normally.
struct ContentFault {
    int status = 0;  // non-zero: answer with this status and no file
    bool drop = false;
    double delaySeconds = 0;
    size_t throttle = 0;  // bytes per second; 0 means full speed
    std::optional<size_t> truncate;  // bytes sent before the connection closes
    bool corrupt = false;
    int times = -1;  // how many requests of each matching path it applies to; -1: all of them

    std::string Describe() const;
};

struct Scenario {
    static constexpr const char* kDefaultNoticePath = "/SkarnFile/stop/MaintenanceNotice.csv";
    static constexpr const char* kAnyOpType = "*";

    std::map<std::string, std::vector<Answer>> answers;  // by opType; "*" answers the others
    // Plain POST endpoints (no signature, no encryption: login and payment backends) by path.
    std::map<std::string, std::vector<Answer>> plain;
    std::string contentPrefix = "/content";
    std::map<std::string, ContentFault> faults;  // by request path; a key ending in '*' is a prefix
    std::string noticePath = kDefaultNoticePath;
    std::optional<std::string> noticeText;

    // Both throw FormatError naming the offending key; Load throws IoError for unreadable files.
    // A notice "file" is read relative to baseDir (the scenario file's folder for Load).
    static Scenario Parse(std::string_view jsonText, const std::filesystem::path& baseDir = {});
    static Scenario Load(const std::filesystem::path& file);
};

class ScenarioPlayer {
public:
    explicit ScenarioPlayer(Scenario scenario);

    const Scenario& scenario() const { return m_scenario; }
    // The next answer for opType (its own list, else "*"); the last one of a list repeats.
    std::optional<Answer> NextAnswer(const std::string& opType);
    // The next answer of a plain endpoint; none when the path has no answers.
    std::optional<Answer> NextPlainAnswer(const std::string& path);
    // The fault for a request path, counting its uses; none when no fault applies (any more).
    std::optional<ContentFault> NextFault(const std::string& path);

private:
    Scenario m_scenario;
    std::mutex m_mutex;
    std::map<std::string, size_t> m_answerCounts;
    std::map<std::string, size_t> m_plainCounts;
    std::map<std::string, int> m_faultCounts;
};

}  // namespace kx::devserver
