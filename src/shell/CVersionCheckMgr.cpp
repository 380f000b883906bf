/*
 * Compares the app's version with the one on a store page and raises the title's update popup when
 * the store's is newer. Start and the repeat operation go through BeginCheck, which cancels an
 * earlier fetch and either skips the check or requests the page. The answer arrives later in
 * OnStorePage, CheckStorePage turns the text into a verdict, and Conclude acts on it. The parsing
 * functions touch no controller state, so they can be used on plain text alone.
 */
#include "shell/CVersionCheckMgr.h"

#include <charconv>

#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/WebService.h"
#include "shell/TitleManager.h"
#include "state/Stored.h"

namespace tb {

namespace {

constexpr std::string_view kMarker = "Current Version";
// The 15 characters of the marker itself are included, so the window opens 65 characters after the
// marker ends.
constexpr std::size_t kVersionOffset = 80;  ///< From the start of the marker to the start of the window.
constexpr std::size_t kWindow = 30;         ///< Characters of the page that hold the version.
constexpr const char* kUrlKey = "versionCheckUrl";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Returns a view into the caller's text, which must outlive it. Text of white space alone comes
// back empty.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

/// One part of a version: digits only once the white space around them is gone.
std::optional<int> Part(std::string_view text) {
  text = Trim(text);
  int v = 0;
  // std::from_chars would accept a leading minus, so signs are refused beforehand.
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The number has to use up the whole part, so "3a" is refused, as is a value too large for int.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace

// "2.5.17" gives 2,000,000 + 50,000 + 17 = 2,050,017. Weights sort as versions do while minor
// stays below 100 and patch below 10,000.
std::optional<long long> VersionWeight(std::string_view version) {
  long long parts[3];
  for (int i = 0; i < 3; ++i) {
    std::size_t dot = version.find('.');
    if (dot == std::string_view::npos && i < 2) return std::nullopt;  // fewer than three parts
    auto part = Part(version.substr(0, dot));
    if (!part) return std::nullopt;
    parts[i] = *part;
    version = dot == std::string_view::npos ? std::string_view() : version.substr(dot + 1);
  }
  return parts[0] * 1000000 + parts[1] * 10000 + parts[2];
}

StoreVersionCheck CheckStorePage(std::string_view page, std::string_view ownVersion) {
  using V = StoreVersionCheck::Verdict;
  StoreVersionCheck out;
  const std::size_t marker = page.find(kMarker);
  if (marker == std::string_view::npos) return out;

  // The marker is there, so each early return from here on reports that no version followed it.
  out.verdict = V::NoVersionText;
  const std::size_t from = marker + kVersionOffset;
  // Needed before substr, which throws when the start lies past the end of the page.
  if (from >= page.size()) return out;
  const std::string_view window = page.substr(from, kWindow);
  const std::size_t gt = window.find('>');
  if (gt == std::string_view::npos || gt + 1 == window.size()) return out;
  out.shown = std::string(window.substr(gt + 1, ownVersion.size()));

  if (Trim(out.shown) == ownVersion) {
    out.verdict = V::Same;
    return out;
  }
  // Own version 1.2.3 weighs 1,020,003 and a store version 1.3.0 weighs 1,030,000, so the verdict
  // is StoreNewer.
  const auto store = VersionWeight(out.shown);
  const auto own = VersionWeight(ownVersion);
  if (!store || !own) out.verdict = V::Unreadable;
  else out.verdict = *own < *store ? V::StoreNewer : V::NotNewer;
  return out;
}

CVersionCheckMgr* CVersionCheckMgr::instance_ = nullptr;

CVersionCheckMgr* CVersionCheckMgr::GetInstance() {
  if (!instance_) LogLine("There needs to be one active CVersionCheckMgr script on a VersionCheckManager in your scene.");
  // Null when no controller is alive, so callers have to test the result.
  return instance_;
}

CVersionCheckMgr::CVersionCheckMgr() = default;

CVersionCheckMgr::~CVersionCheckMgr() {
  // Another controller's Awake may have taken over instance_, and that entry must survive this
  // one's end.
  if (instance_ == this) instance_ = nullptr;
  if (fetch_ && Svc().web) Svc().web->Cancel(fetch_);  // the answer must not reach a gone controller
}

void CVersionCheckMgr::Awake() {
  instance_ = this;
  TB_OPERATION(CVersionCheckMgr, UpdateOK);
  TB_OPERATION(CVersionCheckMgr, Call_PlayStoreVersionCheck);
  scene().RegisterField("CVersionCheckMgr.url", [this] { return url; });
  scene().RegisterField("CVersionCheckMgr.isSamePlayStoreVersion",
                        [this] { return std::string(isSamePlayStoreVersion ? "1" : "0"); });
}

void CVersionCheckMgr::Start() { BeginCheck(); }

void CVersionCheckMgr::Call_PlayStoreVersionCheck() { BeginCheck(); }

void CVersionCheckMgr::BeginCheck() {
  // The earlier fetch is dropped so that its late answer cannot be taken for the new check's.
  if (fetch_) Svc().web->Cancel(fetch_);
  fetch_ = 0;
  if (isTestMode) {
    isSamePlayStoreVersion = true;
    LogLine("version check skipped: test mode");
    return;
  }
  // The store page's address is configuration; a build without one checks nothing.
  if (StoredValue::ReadText(kUrlKey, "").empty()) {
    // A skipped check counts as a matching version, and no popup is raised.
    isSamePlayStoreVersion = true;
    LogLine("version check skipped: no versionCheckUrl is set");
    return;
  }
  PlayStoreVersionCheck();
}

// Relies on BeginCheck having cancelled any running fetch and found a non-empty address; neither
// is tested here.
void CVersionCheckMgr::PlayStoreVersionCheck() {
  url = StoredValue::ReadText(kUrlKey, "");
  fetch_ = Svc().web->Get(url, [this](const WebService::Result& r) { OnStorePage(r); });
}

void CVersionCheckMgr::OnStorePage(const WebService::Result& r) {
  // The ticket is spent once the answer is in, so it is cleared before any return to keep it from
  // being cancelled later.
  fetch_ = 0;
  // A failed fetch is only logged: no popup appears and isSamePlayStoreVersion keeps its value.
  if (!r.ok) {
    LogLine("version check failed: " + url + ": " + r.error);
    return;
  }
  const std::string own = Svc().device->AppVersion();
  Conclude(CheckStorePage(r.body, own), own);
}

void CVersionCheckMgr::Conclude(const StoreVersionCheck& check, const std::string& own) {
  using V = StoreVersionCheck::Verdict;
  switch (check.verdict) {
    case V::NoMarker:
      LogLine("version check: the store page has no \"Current Version\"");
      return;
    case V::NoVersionText:
      LogLine("version check: no version follows \"Current Version\" on the store page");
      return;
    case V::Same:
      LogLine("true : " + check.shown + " : " + own);
      isSamePlayStoreVersion = true;
      return;
    case V::Unreadable:
      LogLine("version check: \"" + check.shown + "\" and \"" + own + "\" are not both three numbers");
      return;
    case V::StoreNewer:
      // Without a live title the popup is skipped, but the result is still logged below.
      if (TitleManager* title = TitleManager::Instance) {
        title->UpdatePopupText();
        title->ActiveUpgradePopup(true);
      }
      [[fallthrough]];
    case V::NotNewer:
      LogLine("false : " + check.shown + " : " + own);
      return;
  }
}

std::string CVersionCheckMgr::StorePageFor(const std::string& packageIdentifier) {
  return "https://play.google.com/store/apps/details?id=" + packageIdentifier;
}

void CVersionCheckMgr::UpdateOK() {
  Device& device = *Svc().device;
  // The page opened is built from the package identifier, not from url, which is only the address
  // fetched for the check.
  device.OpenURL(StorePageFor(device.PackageIdentifier()));
  device.Quit();
}

TB_SCENE_CONTROLLER("Title", 110, CVersionCheckMgr)

}  // namespace tb
