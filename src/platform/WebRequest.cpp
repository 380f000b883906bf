#include "platform/WebRequest.h"
#include "platform/WebService.h"

#include <algorithm>

#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace tb {

namespace {

/// libcurl, loaded the first time a page is fetched. Linked, it would load
/// with every start of the game, headless runs included, together with the
/// thirty libraries it needs (TLS, LDAP, Kerberos, SSH, IDN…): a fifth of a
/// script's start, for the few runs that fetch anything.
struct Curl {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_strerror) multi_strerror = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  std::string error;  ///< Why it could not be loaded ("" once loaded).
};

/// The loaded library (initialised once); its `error` says why not when it cannot be loaded.
const Curl& LoadCurl() {
  static Curl curl;
  static std::once_flag once;
  std::call_once(once, [] {
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* why = dlerror();
      curl.error = std::string("cannot load libcurl: ") + (why ? why : "unknown error");
      return;
    }
    bool all = true;
    auto bind = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      if (!fn) all = false;
    };
    bind(curl.global_init, "curl_global_init");
    bind(curl.multi_init, "curl_multi_init");
    bind(curl.multi_wakeup, "curl_multi_wakeup");
    bind(curl.multi_cleanup, "curl_multi_cleanup");
    bind(curl.multi_add_handle, "curl_multi_add_handle");
    bind(curl.multi_remove_handle, "curl_multi_remove_handle");
    bind(curl.multi_perform, "curl_multi_perform");
    bind(curl.multi_info_read, "curl_multi_info_read");
    bind(curl.multi_poll, "curl_multi_poll");
    bind(curl.multi_strerror, "curl_multi_strerror");
    bind(curl.easy_init, "curl_easy_init");
    bind(curl.easy_setopt, "curl_easy_setopt");
    bind(curl.easy_getinfo, "curl_easy_getinfo");
    bind(curl.easy_strerror, "curl_easy_strerror");
    bind(curl.easy_cleanup, "curl_easy_cleanup");
    if (!all) {
      curl.error = "cannot load libcurl: the installed libcurl.so.4 lacks functions the game uses";
      return;
    }
    curl.global_init(CURL_GLOBAL_DEFAULT);
  });
  return curl;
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
    if (!curl_.error.empty()) {
      result_.error = curl_.error;
      done_.store(true, std::memory_order_release);
      return;
    }
    multi_ = curl_.multi_init();
    if (!multi_) {
      result_.error = "cannot start a web request";
      done_.store(true, std::memory_order_release);
      return;
    }
    worker_ = std::thread([this] { Run(); });
  }

  ~CurlWebRequest() override {
    cancel_.store(true);
    if (multi_) curl_.multi_wakeup(multi_);
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_.multi_cleanup(multi_);
  }

  bool done() const override { return done_.load(std::memory_order_acquire); }
  const Result& result() const override { return result_; }

private:
  void Run() {
    Result r;
    CURL* easy = curl_.easy_init();
    if (!easy) {
      r.error = "cannot start a web request";
      Finish(std::move(r));
      return;
    }
    Sink sink;
    char errorText[CURL_ERROR_SIZE] = "";
    curl_.easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl_.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_.easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds_ * 1000));
    curl_.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_.easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_.easy_setopt(easy, CURLOPT_USERAGENT, "tapblade/" TAPBLADE_VERSION);
    curl_.easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_.easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_.easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);

    CURLcode code = CURLE_OK;
    bool finished = false;
    if (CURLMcode mc = curl_.multi_add_handle(multi_, easy); mc != CURLM_OK) {
      r.error = curl_.multi_strerror(mc);
    } else {
      while (!cancel_.load()) {
        int running = 0;
        CURLMcode mc2 = curl_.multi_perform(multi_, &running);
        if (mc2 == CURLM_OK && running == 0) {
          int left = 0;
          while (CURLMsg* m = curl_.multi_info_read(multi_, &left))
            if (m->msg == CURLMSG_DONE) code = m->data.result;
          finished = true;
          break;
        }
        if (mc2 == CURLM_OK) mc2 = curl_.multi_poll(multi_, nullptr, 0, 1000, nullptr);
        if (mc2 != CURLM_OK) {
          r.error = curl_.multi_strerror(mc2);
          break;
        }
      }
      curl_.multi_remove_handle(multi_, easy);
    }

    if (finished) {
      long status = 0;
      curl_.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      r.status = status;
      if (sink.tooLarge) {
        r.error = "the page is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
      } else if (code != CURLE_OK) {
        r.error = errorText[0] ? errorText : curl_.easy_strerror(code);
      } else if (status >= 400) {
        r.error = "HTTP " + std::to_string(status);
      } else {
        r.ok = true;
      }
      r.body = std::move(sink.body);
    } else if (r.error.empty()) {
      r.error = "abandoned";
    }
    curl_.easy_cleanup(easy);
    Finish(std::move(r));
  }

  void Finish(Result r) {
    result_ = std::move(r);
    done_.store(true, std::memory_order_release);
  }

  const Curl& curl_ = LoadCurl();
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
