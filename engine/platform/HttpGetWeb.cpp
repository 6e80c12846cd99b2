// The browser build's HTTP GET: the browser's fetch, answered on the main thread between frames.
// Whatever the browser refuses (a reply without CORS headers, plain http from an https page, no
// network) arrives as an error with status 0, so callers treat it as any failed request.
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/platform/HttpGet.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

HttpGet::HttpGet(std::string url, int timeoutSeconds, std::size_t maxBodyBytes)
    : url_(std::move(url)),
      timeoutSeconds_(timeoutSeconds > 0 ? timeoutSeconds : 1),
      maxBodyBytes_(maxBodyBytes) {
    if (!UrlOpener::IsAllowedUrl(url_)) {
        response_.error = "not an http:// or https:// address";
        done_.store(true, std::memory_order_release);
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeoutSeconds_) * 1000;
    attr.userData = this;
    attr.onsuccess = &HttpGet::Finished;
    attr.onerror = &HttpGet::Finished;
    fetch_ = emscripten_fetch(&attr, url_.c_str());
    if (fetch_ == nullptr) {
        response_.error = "the browser could not start the request";
        done_.store(true, std::memory_order_release);
    }
}

HttpGet::~HttpGet() {
    // Closing a request still in flight aborts it; its error handler runs once more, here.
    if (fetch_ != nullptr) emscripten_fetch_close(fetch_);
}

void HttpGet::Finished(emscripten_fetch_t* fetch) {
    auto* self = static_cast<HttpGet*>(fetch->userData);
    if (self->done_.load(std::memory_order_acquire)) return;
    HttpResponse result;
    const bool aborted = fetch->status == static_cast<unsigned short>(-1);
    result.status = aborted ? 0 : fetch->status;
    if (aborted) {
        result.error = "cancelled";
    } else if (fetch->numBytes > self->maxBodyBytes_) {
        result.error = "reply larger than " + std::to_string(self->maxBodyBytes_) + " bytes";
    } else {
        if (fetch->data != nullptr)
            result.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        result.ok = result.status >= 200 && result.status < 300;
        if (result.status == 0)
            result.error = "the browser refused or could not complete the request";
        else if (!result.ok)
            result.error = "HTTP status " + std::to_string(result.status);
    }
    self->response_ = std::move(result);
    self->done_.store(true, std::memory_order_release);
}

}  // namespace engine
