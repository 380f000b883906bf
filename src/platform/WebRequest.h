#pragma once
#include <memory>
#include <string>

namespace tb {

/// One web GET in flight. The transfer runs on a worker thread that touches
/// nothing of the game; CurlWeb polls `done()` from its Pump and then reads
/// `result()`. Destroying a request that is
/// still running abandons it without waiting for the answer.
class WebRequest {
public:
  /// What came back.
  struct Result {
    bool ok = false;     ///< A page arrived with a status below 400.
    long status = 0;     ///< The HTTP status (0 when no answer came).
    std::string body;    ///< The page text.
    std::string error;   ///< Why it failed ("" when ok).
  };

  static constexpr double kTimeoutSeconds = 10;       ///< The whole transfer, connection included.
  static constexpr std::size_t kMaxBodyBytes = 8 << 20;  ///< A larger page is refused, not kept.

  virtual ~WebRequest() = default;
  /// True once the answer or the failure is in; never goes back to false.
  virtual bool done() const = 0;
  /// The answer; read it only once `done()`.
  virtual const Result& result() const = 0;
};

/// Starts a GET of `url` with libcurl on a worker thread (http and https,
/// redirects followed), failing after `timeoutSeconds`.
std::unique_ptr<WebRequest> StartCurlGet(const std::string& url, double timeoutSeconds = WebRequest::kTimeoutSeconds);

/// The platform's GET, as CurlWeb makes it: libcurl on the desktop, the
/// browser's own fetch in the browser build (web/FetchRequest.cpp).
std::unique_ptr<WebRequest> StartWebGet(const std::string& url, double timeoutSeconds = WebRequest::kTimeoutSeconds);

}  // namespace tb
