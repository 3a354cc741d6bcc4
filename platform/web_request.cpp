/*
 * Runs HTTP requests and local file reads on one background thread while the game thread polls for
 * the outcome. A WebRequest and the worker share a State: Send queues it, the worker drives a curl
 * Transfer for it, and the results are stored there before done is set. Configuration has to be
 * complete before Send, and readers look at the results after seeing done, without taking the
 * mutex. Downloads to disk grow in a .part file that is renamed on success. Abort finishes the
 * State at once and leaves the transfer for the worker to take down.
 */
#include "platform/web_request.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/ascii_case.h"
#include "platform/ascii_trim.h"
#include "platform/file_util.h"

namespace kx {

namespace {
// Send raises it and MarkDone lowers it, once per request that was really queued.
std::atomic<int> g_inFlight{0};  // sent and not yet done
}  // namespace

// Held by shared_ptr in the WebRequest, the worker's queues and the Transfer, so the worker can go
// on using it after the WebRequest is gone.
struct WebRequest::State {
    // Configuration: written by the game thread before Send, read-only afterwards.
    std::string method, url, body, contentType, downloadPath, caFile;
    HttpHeaders headers;
    // In seconds; 0 sets no time limit.
    int timeout = 0;
    // 0 means no limit.
    std::uint64_t maxBody = 0;

    std::atomic<bool> sent{false};
    std::atomic<bool> tooLarge{false};
    std::atomic<bool> done{false};
    // Body bytes of the current response, readable while the transfer runs; OnHeader sets it back
    // to 0 when another response starts.
    std::atomic<std::uint64_t> received{0};
    // -1 while the length is unknown.
    std::atomic<std::int64_t> total{-1};

    // Results: written once under the mutex, then published by `done`.
    std::mutex mutex;
    WebRequestResult result = WebRequestResult::InProgress;
    long code = 0;
    std::string error, data;
    HttpHeaders responseHeaders;

    // The first caller wins: an abort and a completion may race, and the loser gets false and
    // changes nothing. The return value tells Abort whether there is still something to cancel.
    bool Finish(WebRequestResult r, long status, std::string err, std::string bytes = {}, HttpHeaders hdrs = {}) {
        std::lock_guard lock(mutex);
        if (done.load(std::memory_order_relaxed)) return false;
        result = r;
        code = status;
        error = std::move(err);
        data = std::move(bytes);
        responseHeaders = std::move(hdrs);
        MarkDone();
        return true;
    }

