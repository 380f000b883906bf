#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Controller.h"
#include "platform/WebService.h"

namespace tb {


/// What the store page says of our version.
struct StoreVersionCheck {
  enum class Verdict {
    NoMarker,       ///< The page has no "Current Version".
    NoVersionText,  ///< Nothing follows a ">" where the layout puts the version.
    Same,           ///< The store shows our version.
    StoreNewer,     ///< The store's version weighs more than ours: time to update.
    NotNewer,       ///< A different version, but not a newer one.
    Unreadable,     ///< One of the two is not three dot-separated integers.
  };
  Verdict verdict = Verdict::NoMarker;
  std::string shown;  ///< The store's version as taken from the page ("" when none was found).
};

/// Reads the store's version off `page` and weighs it against `ownVersion`.
/// The version sits in the 30 characters that start 80 after the first
/// "Current Version", right after their first ">", as long as our own version
/// text is (cut short where the page or those 30 characters end).
StoreVersionCheck CheckStorePage(std::string_view page, std::string_view ownVersion);

/// major × 1,000,000 + minor × 10,000 + patch of the first three "."-separated
/// parts; none unless each is an integer (white space around it allowed).
std::optional<long long> VersionWeight(std::string_view version);

/// The store version check of the title: fetches the store page named by the
/// setting "versionCheckUrl" and raises the update popup when the store has a
/// newer version. With no address set (or in test mode) nothing is fetched.
class CVersionCheckMgr : public Controller {
public:
  /// The live instance; logs when there is none.
  static CVersionCheckMgr* GetInstance();

  CVersionCheckMgr();
  ~CVersionCheckMgr() override;
  void Awake() override;
  void Start() override;

  std::string url;                      ///< The store page address last fetched.
  bool isSamePlayStoreVersion = false;  ///< The store shows this app's own version (or the check was skipped).
  bool isTestMode = false;              ///< Skips the check: nothing is fetched.

  /// Runs the check again.
  void Call_PlayStoreVersionCheck();
  /// The popup's button: opens the app's store page and quits.
  void UpdateOK();

  /// Fetches the page; its answer (from the web service's Pump) weighs the versions.
  void PlayStoreVersionCheck();

  /// The store page a player is sent to for `packageIdentifier`.
  static std::string StorePageFor(const std::string& packageIdentifier);

private:
  /// Starts the check, or skips it in test mode or without an address.
  void BeginCheck();
  /// Logs and acts on what the page said.
  void Conclude(const StoreVersionCheck& check, const std::string& own);

  static CVersionCheckMgr* instance_;
  /// Logs a failed fetch, or weighs the page that came.
  void OnStorePage(const WebService::Result& r);

  WebService::Ticket fetch_ = 0;  ///< The fetch in flight (0: none); cancelled when the check restarts or goes.
};

}  // namespace tb
