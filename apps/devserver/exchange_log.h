// Journal of every exchange the server handled, in memory for in-process tests and, when a
// record file is given, appended to it as one JSON line per exchange. The file masks the
// signature and the personal fields of request bodies and answers, at any depth.
#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace kx::devserver {

struct Exchange {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // the request body, decrypted when it came encrypted
    bool encrypted = false;
    std::string opType;
    std::string signature;  // "ok", "missing", "bad", "stale" (ts outside the window) or "unchecked" (no sign key), "plain" (an endpoint without signatures)
    int status = 0;         // 0: the connection was dropped without a reply
    std::string answer;     // the answer text before any encoding
    bool encoded = false;
    std::string note;       // why a request was refused, or the content fault applied

    std::string Header(const std::string& name) const;  // first header of that name, any case
    nlohmann::ordered_json ToJson(bool masked) const;
};

class ExchangeLog {
public:
    // Opens (and truncates) the record file; throws IoError when it cannot be written.
    void OpenRecordFile(const std::filesystem::path& file);
    void Add(Exchange exchange);
    std::vector<Exchange> Snapshot() const;

private:
    mutable std::mutex m_mutex;
    std::vector<Exchange> m_exchanges;
    std::ofstream m_file;
};

}  // namespace kx::devserver