    // Publishes the results; the caller holds the mutex.
    void MarkDone() {
        // Pairs with the acquire load in IsDone: a thread that sees true also sees the results
        // written before it, which is why they must not change afterwards.
        done.store(true, std::memory_order_release);
        // A request aborted before Send was never counted, so it must not lower the count.
        if (sent.load(std::memory_order_relaxed)) g_inFlight.fetch_sub(1, std::memory_order_release);
    }
};

namespace {

using State = WebRequest::State;

// A header line without its leading blanks and its trailing blanks and line break.
std::string_view Trim(std::string_view s) { return TrimAsciiEnd(TrimAsciiStart(s, " \t"), " \t\r\n"); }

// Ignores case in names. With repeated headers the last one wins, and a missing header looks the
// same as an empty value.
std::string FindHeader(const HttpHeaders& headers, std::string_view name) {
    std::string found;
    for (const auto& [k, v] : headers)
        if (EqualsIgnoreCase(k, name)) found = v;
    return found;
}

// A local path for file:// URLs and plain paths; nullopt-like empty flag for network URLs.
bool LocalPath(const std::string& url, std::string& path) {
    constexpr std::string_view kFile = "file://";
    if (url.size() >= kFile.size() && EqualsIgnoreCase(std::string_view(url).substr(0, kFile.size()), kFile)) {
        std::string_view rest = std::string_view(url).substr(kFile.size());
        if (rest.size() >= 9 && EqualsIgnoreCase(rest.substr(0, 9), "localhost")) rest.remove_prefix(9);
        path.clear();
        for (size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == '%' && i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
                std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
                // Both digits were checked above, so stoi cannot throw here.
                path.push_back(static_cast<char>(std::stoi(std::string(rest.substr(i + 1, 2)), nullptr, 16)));
                i += 2;
            } else {
                path.push_back(rest[i]);
            }
        }
        return true;
    }
    // Anything without a scheme is a plain path and is used verbatim, with no % decoding.
    if (url.find("://") != std::string::npos) return false;
    path = url;
    return true;
}

// The suffix keeps the partial file in the target's directory, so a rename is enough to put it in
// place.
std::string PartPath(const std::string& path) { return path + ".part"; }

void RemoveQuietly(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

// Moves a finished download into place; an error text on failure.
std::string CommitDownload(const std::string& path) {
    // An empty return means success. The target keeps its old content until the rename, and a
    // failed rename takes the .part file away.
    std::error_code ec;
    std::filesystem::rename(PartPath(path), path, ec);
    if (ec) {
        RemoveQuietly(PartPath(path));
        return "Cannot write download file " + path + ": " + ec.message();
    }
    return {};
}

std::string BodyTooLargeError(std::uint64_t limit) {
    return "Answer body larger than " + std::to_string(limit) + " bytes";
}

// What one curl transfer needs while it runs. curl keeps raw pointers to this object and to
// errbuf, so it lives on the heap and must not move.
struct Transfer {
    std::shared_ptr<State> state;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errbuf[CURL_ERROR_SIZE] = {};
    std::string memory;
    std::FILE* file = nullptr;
    bool fileOpened = false;
    std::string writeError;
    bool tooLarge = false;
    std::string statusLine;
    HttpHeaders responseHeaders;

    // The easy handle goes before the header list, because curl may use the list for as long as
    // the handle exists.
    ~Transfer() {
        if (file) std::fclose(file);
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

// curl's body callback, on the worker thread. Returning less than n makes curl stop with
// CURLE_WRITE_ERROR, which Complete reports as DataProcessingError; writeError carries the precise
// reason.
size_t OnWrite(char* ptr, size_t size, size_t nmemb, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * nmemb;
    if (t->state->done.load(std::memory_order_acquire)) return 0;  // aborted: write nothing more
    std::uint64_t limit = t->state->maxBody;
    // A body of exactly the limit passes: with limit 10 and 6 bytes received, a chunk of 4 is
    // taken and a chunk of 5 ends the transfer before any of it is stored.
    if (limit && t->state->received.load(std::memory_order_relaxed) + n > limit) {
        t->tooLarge = true;
        t->writeError = BodyTooLargeError(limit);
        return 0;
    }
    long code = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
    // The body of an error answer (400 and up) goes to memory even for a file download, so the
    // caller can read it and the target file is left alone.
    if (!t->state->downloadPath.empty() && code < 400) {
        // The file is opened at the first chunk; an empty body never gets here, and Complete
        // creates its file instead.
        if (!t->fileOpened) {
            t->fileOpened = true;
            t->file = std::fopen(PartPath(t->state->downloadPath).c_str(), "wb");
            if (!t->file) {
                t->writeError = "Cannot open download file " + PartPath(t->state->downloadPath);
                return 0;
            }
        }
        if (!t->file || std::fwrite(ptr, 1, n, t->file) != n) {
            if (t->writeError.empty()) t->writeError = "Cannot write download file " + t->state->downloadPath;
            return 0;
        }
    } else {
        t->memory.append(ptr, n);
    }
    t->state->received.fetch_add(n, std::memory_order_relaxed);
    return n;
}

// curl's header callback, called once per line. The line has a length but no terminating zero,
// hence the string_view.
size_t OnHeader(char* ptr, size_t size, size_t nmemb, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * nmemb;
    std::string_view line(ptr, n);
    // Each response starts with a status line, also the intermediate ones of a redirect. Dropping
    // what was collected so far leaves the headers, body and counters of the last response.
    if (line.substr(0, 5) == "HTTP/") {
        t->statusLine = std::string(Trim(line));
        t->responseHeaders.clear();
        t->memory.clear();
        t->state->received.store(0, std::memory_order_relaxed);
        t->state->total.store(-1, std::memory_order_relaxed);
    } else if (Trim(line).empty()) {
        // The blank line ends the headers, so curl knows the body length by now; if the server
        // gave none, total stays -1.
        curl_off_t length = -1;
        if (curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
            t->state->total.store(length, std::memory_order_relaxed);
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        t->responseHeaders.emplace_back(std::string(Trim(line.substr(0, colon))),
                                        std::string(Trim(line.substr(colon + 1))));
    }
    return n;
}

// Owns the thread and the curl multi handle. Other threads pass work in through the two queues
// under m_mutex and call curl_multi_wakeup, which curl allows from any thread; the rest of the
// multi handle's use stays on the worker thread until it is joined.
class Worker {
public:
    static Worker& Get() {
        static Worker worker;
        return worker;
    }

    void Start(std::shared_ptr<State> state) {
        {
            std::lock_guard lock(m_mutex);
            m_adds.push_back(std::move(state));
        }
        curl_multi_wakeup(m_multi);
    }

    void Cancel(std::shared_ptr<State> state) {
        {
            std::lock_guard lock(m_mutex);
            m_cancels.push_back(std::move(state));
        }
        curl_multi_wakeup(m_multi);
    }

    std::string DefaultCaFile() {
        std::lock_guard lock(m_mutex);
        return m_defaultCaFile;
    }

    void SetDefaultCaFile(std::string path) {
        std::lock_guard lock(m_mutex);
        m_defaultCaFile = std::move(path);
    }

private:
    Worker() {
        // Global setup comes before any other curl call. The thread starts last, when the members
        // and the multi handle it uses exist.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_multi = curl_multi_init();
        m_thread = std::thread([this] { Run(); });
    }

    // Runs at program exit. Once the thread is joined, the queues and m_active can be touched here
    // without the lock.
    ~Worker() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        curl_multi_wakeup(m_multi);
        m_thread.join();
        // Requests that were queued but never begun still have to become done, or someone polling
        // them would wait forever.
        for (auto& state : m_adds) state->Finish(WebRequestResult::ConnectionError, 0, "Web request worker stopped");
        for (auto& [easy, t] : m_active) {
            t->state->Finish(WebRequestResult::ConnectionError, 0, "Web request worker stopped");
            // A handle leaves the multi handle before it is cleaned up, and the multi handle goes
            // last.
            curl_multi_remove_handle(m_multi, easy);
            Discard(*t);
        }
        m_active.clear();
        curl_multi_cleanup(m_multi);
    }

    void Run() {
        for (;;) {
            // The queues are swapped out so that the lock is not held during the work: Begin calls
            // DefaultCaFile, which takes the same mutex and would deadlock.
            std::vector<std::shared_ptr<State>> adds, cancels;
            {
                std::lock_guard lock(m_mutex);
                if (m_stop) return;
                adds.swap(m_adds);
                cancels.swap(m_cancels);
            }
            // Adds go before cancels. A request sent and aborted within one round is already done,
            // so Begin skips it and End finds nothing.
            for (auto& state : adds) Begin(std::move(state));
            for (auto& state : cancels) End(*state);
            int running = 0;
            curl_multi_perform(m_multi, &running);
            int left = 0;
            // The handle and result are passed by value, since Complete removes the handle and the
            // message is no longer valid after that.
            while (CURLMsg* msg = curl_multi_info_read(m_multi, &left))
                if (msg->msg == CURLMSG_DONE) Complete(msg->easy_handle, msg->data.result);
            // Sleeps until there is network activity, a wakeup or one second has passed.
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
        }
    }

    // Starts one request. Local paths are read on the spot and finish here; others become a
    // Transfer in m_active. On an early return the Transfer's destructor frees the handle and the
    // headers.
    void Begin(std::shared_ptr<State> state) {
        if (state->done.load(std::memory_order_acquire)) return;
        std::string path;
        if (LocalPath(state->url, path)) {
            ReadLocal(*state, path);
            return;
        }
        auto t = std::make_unique<Transfer>();
        t->state = state;
        t->easy = curl_easy_init();
        if (!t->easy) {
            state->Finish(WebRequestResult::ConnectionError, 0, "Cannot create a transfer");
            return;
        }
        // Read when the transfer begins; the request's own file takes precedence over the default.
        std::string caFile = state->caFile.empty() ? DefaultCaFile() : state->caFile;
        CURL* e = t->easy;
        bool ok = curl_easy_setopt(e, CURLOPT_URL, state->url.c_str()) == CURLE_OK;
        // Other schemes, such as ftp, fail in curl and end as ConnectionError; the second option
        // applies the same rule to redirects.
        ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        // Without this curl may use signals for timeouts, which does not work well with several
        // threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnWrite);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile.c_str());
        if (state->timeout > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(state->timeout) * 1000L);
        if (state->method == "POST") {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // The explicit size lets the body contain zero bytes. curl does not copy the body, so
            // it relies on the State that the Transfer keeps alive.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(state->body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, state->body.data());
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        auto add = [&](const std::string& line) {
            // On failure curl returns null and leaves the old list intact, so the list is replaced
            // only on success and can still be freed.
            if (curl_slist* next = curl_slist_append(t->headers, line.c_str())) t->headers = next;
            else ok = false;
        };
        // A Content-Type set through SetRequestHeader replaces the one given to Post.
        if (!state->contentType.empty() && FindHeader(state->headers, "Content-Type").empty())
            add("Content-Type: " + state->contentType);
        // A name with nothing after the colon removes curl's own header, so a large POST does not
        // wait for a "100 Continue" answer.
        add("Expect:");
        for (const auto& [name, value] : state->headers)
            add(value.empty() ? name + ";" : name + ": " + value);  // "Name;" sends an empty value
        ok = ok && curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers) == CURLE_OK;
        if (!ok || curl_multi_add_handle(m_multi, e) != CURLM_OK) {
            state->Finish(WebRequestResult::ConnectionError, 0, "Cannot start the transfer to " + state->url);
            return;
        }
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        m_active.emplace(e, std::move(t));
    }

    // Reads a file as if it were the answer, with response code 0 and no headers. With a download
    // path this becomes a copy through the .part file.
    void ReadLocal(State& state, const std::string& path) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            state.Finish(WebRequestResult::ConnectionError, 0, "Cannot open file: " + path);
            return;
        }
        auto read = FileUtil::ReadAll(path);
        if (!read) {
            state.Finish(WebRequestResult::ConnectionError, 0, "Cannot read file: " + path);
            return;
        }
        std::string bytes = *std::move(read);
        if (state.maxBody && bytes.size() > state.maxBody) {
            state.tooLarge.store(true, std::memory_order_relaxed);
            state.Finish(WebRequestResult::DataProcessingError, 0, BodyTooLargeError(state.maxBody));
            return;
        }
        state.total.store(static_cast<std::int64_t>(bytes.size()), std::memory_order_relaxed);
        state.received.store(bytes.size(), std::memory_order_relaxed);
        if (!state.downloadPath.empty()) {
            std::ofstream out(PartPath(state.downloadPath), std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.close();
            // The stream is tested after close, because buffered bytes may fail to reach the disk
            // just then.
            std::string err = out ? CommitDownload(state.downloadPath)
                                  : "Cannot write download file " + state.downloadPath;
            // CommitDownload cleans up after its own failure; this covers a failed write, where it
            // was not called.
            if (!out) RemoveQuietly(PartPath(state.downloadPath));
            if (!err.empty()) {
                state.Finish(WebRequestResult::DataProcessingError, 0, err);
                return;
            }
            // As with a network download, the content is in the file and DownloadedText stays
            // empty.
            bytes.clear();
        }
        state.Finish(WebRequestResult::Success, 0, {}, std::move(bytes));
    }

    // Turns curl's outcome into a result. Transport errors are judged first, then the status code,
    // then the file, so a download is put in place only after a complete answer below 400.
    void Complete(CURL* easy, CURLcode rc) {
        auto it = m_active.find(easy);
        if (it == m_active.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        m_active.erase(it);
        curl_multi_remove_handle(m_multi, easy);
        State& state = *t->state;

        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        bool toFile = !state.downloadPath.empty();
        bool fileOk = true;
        if (t->file) {
            // Closing writes out the last buffered bytes, so a full disk may show up here first.
            fileOk = std::fclose(t->file) == 0;
            t->file = nullptr;
        }
        WebRequestResult result = WebRequestResult::Success;
        std::string error;
        if (rc != CURLE_OK) {
            result = rc == CURLE_WRITE_ERROR || rc == CURLE_OUT_OF_MEMORY || rc == CURLE_BAD_CONTENT_ENCODING
                         ? WebRequestResult::DataProcessingError
                         : WebRequestResult::ConnectionError;
            // The most specific text wins: our own write error, then curl's message for this
            // transfer, then its general text for the code.
            error = !t->writeError.empty() ? t->writeError
                    : t->errbuf[0]         ? std::string(t->errbuf)
                                           : std::string(curl_easy_strerror(rc));
        } else if (code >= 400) {
            result = WebRequestResult::ProtocolError;
            error = t->statusLine.empty() ? "HTTP " + std::to_string(code) : t->statusLine;
        } else if (toFile) {
            // Under the state's lock, so that a download aborted meanwhile never lands in place
            // after the abort returned.
            std::lock_guard lock(state.mutex);
            // Abort needs the same mutex to finish the State, so either it came first and the file
            // is dropped here, or it waits and finds the request done.
            if (state.done.load(std::memory_order_relaxed)) {
                RemoveQuietly(PartPath(state.downloadPath));
                return;
            }
            if (!t->fileOpened) {  // empty body: still produce the (empty) file
                std::FILE* f = std::fopen(PartPath(state.downloadPath).c_str(), "wb");
                fileOk = f && std::fclose(f) == 0;
            }
            error = fileOk ? CommitDownload(state.downloadPath) : "Cannot write download file " + state.downloadPath;
            if (error.empty()) {
                // Writes the fields directly, as Finish would, because Finish locks the mutex that
                // is already held. On failure the block ends first, releasing it for the Finish
                // call below.
                state.result = result;
                state.code = code;
                state.data = std::move(t->memory);
                state.responseHeaders = std::move(t->responseHeaders);
                state.MarkDone();
                return;
            }
            result = WebRequestResult::DataProcessingError;
        }
        if (toFile && result != WebRequestResult::Success) RemoveQuietly(PartPath(state.downloadPath));
        if (t->tooLarge) state.tooLarge.store(true, std::memory_order_relaxed);
        // Headers and any body in memory are handed over on failure too, so the text of an error
        // page can be read. After an abort this call changes nothing.
        state.Finish(result, code, std::move(error), std::move(t->memory), std::move(t->responseHeaders));
    }

    // A transfer that ends early (abort, destruction): its partial download goes away.
    void Discard(Transfer& t) {
        if (t.file) {
            std::fclose(t.file);
            t.file = nullptr;
        }
        if (t.fileOpened) RemoveQuietly(PartPath(t.state->downloadPath));
    }

    // Does nothing if the transfer has already completed or never began. The handle is removed
    // first, so that no callback can write to the file while it is closed and deleted.
    void End(State& state) {
        for (auto it = m_active.begin(); it != m_active.end(); ++it) {
            if (it->second->state.get() != &state) continue;
            curl_multi_remove_handle(m_multi, it->first);
            Discard(*it->second);
            m_active.erase(it);
            return;
        }
    }

    std::mutex m_mutex;
    std::vector<std::shared_ptr<State>> m_adds, m_cancels;
    std::string m_defaultCaFile;
    bool m_stop = false;
    CURLM* m_multi = nullptr;
    std::thread m_thread;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> m_active;  // worker thread only
};

// The getters return references, so they need an object that outlives the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

const HttpHeaders& NoHeaders() {
    static const HttpHeaders none;
    return none;
}

// Keeps a header to one line of the request. The name may hold printable ASCII without blanks or
// the separators listed.
void CheckHeader(std::string_view name, std::string_view value) {
    if (name.empty()) throw InvalidArgumentError("WebRequest: empty header name");
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 32 || u >= 127 || c == ':' || c == ';' || c == '(' || c == ')' || c == ',' || c == '"' ||
            c == '/' || c == '[' || c == ']' || c == '?' || c == '=' || c == '{' || c == '}' || c == '\\' ||
            c == '<' || c == '>' || c == '@')
            throw InvalidArgumentError("WebRequest: invalid header name '" + std::string(name) + "'");
    }
    // curl takes the line as a C string, so a zero byte would cut the value short, and a line
    // break would begin another header.
    for (char c : value)
        if (c == '\r' || c == '\n' || c == '\0')
            throw InvalidArgumentError("WebRequest: header '" + std::string(name) + "' has a line break");
}

}  // namespace

WebRequest::WebRequest(std::shared_ptr<State> state) : m_state(std::move(state)) {}
WebRequest::WebRequest(WebRequest&&) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        // The old request is aborted first; its State would otherwise run on in the worker with
        // nobody able to reach it.
        Abort();
        m_state = std::move(other.m_state);
    }
    return *this;
}

