#include "apps/devserver/scenario.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <sstream>

#include "apps/devserver/file_bytes.h"
#include "platform/errors.h"

namespace kx::devserver {
namespace {

using json = nlohmann::ordered_json;

void RequireObject(const json& value, const std::string& where) {
    if (!value.is_object()) throw FormatError(where + ": expected a JSON object");
}

void OnlyKeys(const json& object, const std::string& where, std::initializer_list<const char*> allowed) {
    for (const auto& item : object.items()) {
        bool known = false;
        for (const char* key : allowed) known = known || item.key() == key;
        if (!known) throw FormatError(where + ": unknown key \"" + item.key() + "\"");
    }
}

std::string String(const json& object, const char* key, const std::string& where, std::string fallback = {}) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_string()) throw FormatError(where + "." + key + ": expected a string");
    return value.get<std::string>();
}

long long Integer(const json& object, const char* key, const std::string& where, long long fallback,
                  long long min = std::numeric_limits<long long>::min()) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_number_integer()) throw FormatError(where + "." + key + ": expected an integer");
    long long number = value.get<long long>();
    if (number < min) throw FormatError(where + "." + key + ": must be at least " + std::to_string(min));
    return number;
}

double Seconds(const json& object, const char* key, const std::string& where) {
    if (!object.contains(key)) return 0;
    const json& value = object.at(key);
    if (!value.is_number()) throw FormatError(where + "." + key + ": expected a number of seconds");
    double seconds = value.get<double>();
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 3600)
        throw FormatError(where + "." + key + ": must be between 0 and 3600 seconds");
    return seconds;
}

bool Bool(const json& object, const char* key, const std::string& where, bool fallback) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_boolean()) throw FormatError(where + "." + key + ": expected true or false");
    return value.get<bool>();
}

int Status(const json& object, const std::string& where, int fallback) {
    long long status = Integer(object, "status", where, fallback);
    if (status != fallback && (status < 100 || status > 599))
        throw FormatError(where + ".status: expected an HTTP status between 100 and 599");
    return static_cast<int>(status);
}

std::optional<std::string> OptionalString(const json& object, const char* key, const std::string& where) {
    if (!object.contains(key)) return std::nullopt;
    return String(object, key, where);
}

Answer ParseAnswer(const json& value, const std::string& where) {
    RequireObject(value, where);
    Answer answer;
    std::string kind = String(value, "kind", where, "success");
    if (kind == "success") {
        answer.kind = AnswerKind::Success;
        OnlyKeys(value, where, {"kind", "status", "delay", "encoded", "prefix", "result", "response", "desc"});
        if (value.contains("result")) answer.result = value.at("result");
    } else if (kind == "fail") {
        answer.kind = AnswerKind::Fail;
        OnlyKeys(value, where,
                 {"kind", "status", "delay", "encoded", "prefix", "state", "code", "error", "param", "sign", "response",
                  "desc"});
        answer.state = String(value, "state", where, "fail");
        answer.code = Integer(value, "code", where, 0);
        answer.error = String(value, "error", where);
        answer.param = Integer(value, "param", where, 0);
        answer.sign = String(value, "sign", where);
    } else if (kind == "text") {
        answer.kind = AnswerKind::Text;
        OnlyKeys(value, where, {"kind", "status", "delay", "encoded", "prefix", "body"});
        answer.body = String(value, "body", where);
    } else if (kind == "drop") {
        answer.kind = AnswerKind::Drop;
        OnlyKeys(value, where, {"kind", "delay"});
    } else {
        throw FormatError(where + ".kind: \"" + kind + "\" is not one of success, fail, text, drop");
    }
    answer.status = Status(value, where, 200);
    answer.delaySeconds = Seconds(value, "delay", where);
    if (value.contains("encoded")) answer.encoded = Bool(value, "encoded", where, false);
    answer.prefix = String(value, "prefix", where);
    answer.response = OptionalString(value, "response", where);
    answer.desc = OptionalString(value, "desc", where);
    return answer;
}

