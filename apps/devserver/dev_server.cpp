#include "apps/devserver/dev_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <httplib.h>

#include "apps/devserver/backend_wire.h"
#include "apps/devserver/connection_drop.h"
#include "apps/devserver/content_path.h"
#include "apps/devserver/file_bytes.h"
#include "apps/devserver/growing_pool.h"
#include "platform/crypto.h"
#include "platform/errors.h"
#include "platform/log.h"

namespace kx::devserver {
namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr size_t kMaxWorkers = 512;
constexpr size_t kThrottleTicksPerSecond = 20;
constexpr const char* kLogTag = "[devserver] ";

// Why the loopback port cannot be bound, found by binding it once more.
std::string BindFailure(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return std::strerror(errno);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    const int error = errno;
    ::close(fd);
    if (bound) return "the port could not be bound";
    return error == EADDRINUSE ? "the port is in use" : std::strerror(error);
}

bool IsPseudoHeader(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

Exchange Begin(const httplib::Request& request) {
    Exchange exchange;
    exchange.method = request.method;
    exchange.path = request.path;
    for (const auto& [name, value] : request.headers)
        if (!IsPseudoHeader(name)) exchange.headers.emplace_back(name, value);
    return exchange;
}

bool IsJsonContentType(std::string type) {
    type = type.substr(0, type.find(';'));
    while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back()))) type.pop_back();
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    return type == "application/json";
}