WebRequest::~WebRequest() { Abort(); }

WebRequest WebRequest::Get(std::string_view url) {
    auto state = std::make_shared<State>();
    state->method = "GET";
    state->url = std::string(url);
    return WebRequest(std::move(state));
}

WebRequest WebRequest::Post(std::string_view url, std::string body, std::string_view contentType) {
    auto state = std::make_shared<State>();
    state->method = "POST";
    state->url = std::string(url);
    state->body = std::move(body);
    state->contentType = std::string(contentType);
    return WebRequest(std::move(state));
}

// A moved-from object has no State. Members that go through here throw in that case; Abort checks
// for itself, because the destructor calls it.
WebRequest::State& WebRequest::S() const {
    if (!m_state) throw InvalidArgumentError("WebRequest: used after move");
    return *m_state;
}

namespace {
// After Send the worker reads the configuration without a lock, so it may not change any more.
void CheckNotSent(const State& s, const char* what) {
    if (s.sent.load(std::memory_order_relaxed))
        throw InvalidArgumentError(std::string("WebRequest: ") + what + " after Send");
}
}  // namespace

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    State& s = S();
    CheckNotSent(s, "SetRequestHeader");
    CheckHeader(name, value);
    // Setting a name again, in any case, replaces its value and keeps the first spelling.
    for (auto& [k, v] : s.headers) {
        if (EqualsIgnoreCase(k, name)) {
            v = std::string(value);
            return;
        }
    }
    s.headers.emplace_back(std::string(name), std::string(value));
}

