#include "apps/devserver/exchange_log.h"

#include <algorithm>
#include <cctype>

#include "platform/errors.h"
#include "request/personal_fields.h"

namespace kx::devserver {
namespace {

constexpr const char* kMask = "***";

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

}  // namespace

std::string Exchange::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return value;
    return {};
}

nlohmann::ordered_json Exchange::ToJson(bool masked) const {
    nlohmann::ordered_json headerObject = nlohmann::ordered_json::object();
    for (const auto& [key, value] : headers) headerObject[key] = masked && SameName(key, "sig") ? kMask : value;
    return {
        {"method", method},   {"path", path},
        {"headers", headerObject},
        {"body", masked ? KXCommon::MaskPersonalFields(body) : body},
        {"encrypted", encrypted},
        {"opType", opType},   {"signature", signature},
        {"status", status},   {"answer", masked ? KXCommon::MaskPersonalFields(answer) : answer},
        {"encoded", encoded}, {"note", note},
    };
}

void ExchangeLog::OpenRecordFile(const std::filesystem::path& file) {
    std::lock_guard lock(m_mutex);
    m_file.open(file, std::ios::binary | std::ios::trunc);
    if (!m_file) throw IoError("cannot write record file " + file.string());
}

void ExchangeLog::Add(Exchange exchange) {
    std::lock_guard lock(m_mutex);
    if (m_file.is_open()) {
        m_file << exchange.ToJson(true).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        m_file.flush();
    }
    m_exchanges.push_back(std::move(exchange));
}

std::vector<Exchange> ExchangeLog::Snapshot() const {
    std::lock_guard lock(m_mutex);
    return m_exchanges;
}

}  // namespace kx::devserver
