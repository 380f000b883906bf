// The browser build's web GET: the page's own fetch through emscripten_fetch,
// answered on the page's one thread between frames (no worker threads).
#include <emscripten/fetch.h>

#include <cstring>

#include "platform/WebRequest.h"

namespace tb {

namespace {

/// The part of a GET that the browser calls back into. It outlives an
/// abandoned request: the browser may still answer after the game has gone.
struct FetchState {
  WebRequest::Result result;
  bool done = false;
  bool abandoned = false;  ///< The request was destroyed: the answer frees this instead.
};

class FetchWebRequest final : public WebRequest {
public:
  FetchWebRequest(const std::string& url, double timeoutSeconds) : state_(new FetchState) {
    // Only web pages are fetched, as on the desktop.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
      Fail(*state_, 0, "only http and https pages are fetched: " + url);
      return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeoutSeconds * 1000);
    attr.userData = state_;
    attr.onsuccess = Answered;
    attr.onerror = Answered;
    if (!emscripten_fetch(&attr, url.c_str())) Fail(*state_, 0, "the browser refused the request for " + url);
  }
  ~FetchWebRequest() override {
    if (state_->done)
      delete state_;
    else
      state_->abandoned = true;  // freed by its answer (every fetch answers: a timeout is one)
  }
  bool done() const override { return state_->done; }
  const Result& result() const override { return state_->result; }

private:
  static void Fail(FetchState& s, long status, std::string error) {
    s.result.ok = false;
    s.result.status = status;
    s.result.error = std::move(error);
    s.done = true;
  }

  static void Answered(emscripten_fetch_t* fetch) {
    auto* s = static_cast<FetchState*>(fetch->userData);
    if (s->abandoned) {
      delete s;
    } else if (fetch->status == 0) {
      // No answer at all: the network, a timeout, or a page that does not allow this origin (CORS).
      Fail(*s, 0, fetch->readyState == 4 ? "no answer (network, timeout or cross-origin refusal)" : "no answer");
    } else if (fetch->numBytes > kMaxBodyBytes) {
      Fail(*s, fetch->status, "the page is larger than " + std::to_string(kMaxBodyBytes) + " bytes");
    } else {
      s->result.status = fetch->status;
      s->result.ok = fetch->status < 400;
      if (s->result.ok)
        s->result.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
      else
        s->result.error = "HTTP " + std::to_string(fetch->status);
      s->done = true;
    }
    emscripten_fetch_close(fetch);
  }

  FetchState* state_;
};

}  // namespace

std::unique_ptr<WebRequest> StartWebGet(const std::string& url, double timeoutSeconds) {
  return std::make_unique<FetchWebRequest>(url, timeoutSeconds);
}

}  // namespace tb