std::string WebRequest::GetRequestHeader(std::string_view name) const {
    const State& s = S();
    if (EqualsIgnoreCase(name, "Content-Type")) {
        std::string set = FindHeader(s.headers, name);
        // Reports the type that Post was given when no header overrides it, the same choice Begin
        // makes.
        return set.empty() ? s.contentType : set;
    }
    return FindHeader(s.headers, name);
}

const HttpHeaders& WebRequest::RequestHeaders() const { return S().headers; }

void WebRequest::SetTimeout(int seconds) {
    State& s = S();
    CheckNotSent(s, "SetTimeout");
    // Negative values count as 0, no limit.
    s.timeout = seconds > 0 ? seconds : 0;
}

int WebRequest::Timeout() const { return S().timeout; }

void WebRequest::SetMaxBodyBytes(std::uint64_t bytes) {
    State& s = S();
    CheckNotSent(s, "SetMaxBodyBytes");
    s.maxBody = bytes;
}

// IsDone's acquire makes the relaxed load enough, as the flag is stored before the request
// finishes.
bool WebRequest::BodyTooLarge() const { return IsDone() && m_state->tooLarge.load(std::memory_order_relaxed); }

void WebRequest::SetDownloadFile(std::string path) {
    State& s = S();
    CheckNotSent(s, "SetDownloadFile");
    s.downloadPath = std::move(path);
}

