#pragma once
// One HTTP(S) GET on its own worker thread. The main thread polls for the result; the worker never
// calls back into game code. Destroying a pending request cancels it and waits for the worker,
// which wakes at once, so nothing outlives the object. In the browser build the browser's fetch
// does the transfer instead (HttpGetWeb.cpp): no thread, the same polling.
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

typedef void CURLM;
struct emscripten_fetch_t;

namespace engine {

struct HttpResponse {
    bool ok = false;    // the transfer completed and the status is 2xx
    long status = 0;    // HTTP status, 0 when no reply arrived
    std::string body;   // kept for non-2xx replies too
    std::string error;  // why ok is false; empty when ok
};

class HttpGet {
  public:
    static constexpr std::size_t DefaultMaxBodyBytes = 4 * 1024 * 1024;

    // Starts at once. Only http:// and https:// addresses are fetched (redirects included); anything
    // else finishes straight away with an error. A reply larger than maxBodyBytes fails.
    HttpGet(std::string url, int timeoutSeconds, std::size_t maxBodyBytes = DefaultMaxBodyBytes);
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // The response once the request has finished, nullptr while it is still running.
    const HttpResponse* Poll() const { return IsDone() ? &response_ : nullptr; }

    const std::string& Url() const { return url_; }

  private:
    std::string url_;
    long timeoutSeconds_;
    std::size_t maxBodyBytes_;
    HttpResponse response_;  // written by the worker before done_ is set, read only after
    std::atomic<bool> done_{false};
#ifdef __EMSCRIPTEN__
    static void Finished(emscripten_fetch_t* fetch);
    emscripten_fetch_t* fetch_ = nullptr;
#else
    void Run();

    CURLM* multi_ = nullptr;
    std::atomic<bool> cancel_{false};
    std::thread worker_;
#endif
};

}  // namespace engine
