#include "platform/WebRequest.h"
#include "platform/WebService.h"

#include <algorithm>

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace tb {

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

/// Where the worker collects the page.
struct Sink {
  std::string body;
  bool tooLarge = false;  ///< The page passed the size limit; the transfer was cut.
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& sink = *static_cast<Sink*>(user);
  const std::size_t n = size * count;
  if (sink.body.size() + n > WebRequest::kMaxBodyBytes) {
    sink.tooLarge = true;
    return 0;  // cuts the transfer: a write error
  }
  sink.body.append(data, n);
  return n;
}

/// A GET through curl's multi interface on a thread of its own, so that the
/// game can abandon it at once: the worker sleeps in curl_multi_poll, which a
/// wake-up from the destructor interrupts.
class CurlWebRequest final : public WebRequest {
public:
  CurlWebRequest(std::string url, double timeoutSeconds) : url_(std::move(url)), timeoutSeconds_(timeoutSeconds) {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) {
      result_.error = "cannot start a web request";
      done_.store(true, std::memory_order_release);
      return;
    }
    worker_ = std::thread([this] { Run(); });
  }

  ~CurlWebRequest() override {
    cancel_.store(true);
    if (multi_) curl_multi_wakeup(multi_);
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_multi_cleanup(multi_);
  }

  bool done() const override { return done_.load(std::memory_order_acquire); }
  const Result& result() const override { return result_; }

private:
  void Run() {
    Result r;
    CURL* easy = curl_easy_init();
    if (!easy) {
      r.error = "cannot start a web request";
      Finish(std::move(r));
      return;
    }
    Sink sink;
    char errorText[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds_ * 1000));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "tapblade/" TAPBLADE_VERSION);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);

    CURLcode code = CURLE_OK;
    bool finished = false;
    if (CURLMcode mc = curl_multi_add_handle(multi_, easy); mc != CURLM_OK) {
      r.error = curl_multi_strerror(mc);
    } else {
      while (!cancel_.load()) {
        int running = 0;
        CURLMcode mc2 = curl_multi_perform(multi_, &running);
        if (mc2 == CURLM_OK && running == 0) {
          int left = 0;
          while (CURLMsg* m = curl_multi_info_read(multi_, &left))
            if (m->msg == CURLMSG_DONE) code = m->data.result;
          finished = true;
          break;
        }
        if (mc2 == CURLM_OK) mc2 = curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        if (mc2 != CURLM_OK) {
          r.error = curl_multi_strerror(mc2);
          break;
        }
      }
      curl_multi_remove_handle(multi_, easy);
    }

    if (finished) {
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      r.status = status;
      if (sink.tooLarge) {
        r.error = "the page is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
      } else if (code != CURLE_OK) {
        r.error = errorText[0] ? errorText : curl_easy_strerror(code);
      } else if (status >= 400) {
        r.error = "HTTP " + std::to_string(status);
      } else {
        r.ok = true;
      }
      r.body = std::move(sink.body);
    } else if (r.error.empty()) {
      r.error = "abandoned";
    }
    curl_easy_cleanup(easy);
    Finish(std::move(r));
  }

  void Finish(Result r) {
    result_ = std::move(r);
    done_.store(true, std::memory_order_release);
  }

  std::string url_;
  double timeoutSeconds_;
  CURLM* multi_ = nullptr;
  std::thread worker_;
  std::atomic<bool> cancel_{false};  ///< Set by the destructor: stop at the next wake-up.
  std::atomic<bool> done_{false};    ///< Publishes `result_` to the frame loop.
  Result result_;                    ///< Written by the worker before `done_`, read after it.
};

}  // namespace

std::unique_ptr<WebRequest> StartCurlGet(const std::string& url, double timeoutSeconds) {
  return std::make_unique<CurlWebRequest>(url, timeoutSeconds);
}

std::unique_ptr<WebRequest> StartWebGet(const std::string& url, double timeoutSeconds) {
  return StartCurlGet(url, timeoutSeconds);
}

}  // namespace tb