void WebRequest::SetCaFile(std::string path) {
    State& s = S();
    CheckNotSent(s, "SetCaFile");
    s.caFile = std::move(path);
}

void WebRequest::SetDefaultCaFile(std::string path) { Worker::Get().SetDefaultCaFile(std::move(path)); }

const std::string& WebRequest::Method() const { return S().method; }
const std::string& WebRequest::Url() const { return S().url; }
const std::string& WebRequest::UploadBytes() const { return S().body; }
const std::string& WebRequest::ContentType() const { return S().contentType; }

void WebRequest::Send() {
    State& s = S();
    // The exchange lets one call through; a request cannot be sent twice, even after it is done.
    if (s.sent.exchange(true)) throw InvalidArgumentError("WebRequest: already sent");
    if (s.done.load(std::memory_order_acquire)) return;  // aborted before sending
    // Counted before it is queued, because the worker may finish it and lower the count right
    // away.
    g_inFlight.fetch_add(1, std::memory_order_relaxed);
    Worker::Get().Start(m_state);
}

// Returns without waiting for the worker; the request is done at once, with ConnectionError. Does
// nothing if it was done already.
void WebRequest::Abort() {
    if (!m_state || m_state->done.load(std::memory_order_acquire)) return;
    // False means that the worker finished first, and a file already put in place then stays.
    if (m_state->Finish(WebRequestResult::ConnectionError, 0, "Request aborted") && m_state->sent) {
        Worker::Get().Cancel(m_state);
        if (!m_state->downloadPath.empty()) RemoveQuietly(PartPath(m_state->downloadPath));
    }
}