ContentFault ParseFault(const json& value, const std::string& where) {
    RequireObject(value, where);
    OnlyKeys(value, where, {"status", "drop", "delay", "throttle", "truncate", "corrupt", "times"});
    ContentFault fault;
    fault.status = Status(value, where, 0);
    fault.drop = Bool(value, "drop", where, false);
    fault.delaySeconds = Seconds(value, "delay", where);
    fault.throttle = static_cast<size_t>(Integer(value, "throttle", where, 0, 1));
    if (value.contains("truncate")) fault.truncate = static_cast<size_t>(Integer(value, "truncate", where, 0, 0));
    fault.corrupt = Bool(value, "corrupt", where, false);
    fault.times = static_cast<int>(Integer(value, "times", where, -1, 1));
    return fault;
}

bool IsRequestPath(const std::string& path) { return !path.empty() && path.front() == '/'; }

// {key: answer or [answers...]}; keys must pass keyOk when it is given (request paths).
std::map<std::string, std::vector<Answer>> ParseAnswerLists(const json& section, const std::string& name,
                                                            bool (*keyOk)(const std::string&)) {
    RequireObject(section, name);
    std::map<std::string, std::vector<Answer>> lists;
    for (const auto& item : section.items()) {
        std::string where = name + "." + item.key();
        if (keyOk && !keyOk(item.key())) throw FormatError(name + ": path \"" + item.key() + "\" must start with '/'");
        std::vector<Answer> list;
        if (item.value().is_array()) {
            if (item.value().empty()) throw FormatError(where + ": an answer list needs at least one answer");
            for (size_t i = 0; i < item.value().size(); ++i)
                list.push_back(ParseAnswer(item.value()[i], where + "[" + std::to_string(i) + "]"));
        } else {
            list.push_back(ParseAnswer(item.value(), where));
        }
        lists[item.key()] = std::move(list);
    }
    return lists;
}

// The count-th answer of a list; the last one repeats.
const Answer& InSequence(const std::vector<Answer>& list, size_t& count) {
    const Answer& answer = list[std::min(count, list.size() - 1)];
    ++count;
    return answer;
}

}  // namespace

std::string Answer::Text() const {
    switch (kind) {
        case AnswerKind::Text: return body;
        case AnswerKind::Drop: return {};
        case AnswerKind::Success:
        case AnswerKind::Fail: break;
    }
    json envelope = json::object();
    if (kind == AnswerKind::Success) {
        envelope["result"] = result;
    } else {
        json failure = json::object();
        if (!state.empty()) failure["STATE"] = state;
        failure["code"] = code;
        failure["Error"] = error;
        failure["param"] = param;
        failure["sign"] = sign;
        envelope["result"] = std::move(failure);
    }
    if (response) envelope["response"] = *response;
    if (desc) envelope["desc"] = *desc;
    return envelope.dump();
}

bool Answer::EncodedFor(bool requestEncrypted) const {
    if (kind == AnswerKind::Drop) return false;
    if (encoded) return *encoded;
    return kind != AnswerKind::Text && requestEncrypted;
}

std::string ContentFault::Describe() const {
    std::string text;
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
    if (status) add("status " + std::to_string(status));
    if (drop) add("drop");
    if (delaySeconds > 0) {
        std::ostringstream seconds;
        seconds << delaySeconds;
        add("delay " + seconds.str() + "s");
    }
    if (throttle) add("throttle " + std::to_string(throttle) + " B/s");
    if (truncate) add("truncate " + std::to_string(*truncate));
    if (corrupt) add("corrupt");
    return text.empty() ? "none" : text;
}

