/*
 * Fetches one address with libcurl's multi interface on a worker thread. The constructor checks
 * the scheme, creates the multi handle and starts Run, which drives the transfer, builds the
 * result in a local and moves it into response_. The release store to done_ comes after that, so a
 * reader that sees done_ set also sees the whole response. A request refused early sets done_
 * itself and has no worker. The destructor raises cancel_, wakes the poll and joins before it
 * frees the multi handle.
 */
#include "engine/platform/HttpGet.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>
#include <string_view>

namespace engine {
namespace {

// Links Run to WriteBody. The overflow flag is needed because libcurl reports the abort only as a
// general write error.
struct BodySink {
    std::string* body;
    std::size_t limit;
    bool overflow = false;
};

// Runs once for each chunk received. The limit is tested before appending, so the body never
// exceeds it; a reply of exactly the limit passes.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    std::size_t bytes = size * count;
    if (sink->body->size() + bytes > sink->limit) {
        sink->overflow = true;
        return 0;  // makes libcurl abort the transfer
    }
    sink->body->append(data, bytes);
    return bytes;
}

// Ignores case in the address only, so the prefixes must be given in lower case. The unsigned char
// cast is needed because tolower is undefined for negative values.
bool HasWebScheme(const std::string& url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

void GlobalInitOnce() {
    // curl_global_init is not thread-safe; it runs once, on the thread that makes the first request.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// A timeout of zero or less becomes one second, since libcurl reads 0 as no time limit.
HttpGet::HttpGet(std::string url, int timeoutSeconds, std::size_t maxBodyBytes)
    : url_(std::move(url)),
      timeoutSeconds_(timeoutSeconds > 0 ? timeoutSeconds : 1),
      maxBodyBytes_(maxBodyBytes) {
    if (!HasWebScheme(url_)) {
        response_.error = "not an http:// or https:// address";
        done_.store(true, std::memory_order_release);
        return;
    }
    GlobalInitOnce();
    multi_ = curl_multi_init();
    if (multi_ == nullptr) {
        response_.error = "libcurl could not create a transfer";
        done_.store(true, std::memory_order_release);
        return;
    }
    // Comes last, because Run uses url_, the limits and multi_ as soon as it starts.
    worker_ = std::thread([this] { Run(); });
}

HttpGet::~HttpGet() {
    if (worker_.joinable()) {
        // The flag goes up before the wake-up, so the loop finds it set when the poll returns.
        cancel_.store(true, std::memory_order_release);
        curl_multi_wakeup(multi_);  // documented as safe to call from another thread
        worker_.join();
    }
    if (multi_ != nullptr) curl_multi_cleanup(multi_);
}

void HttpGet::Run() {
    HttpResponse result;
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        result.error = "libcurl could not create a transfer";
        response_ = std::move(result);
        done_.store(true, std::memory_order_release);
        return;
    }
    // libcurl keeps pointers to sink and errorBuffer, so both must outlive the easy handle, and
    // result is moved out only after that handle is gone.
    BodySink sink{&result.body, maxBodyBytes_};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, timeoutSeconds_);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, timeoutSeconds_);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);

    curl_multi_add_handle(multi_, easy);
    CURLcode code = CURLE_OK;
    bool finished = false;
    while (!finished) {
        if (cancel_.load(std::memory_order_acquire)) break;
        int running = 0;
        if (curl_multi_perform(multi_, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        int pending = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &pending)) {
            if (msg->msg == CURLMSG_DONE) {
                code = msg->data.result;
                finished = true;
            }
        }
        // Sleeps until there is socket activity, a libcurl timer expires, or the owner wakes us.
        if (!finished) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }

    // Order matters: a transfer that finished before the cancel keeps its real outcome, and
    // overflow is tested before code so that the size message replaces libcurl's write error.
    if (cancel_.load(std::memory_order_acquire) && !finished) {
        result.error = "cancelled";
    } else if (sink.overflow) {
        result.error = "reply larger than " + std::to_string(maxBodyBytes_) + " bytes";
        result.body.clear();
    } else if (code != CURLE_OK) {
        result.error =
            errorBuffer[0] != '\0' ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
    } else {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
        result.ok = result.status >= 200 && result.status < 300;
        if (!result.ok) result.error = "HTTP status " + std::to_string(result.status);
    }
    // A transfer that failed after the headers arrived, such as one that was too large, still
    // reports its status.
    if (!result.ok && result.status == 0) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
    // The easy handle must leave the multi handle before it is cleaned up.
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);

    response_ = std::move(result);
    done_.store(true, std::memory_order_release);
}

}  // namespace engine