int WebRequest::InFlightCount() { return g_inFlight.load(std::memory_order_acquire); }

bool WebRequest::IsSent() const { return S().sent.load(); }
bool WebRequest::IsDone() const { return S().done.load(std::memory_order_acquire); }

// Until done the getters below return neutral values instead of fields the worker may be writing.
WebRequestResult WebRequest::Result() const { return IsDone() ? m_state->result : WebRequestResult::InProgress; }
const std::string& WebRequest::Error() const { return IsDone() ? m_state->error : Empty(); }
long WebRequest::ResponseCode() const { return IsDone() ? m_state->code : 0; }
// Empty when the body went to a file; after a failed transfer it may hold the part that arrived.
const std::string& WebRequest::DownloadedText() const { return IsDone() ? m_state->data : Empty(); }
const std::string& WebRequest::DownloadedBytes() const { return DownloadedText(); }
const HttpHeaders& WebRequest::ResponseHeaders() const { return IsDone() ? m_state->responseHeaders : NoHeaders(); }

// Empty until the request is done.
std::string WebRequest::GetResponseHeader(std::string_view name) const {
    return FindHeader(ResponseHeaders(), name);
}

// These two may be read while the transfer runs, for a progress display; the total can be -1, so
// check it before dividing.
std::uint64_t WebRequest::DownloadedByteCount() const { return S().received.load(std::memory_order_relaxed); }
std::int64_t WebRequest::TotalByteCount() const { return S().total.load(std::memory_order_relaxed); }

}  // namespace kx