std::string ContentType(const std::string& path) {
    auto endsWith = [&path](const char* suffix) { return path.ends_with(suffix); };
    if (endsWith(".json")) return "application/json";
    if (endsWith(".csv")) return "text/csv; charset=utf-8";
    if (endsWith(".hash") || endsWith(".txt")) return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

// Header bytes as they came on the wire, near enough: names, values and their separators.
size_t HeaderBytes(const httplib::Request& request) {
    size_t total = request.method.size() + request.target.size() + 12;
    for (const auto& [name, value] : request.headers)
        if (!IsPseudoHeader(name)) total += name.size() + value.size() + 4;
    return total;
}

// The body through the content reader, chunked or sized; nullopt when it exceeds the limit
// (tooLarge set) or breaks off.
std::optional<std::string> ReadBody(const httplib::ContentReader& reader, bool& tooLarge) {
    std::string body;
    bool whole = reader([&](const char* data, size_t length) {
        if (body.size() + length > DevServer::kMaxBodyBytes) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    if (!whole || tooLarge) return std::nullopt;
    return body;
}

std::optional<std::int64_t> ParseSeconds(const std::string& text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string OpTypeOf(const std::string& body) {
    auto value = nlohmann::ordered_json::parse(body, nullptr, false);
    if (value.is_object() && value.contains("opType") && value.at("opType").is_string())
        return value.at("opType").get<std::string>();
    return {};
}

// The library listens with a backlog of 5: a burst of connections beyond that waits for SYN
// retries (a second or more) even while workers are free. A bound server listens again wider.
class ListeningServer : public httplib::Server {
public:
    void WidenBacklog() { ::listen(svr_sock_, kListenBacklog); }

private:
    static constexpr int kListenBacklog = 512;
};

}  // namespace

class DevServer::Impl {
public:
    explicit Impl(DevServerOptions options)
        : m_player(std::move(options.scenario)),
          m_keys(std::move(options.keys)),
          m_requestedPort(options.port),
          m_contentDir(std::move(options.contentDir)),
          m_recordFile(std::move(options.recordFile)),
          m_readTimeout(options.readTimeout),
          m_tsWindowSeconds(options.tsWindowSeconds),
          m_unixNow(std::move(options.unixNow)),
          m_stopToken(std::move(options.stopToken)) {
        if (!m_unixNow)
            m_unixNow = [] {
                using namespace std::chrono;
                return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
            };
        if (m_stopToken.empty()) m_stopToken = Crypto::HexEncode(Crypto::RandomBytes(16));
    }

    int Start();
    void Stop();
    bool WaitForStopRequest(std::chrono::milliseconds timeout);

    int m_port = 0;
    ExchangeLog m_log;
    const std::string& stopToken() const { return m_stopToken; }

private:
    void Routes();
    void HandleBackend(const httplib::Request& request, const std::string& body, httplib::Response& response);
    // A plain endpoint of the scenario: no signature, no encryption, the answer by path.
    void HandlePlain(const httplib::Request& request, const std::string& body, Answer answer,
                     httplib::Response& response);
    // Sends the scenario's answer after its delay, or drops the connection; records the exchange.
    void Reply(const httplib::Request& request, httplib::Response& response, Exchange exchange, const Answer& answer,
               const std::string& label);
    // Refuses requests that are not for this server or too large; true when it answered.
    bool Refused(const httplib::Request& request, httplib::Response& response);
    std::string CheckTimestamp(const httplib::Request& request) const;
    void HandleGet(const httplib::Request& request, httplib::Response& response);
    void HandleStop(const httplib::Request& request, httplib::Response& response);
    void HandleUnknown(const httplib::Request& request, httplib::Response& response, int status,
                       const std::string& note, const std::string& body = {});
    std::string CheckSignature(const httplib::Request& request, const std::string& body, std::string& note) const;
    std::optional<std::string> FindContent(const std::string& path) const;
    void Serve(httplib::Response& response, std::string bytes, const std::string& type,
               const std::optional<ContentFault>& fault);
    void Record(Exchange exchange, LogLevel level);
    // Waits the given time; false when the server is stopping.
    bool Pause(double seconds);
    void StopListening();

    ScenarioPlayer m_player;
    ServerKeys m_keys;
    int m_requestedPort;
    std::filesystem::path m_contentDir;
    std::filesystem::path m_recordFile;
    std::chrono::milliseconds m_readTimeout;
    int m_tsWindowSeconds;
    std::function<std::int64_t()> m_unixNow;
    std::string m_stopToken;

    ListeningServer m_server;
    std::thread m_thread;
    std::atomic<bool> m_listenEnded{false};
    std::atomic<bool> m_listenStopped{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_started = false;
    bool m_stopping = false;
    bool m_stopRequested = false;
};

int DevServer::Impl::Start() {
    if (m_started) return m_port;
    if (!m_recordFile.empty()) m_log.OpenRecordFile(m_recordFile);

    m_server.new_task_queue = [] { return new GrowingPool(kMaxWorkers); };
    // Plain SO_REUSEADDR: a port another server holds must fail to bind, not be shared.
    m_server.set_socket_options([](socket_t sock) {
        int on = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    // One request per connection: an idle kept-alive connection would hold up Stop.
    m_server.set_keep_alive_max_count(1);
    m_server.set_keep_alive_timeout(2);
    m_server.set_payload_max_length(DevServer::kMaxBodyBytes);
    m_server.set_read_timeout(m_readTimeout);
    m_server.set_write_timeout(m_readTimeout);
    Routes();

    int port = -1;
    if (m_requestedPort == 0) {
        port = m_server.bind_to_any_port(kHost);
    } else if (m_server.bind_to_port(kHost, m_requestedPort)) {
        port = m_requestedPort;
    }
    if (port <= 0)
        throw IoError(std::string("cannot listen on ") + kHost + ":" +
                      (m_requestedPort ? std::to_string(m_requestedPort) + ": " + BindFailure(m_requestedPort)
                                       : std::string("a free port")));
    m_port = port;
    m_server.WidenBacklog();
    m_started = true;
    m_thread = std::thread([this] {
        m_server.listen_after_bind();
        m_listenEnded = true;
    });
    // Stop only reaches a server whose accept loop runs; it starts within moments.
    while (!m_server.is_running() && !m_listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Log::Info(std::string(kLogTag) + "listening on " + kHost + ":" + std::to_string(m_port));
    return m_port;
}

void DevServer::Impl::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_stopRequested = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) {
        StopListening();
        m_thread.join();
    }
}

void DevServer::Impl::StopListening() {
    if (!m_listenStopped.exchange(true)) m_server.stop();
}

bool DevServer::Impl::WaitForStopRequest(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [this] { return m_stopRequested; });
}

bool DevServer::Impl::Pause(double seconds) {
    std::unique_lock lock(m_mutex);
    return !m_changed.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_stopping; });
}

void DevServer::Impl::Routes() {
    using httplib::Request;
    using httplib::Response;
    // Before any body is read: a POST without a length would otherwise be read until the
    // client gives up, and /__stop needs no body.
    m_server.set_pre_routing_handler([this](const Request& q, Response& r) {
        if (Refused(q, r)) return httplib::Server::HandlerResponse::Handled;
        if (q.method == "POST" && q.path == kStopPath) {
            HandleStop(q, r);
            return httplib::Server::HandlerResponse::Handled;
        }
        if (q.method == "POST" && !q.has_header("Content-Length") && !q.has_header("Transfer-Encoding")) {
            HandleUnknown(q, r, 411, "POST without Content-Length");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Bodies come through a reader that holds chunked ones to the same limit as sized ones.
    auto withBody = [this](const Request& q, Response& r, const httplib::ContentReader& reader,
                           const std::function<void(const std::string&)>& handle) {
        bool tooLarge = false;
        std::optional<std::string> body = ReadBody(reader, tooLarge);
        if (body) return handle(*body);
        tooLarge = tooLarge || r.status == 413;  // a sized body above the limit is refused by the reader
        HandleUnknown(q, r, tooLarge ? 413 : 400,
                      tooLarge ? "body larger than " + std::to_string(DevServer::kMaxBodyBytes) + " bytes"
                               : "body broke off");
    };
    m_server.Post(kBackendPath, [this, withBody](const Request& q, Response& r, const httplib::ContentReader& reader) {
        withBody(q, r, reader, [&](const std::string& body) { HandleBackend(q, body, r); });
    });
    m_server.Post(".*", [this, withBody](const Request& q, Response& r, const httplib::ContentReader& reader) {
        withBody(q, r, reader, [&](const std::string& body) {
            if (std::optional<Answer> answer = m_player.NextPlainAnswer(q.path))
                return HandlePlain(q, body, std::move(*answer), r);
            HandleUnknown(q, r, 404, "no such endpoint", body);
        });
    });
    m_server.Get(".*", [this](const Request& q, Response& r) { HandleGet(q, r); });
    m_server.set_exception_handler([](const Request& q, Response& r, std::exception_ptr error) {
        std::string what = "unknown exception";
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        Log::Error(std::string(kLogTag) + q.method + " " + q.path + " failed: " + what);
        r.status = 500;
        r.set_content("internal error\n", "text/plain");
    });
}

void DevServer::Impl::Record(Exchange exchange, LogLevel level) {
    std::string line = kLogTag + exchange.method + " " + exchange.path;
    if (!exchange.opType.empty()) line += " " + exchange.opType;
    line += exchange.status ? " -> " + std::to_string(exchange.status) : std::string(" -> dropped");
    if (!exchange.note.empty()) line += " (" + exchange.note + ")";
    Log::Write(level, line);
    m_log.Add(std::move(exchange));
}

bool DevServer::Impl::Refused(const httplib::Request& request, httplib::Response& response) {
    // A page in a browser may send requests here under a name of its own (DNS rebinding).
    const std::string host = request.get_header_value("Host");
    const std::string port = ":" + std::to_string(m_port);
    if (host != kHost + port && host != "localhost" + port) {
        HandleUnknown(request, response, 403, "Host \"" + host.substr(0, 80) + "\" is not this server");
        return true;
    }
    if (HeaderBytes(request) > DevServer::kMaxHeaderBytes) {
        HandleUnknown(request, response, 431,
                      "headers larger than " + std::to_string(DevServer::kMaxHeaderBytes) + " bytes");
        return true;
    }
    return false;
}

std::string DevServer::Impl::CheckTimestamp(const httplib::Request& request) const {
    if (m_tsWindowSeconds <= 0) return {};
    std::optional<std::int64_t> ts = ParseSeconds(request.get_header_value("ts"));
    std::int64_t now = m_unixNow();
    if (ts && *ts >= now - m_tsWindowSeconds && *ts <= now + m_tsWindowSeconds) return {};
    return "ts \"" + request.get_header_value("ts").substr(0, 40) + "\" is outside the " +
           std::to_string(m_tsWindowSeconds) + " s window of the server clock (" + std::to_string(now) + ")";
}

std::string DevServer::Impl::CheckSignature(const httplib::Request& request, const std::string& body,
                                            std::string& note) const {
    if (m_keys.signKey.empty()) return "unchecked";
    std::string missing;
    for (const char* name : kRequiredSignatureHeaders)
        if (!request.has_header(name)) missing += (missing.empty() ? "" : ", ") + std::string(name);
    if (!missing.empty()) {
        note = "missing signature header " + missing;
        return "missing";
    }
    auto value = [&request](const char* name) { return request.get_header_value(name); };
    SignedHeaders headers{value("sid"), value("os"), value("ot"), value("ts"), value("pn"), value("ver"), value("dcid")};
    if (!SameSignature(ExpectedSignature(m_keys.signKey, headers, body), value("sig"))) {
        note = "bad signature";
        return "bad";
    }
    note = CheckTimestamp(request);
    return note.empty() ? "ok" : "stale";
}

void DevServer::Impl::HandleBackend(const httplib::Request& request, const std::string& body,
                                    httplib::Response& response) {
    Exchange exchange = Begin(request);
    exchange.body = body;
    exchange.encrypted = request.get_header_value("encry") == "true";
    auto refuse = [&](int status, const std::string& note) {
        exchange.status = status;
        exchange.note = note;
        response.status = status;
        response.set_content(note + "\n", "text/plain");
        Record(std::move(exchange), LogLevel::Warning);
    };

    // The body is decoded up front so that refused requests are recorded with their opType.
    std::optional<std::string> plain;
    if (exchange.encrypted) {
        plain = DecryptBody(body, m_keys);
        if (plain) exchange.body = *plain;
    }
    if (!exchange.encrypted || plain) exchange.opType = OpTypeOf(exchange.body);

    if (!IsJsonContentType(request.get_header_value("Content-Type")))
        return refuse(415, "content type is not application/json");
    std::string note;
    exchange.signature = CheckSignature(request, body, note);
    if (exchange.signature != "ok" && exchange.signature != "unchecked") return refuse(401, note);
    if (exchange.encrypted && !plain) {
        bool noKey = m_keys.aesKey.empty() && !m_keys.HasFallback();
        return refuse(400, noKey ? "encrypted body but no body key in the settings" : "encrypted body cannot be decrypted");
    }

    std::optional<Answer> answer = m_player.NextAnswer(exchange.opType);
    if (!answer) return refuse(404, "no answer for opType \"" + exchange.opType + "\" in the scenario");
    const std::string label = exchange.opType;
    Reply(request, response, std::move(exchange), *answer, label);
}

void DevServer::Impl::HandlePlain(const httplib::Request& request, const std::string& body, Answer answer,
                                  httplib::Response& response) {
    Exchange exchange = Begin(request);
    exchange.body = body;
    exchange.signature = "plain";
    if (!IsJsonContentType(request.get_header_value("Content-Type"))) {
        exchange.status = 415;
        exchange.note = "content type is not application/json";
        response.status = 415;
        response.set_content(exchange.note + "\n", "text/plain");
        return Record(std::move(exchange), LogLevel::Warning);
    }
    const std::string label = request.path;
    Reply(request, response, std::move(exchange), answer, label);
}

void DevServer::Impl::Reply(const httplib::Request& request, httplib::Response& response, Exchange exchange,
                            const Answer& answer, const std::string& label) {
    if (answer.delaySeconds > 0)
        Log::Info(kLogTag + label + ": answer delayed " + std::to_string(answer.delaySeconds) + " s");
    // A dropped exchange is recorded first: whoever sees the connection end finds the record.
    if (answer.delaySeconds > 0 && !Pause(answer.delaySeconds)) {
        exchange.note = "server stopping";
        Record(std::move(exchange), LogLevel::Info);
        DropConnection(request);
        return;
    }
    if (answer.kind == AnswerKind::Drop) {
        exchange.note = "dropped as the scenario says";
        Record(std::move(exchange), LogLevel::Info);
        DropConnection(request);
        return;
    }
    exchange.answer = answer.Text();
    exchange.encoded = answer.EncodedFor(exchange.encrypted);
    std::string wire = answer.prefix + (exchange.encoded ? EncodeAnswer(exchange.answer) : exchange.answer);
    bool plainJson = !exchange.encoded && answer.kind != AnswerKind::Text && answer.prefix.empty();
    exchange.status = answer.status;
    response.status = answer.status;
    response.set_content(std::move(wire), plainJson ? "application/json" : "text/plain; charset=utf-8");
    if (exchange.encoded) exchange.note = "encoded";
    Record(std::move(exchange), LogLevel::Info);
}

std::optional<std::string> DevServer::Impl::FindContent(const std::string& path) const {
    const Scenario& scenario = m_player.scenario();
    if (path == scenario.noticePath && scenario.noticeText) return *scenario.noticeText;
    if (m_contentDir.empty()) return std::nullopt;
    std::string base = scenario.contentPrefix == "/" ? "/" : scenario.contentPrefix + "/";
    if (!path.starts_with(base)) return std::nullopt;
    std::optional<std::filesystem::path> file = ResolveContentPath(m_contentDir, path.substr(base.size()));
    if (!file) return std::nullopt;
    try {
        return ReadFileBytes(*file, "content file");
    } catch (const IoError& error) {
        Log::Warning(kLogTag + std::string(error.what()));
        return std::nullopt;
    }
}

void DevServer::Impl::HandleGet(const httplib::Request& request, httplib::Response& response) {
    Exchange exchange = Begin(request);
    std::optional<ContentFault> fault = m_player.NextFault(request.path);
    if (fault) exchange.note = fault->Describe();
    auto finish = [&](int status) {
        exchange.status = status;
        Record(std::move(exchange), LogLevel::Info);
    };

    if ((fault && fault->delaySeconds > 0 && !Pause(fault->delaySeconds)) || (fault && fault->drop)) {
        finish(0);
        DropConnection(request);
        return;
    }
    if (fault && fault->status) {
        response.status = fault->status;
        response.set_content("status " + std::to_string(fault->status) + " from the scenario\n", "text/plain");
        return finish(fault->status);
    }
    std::optional<std::string> bytes = FindContent(request.path);
    if (!bytes) {
        response.status = 404;
        response.set_content("not found\n", "text/plain");
        return finish(404);
    }
    std::string type = request.path == m_player.scenario().noticePath ? "text/csv; charset=utf-8"
                                                                        : ContentType(request.path);
    Serve(response, std::move(*bytes), type, fault);
    finish(200);
}

void DevServer::Impl::Serve(httplib::Response& response, std::string bytes, const std::string& type,
                            const std::optional<ContentFault>& fault) {
    if (!fault || (!fault->throttle && !fault->truncate && !fault->corrupt)) {
        response.set_content(std::move(bytes), type);
        return;
    }
    auto data = std::make_shared<std::string>(std::move(bytes));
    size_t limit = fault->truncate ? std::min(*fault->truncate, data->size()) : data->size();
    if (fault->corrupt && limit > 0) {
        char& victim = (*data)[limit / 2];
        victim = static_cast<char>(victim ^ 0xFF);
    }
    size_t chunk = data->size();
    double tick = 0;
    if (fault->throttle) {
        chunk = std::max<size_t>(1, fault->throttle / kThrottleTicksPerSecond);
        tick = static_cast<double>(chunk) / static_cast<double>(fault->throttle);
    }
    // The full length is announced; a truncated body closes the connection at its limit.
    response.set_content_provider(data->size(), type,
                                  [this, data, limit, chunk, tick](size_t offset, size_t length, httplib::DataSink& sink) {
                                      if (offset >= limit) return false;
                                      if (offset > 0 && tick > 0 && !Pause(tick)) return false;
                                      size_t count = std::min({length, limit - offset, chunk});
                                      return sink.write(data->data() + offset, count);
                                  });
}

void DevServer::Impl::HandleStop(const httplib::Request& request, httplib::Response& response) {
    if (!SameSignature(m_stopToken, request.get_header_value(DevServer::kStopTokenHeader)))
        return HandleUnknown(request, response, 403, "stop without the stop token");
    response.set_content("stopping\n", "text/plain");
    Exchange exchange = Begin(request);
    exchange.status = 200;
    Record(std::move(exchange), LogLevel::Info);
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_stopRequested = true;
    }
    m_changed.notify_all();
    StopListening();
}

void DevServer::Impl::HandleUnknown(const httplib::Request& request, httplib::Response& response, int status,
                                    const std::string& note, const std::string& body) {
    Exchange exchange = Begin(request);
    exchange.body = body;
    exchange.status = status;
    exchange.note = note;
    response.status = status;
    response.set_content(note + "\n", "text/plain");
    Record(std::move(exchange), LogLevel::Warning);
}

DevServer::DevServer(DevServerOptions options) : m_impl(std::make_unique<Impl>(std::move(options))) {}
DevServer::~DevServer() { Stop(); }

int DevServer::Start() { return m_impl->Start(); }
void DevServer::Stop() { m_impl->Stop(); }
bool DevServer::WaitForStopRequest(std::chrono::milliseconds timeout) { return m_impl->WaitForStopRequest(timeout); }
int DevServer::port() const { return m_impl->m_port; }
const std::string& DevServer::stopToken() const { return m_impl->stopToken(); }
std::string DevServer::BaseUrl() const { return std::string("http://") + kHost + ":" + std::to_string(port()); }
std::vector<Exchange> DevServer::Exchanges() const { return m_impl->m_log.Snapshot(); }

}  // namespace kx::devserver