Scenario Scenario::Parse(std::string_view jsonText, const std::filesystem::path& baseDir) {
    json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) throw FormatError("scenario: not valid JSON");
    RequireObject(root, "scenario");
    OnlyKeys(root, "scenario", {"backend", "plain", "content", "notice"});
    Scenario scenario;

    if (root.contains("backend")) scenario.answers = ParseAnswerLists(root.at("backend"), "backend", nullptr);
    if (root.contains("plain")) scenario.plain = ParseAnswerLists(root.at("plain"), "plain", IsRequestPath);

    if (root.contains("content")) {
        const json& content = root.at("content");
        RequireObject(content, "content");
        OnlyKeys(content, "content", {"prefix", "faults"});
        scenario.contentPrefix = String(content, "prefix", "content", scenario.contentPrefix);
        if (!IsRequestPath(scenario.contentPrefix)) throw FormatError("content.prefix: must start with '/'");
        while (scenario.contentPrefix.size() > 1 && scenario.contentPrefix.back() == '/')
            scenario.contentPrefix.pop_back();
        if (content.contains("faults")) {
            const json& faults = content.at("faults");
            RequireObject(faults, "content.faults");
            for (const auto& item : faults.items()) {
                if (!IsRequestPath(item.key()))
                    throw FormatError("content.faults: path \"" + item.key() + "\" must start with '/'");
                scenario.faults[item.key()] = ParseFault(item.value(), "content.faults." + item.key());
            }
        }
    }

    if (root.contains("notice")) {
        const json& notice = root.at("notice");
        RequireObject(notice, "notice");
        OnlyKeys(notice, "notice", {"path", "text", "file"});
        scenario.noticePath = String(notice, "path", "notice", scenario.noticePath);
        if (!IsRequestPath(scenario.noticePath)) throw FormatError("notice.path: must start with '/'");
        if (notice.contains("text") && notice.contains("file"))
            throw FormatError("notice: give either \"text\" or \"file\", not both");
        if (notice.contains("text")) scenario.noticeText = String(notice, "text", "notice");
        if (notice.contains("file")) {
            std::filesystem::path file = String(notice, "file", "notice");
            if (file.is_relative()) file = baseDir / file;
            scenario.noticeText = ReadFileBytes(file, "notice file");
        }
    }
    return scenario;
}

Scenario Scenario::Load(const std::filesystem::path& file) {
    return Parse(ReadFileBytes(file, "scenario file"), file.parent_path());
}

ScenarioPlayer::ScenarioPlayer(Scenario scenario) : m_scenario(std::move(scenario)) {}

std::optional<Answer> ScenarioPlayer::NextAnswer(const std::string& opType) {
    auto it = m_scenario.answers.find(opType);
    if (it == m_scenario.answers.end()) it = m_scenario.answers.find(Scenario::kAnyOpType);
    if (it == m_scenario.answers.end()) return std::nullopt;
    std::lock_guard lock(m_mutex);
    return InSequence(it->second, m_answerCounts[opType]);
}

std::optional<Answer> ScenarioPlayer::NextPlainAnswer(const std::string& path) {
    auto it = m_scenario.plain.find(path);
    if (it == m_scenario.plain.end()) return std::nullopt;
    std::lock_guard lock(m_mutex);
    return InSequence(it->second, m_plainCounts[path]);
}

std::optional<ContentFault> ScenarioPlayer::NextFault(const std::string& path) {
    // An exact key wins over prefixes; the longest prefix wins among them.
    const std::string* best = nullptr;
    for (const auto& [key, fault] : m_scenario.faults) {
        bool matches = key == path;
        if (!matches && !key.empty() && key.back() == '*')
            matches = path.starts_with(std::string_view(key).substr(0, key.size() - 1));
        if (!matches) continue;
        if (key == path) {
            best = &key;
            break;
        }
        if (!best || key.size() > best->size()) best = &key;
    }
    if (!best) return std::nullopt;
    const ContentFault& fault = m_scenario.faults.at(*best);
    if (fault.times < 0) return fault;
    std::lock_guard lock(m_mutex);
    int& used = m_faultCounts[path];
    if (used >= fault.times) return std::nullopt;
    ++used;
    return fault;
}

}  // namespace kx::devserver
